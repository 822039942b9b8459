#pragma once
// The result of the pulse-repetition test: the energy of every discharge of the run (ENGY1 to
// ENGYn) with a type row wherever the pulse type changes. The list is not fixed: a stored
// result loads whatever measurements it holds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testtypes/frame/CResultFrame.h"

namespace vandrel {

class CConfigDefib;

class CResultDefib : public CResultFrame {
public:
    // The entry of a pulse the analyzer did not report (the same text in every locale).
    static constexpr const char* kNotReported = "0.0";

    CResultDefib();

    // The one limit row all pulses share.
    static const MeasurementTable& Table();

    // The "TYPE" row and one energy row per configured pulse.
    void Initialize(const std::shared_ptr<CConfigDefib>& ccdConfig);
    // Rebuilds the list from one run's pulses: entry i is pulse i + 1, either kNotReported or
    // the report's type and energy ("1,150.2"). A pulse not reported, or an energy that is no
    // number or out of range, is not measured: its row has no value and fails the result.
    void StoreResult(const std::vector<std::string>& asResultData, int32_t lPulseCount);

protected:
    void AfterJudging() override;
    void ResetForLoad() override;
    std::shared_ptr<CMeasurement> MeasurementForLoad(const std::string& key) override;

private:
    float SecondPreset() const;
    void AddRow(const std::string& key, const std::string& description, const char* unit, int32_t valueType,
                const char* format);
    void AddEnergyRow(int32_t pulse, float preset);
    // The energy row of a pulse by the text that follows "ENGY" in its key.
    void AddEnergyRow(const std::string& pulse, float preset);
    // The configured preset the result was made with: a loaded pulse's energy carries it.
    float mLoadPreset = 0.0f;
};

}  // namespace vandrel
