#include "testtypes/defib/pulserep/CConfigDefib.h"

#include <limits>


namespace vandrel {

CConfigDefib::CConfigDefib()
    : CConfigFrame({.Source = "TessigVandrelK40Test.CConfigDefib",
                    .EditorProgId = "TessigVandrelK40Test.XDefibConfig"}) {}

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
