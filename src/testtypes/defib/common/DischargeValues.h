#pragma once
// Storing a parsed discharge report into a result's measurements: the steps that the results of
// the defibrillator tests share (one field into one measurement, the pulse-type row, the energy
// with the analyzer's out-of-range mark).
#include <cstddef>
#include <memory>
#include <set>
#include <string>

#include "testtypes/defib/common/DischargeReport.h"

namespace tessig {
class IXmlElement;
}

namespace vandrel {

class CMeasurement;
class MeasurementCollection;

// The values of a discharge result that fail it whatever the limits (an energy out of the
// analyzer's range, a sync that never came). A stored result holds them failed without a value,
// and they fail again when a loaded result is judged again.
class FailingValues {
public:
    void Clear() { mKeys.clear(); }
    void Add(const std::string& key) { mKeys.insert(key); }
    // A loaded measured number stored failed without a value is one of them.
    void Loaded(const std::shared_ptr<CMeasurement>& measurement);
    // After judging: fails each of them that the list holds; true when one was failed.
    bool Fail(MeasurementCollection& measurements) const;

private:
    std::set<std::string> mKeys;
};

// The field's number as the measurement's value, no value when the field is out of range or no
// number (not measured); a field the report lacks, or a measurement the list lacks, leaves it alone.
// Returns true when the measurement was left not measured: the caller fails it whatever the limits.
bool StoreDischargeField(MeasurementCollection& measurements, const DischargeReport& report, size_t field,
                         const char* key);
// "Type = Monophasic" (Biphasic, Pulsed Biphasic) on the "TYPE" row, whose value becomes empty;
// a biphasic code other than 2 or 3 leaves the row's description as it was.
void StorePulseType(MeasurementCollection& measurements, const DischargeReport& report);
// The energy field. An energy out of the analyzer's range ("X", or no energy field at all) is
// shown to the operator; it, and one that is no number, is stored as no value (not measured):
// returns true then, and the caller fails the measurement when judging.
bool StoreDischargeEnergy(MeasurementCollection& measurements, const DischargeReport& report);
// The energy's preset of the run, from which the energy's limits are computed. A stored result
// keeps it as its "PresetEnergy" child, so that the result loaded again prints the preset and the
// limits it was judged with, whatever the configuration holds by then. A result stored without
// the child keeps the preset of the configuration it was made from (a loaded element makes it
// from its stored configuration), and is saved again without the child: no preset is written
// that the run was not performed with. A child that holds no energy a run could be set to fails
// the load.
class EnergyPreset {
public:
    // The preset of the configuration the result is made from, for the run to come.
    void Set(MeasurementCollection& measurements, float preset);
    // Before a stored result is loaded: only its own child names the preset of its run.
    void Forget() { mOfTheRun = false; }
    void Save(MeasurementCollection& measurements, const std::shared_ptr<tessig::IXmlElement>& element) const;
    // True when the child is the stored preset; fails when it holds no energy.
    bool Load(MeasurementCollection& measurements, const std::shared_ptr<tessig::IXmlElement>& child);

private:
    bool mOfTheRun = false;
};

// The row text of a pulse type: "Type = " and the translated kind.
std::string PulseTypeText(const char* kindId);

}  // namespace vandrel
