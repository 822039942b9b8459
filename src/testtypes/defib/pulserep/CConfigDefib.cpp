#include "testtypes/defib/pulserep/CConfigDefib.h"

#include <limits>

#include "platform/com/ClassTable.h"

namespace vandrel {

CConfigDefib::CConfigDefib()
    : CConfigFrame({"TessigVandrelK40Test.CConfigDefib", "TessigVandrelK40Test.XDefibConfig", false, false}) {}

std::shared_ptr<CConfigFrame> CConfigDefib::NewInstance() const { return std::make_shared<CConfigDefib>(); }

// The editor writes whole joules and counts from 1; a stored 0 is kept (the run refuses it with
// a message). The run must be able to end within a day, and no defibrillator discharges more
// often than once a second.
const SettingsTable& CConfigDefib::Settings() const {
    static const SettingsTable table = JoinSettings({
        {
            {.Child = "PresetEnergy", .Member = Bind(&CConfigDefib::mPresetEnergy),
             .Range = {0, std::numeric_limits<float>::max()}},
            {.Child = "PulseCount", .Member = Bind(&CConfigDefib::mPulseCount), .Read = Reading::Whole,
             .Range = {0, 24 * 60 * 60}, .Label = "20568::No. of Pulses"},
            {.Child = "Minutes", .Member = Bind(&CConfigDefib::mMinutes), .Read = Reading::Whole, .Range = {0, 24 * 60},
             .Label = "20569::No. of Minutes", .Unit = "20213::Mins"},
        },
        LoadSettingsRows(),
    });
    return table;
}

std::string CConfigDefib::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    return SettingsReportRows(Settings(), *this, {"PulseCount", "Minutes"}) + LoadReportRows(*this);
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigDefib", vandrel::CConfigDefib)
