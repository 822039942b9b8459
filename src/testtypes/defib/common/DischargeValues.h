#pragma once
// Storing a parsed discharge report into a result's measurements: the steps that the results of
// the defibrillator tests share (one field into one measurement, the pulse-type row, the energy
// with the analyzer's out-of-range mark).
#include <cstddef>
#include <memory>
#include <string>

#include "testtypes/defib/common/DischargeReport.h"

namespace tessig {
class IXmlElement;
}

namespace vandrel {

class CMeasurement;
class MeasurementCollection;

// The field's number as the measurement's value (a field of a fixed width gives it), or no value
// when the report lacks the field, marks it out of range or holds no finite number there: then
// nothing was measured, and judging fails the measurement whatever the limits. A result that
// lacks the measurement skips it.
void StoreDischargeField(MeasurementCollection& measurements, const DischargeReport& report, size_t field,
                         const char* key, size_t width = 0);
// The pulse values: fields 2 to 5 of a monophasic report (peak voltage and current, the two pulse
// widths), fields 2 to 11 of a biphasic one (the five values of each phase), each as its field
// gives it or not measured.
void StorePulseValues(MeasurementCollection& measurements, const DischargeReport& report);
// "Type = Monophasic" (Biphasic, Pulsed Biphasic) on the "TYPE" row, whose value becomes empty;
// a biphasic code other than 2 or 3 leaves the row's description as it was.
void StorePulseType(MeasurementCollection& measurements, const DischargeReport& report);
// The energy field. An energy out of the analyzer's range ("X", or no energy field at all) is
// shown to the operator; it, and one that is no number, is stored as no value (not measured).
void StoreDischargeEnergy(MeasurementCollection& measurements, const DischargeReport& report);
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
