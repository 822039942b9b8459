#pragma once
// The settings of the sensitivity test (1100): the measuring pacemaker settings and the wave the
// analyzer sends to the pacemaker's sensing input (shape, width, polarity), with its command.
#include <vector>

#include "testtypes/pacer/common/CConfigPacerMeasure.h"
#include "testtypes/pacer/common/PacerSettings.h"

namespace vandrel {

class CConfigPacerSen : public CConfigPacerMeasure {
public:
    // The wave shapes in the order the command compares them; the editor's list, translated,
    // in its own order (Triangle, Sine, Square).
    static const std::vector<PacerEntry>& WaveEntries();
    static std::vector<std::string> WaveTypeNames();
    // The wave widths the editor offers (ms): 1 to 19, 20 to 90 by 5, 100 to 300 by 25.
    static std::vector<int32_t> WaveWidths();
    static constexpr const char* kWaveTypeLabel = "20560::Wave Type";

    CConfigPacerSen();

    // The sensing wave "PASRWAVE=TRI,060,0"; empty when the wave type matches no current shape
    // name.
    std::string SensingWaveCommand() const;
    // 0 to 2 the pacemaker input; 3 SensingWaveCommand.
    std::string GenerateCommand(int32_t lSelected) const override;

    bool Polarity() const { return mPolarity; }
    void SetPolarity(bool value) { mPolarity = value; }
    int32_t WaveWidth() const { return mWaveWidth; }
    void SetWaveWidth(int32_t value) { mWaveWidth = value; }
    const std::string& WaveType() const { return mWaveType; }
    void SetWaveType(const std::string& value) { mWaveType = value; }

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
    const SettingsTable& Settings() const override;

private:
    bool mPolarity = true;
    int32_t mWaveWidth = 60;
    std::string mWaveType;
};

}  // namespace vandrel
