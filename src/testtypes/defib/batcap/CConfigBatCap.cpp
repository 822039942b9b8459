#include "testtypes/defib/batcap/CConfigBatCap.h"

#include <limits>

namespace vandrel {

CConfigBatCap::CConfigBatCap()
    : CConfigFrame({.Source = "TessigVandrelK40Test.CConfigBatCap",
                    .EditorProgId = "TessigVandrelK40Test.XBatCapConfig"}) {}

std::shared_ptr<CConfigFrame> CConfigBatCap::NewInstance() const { return std::make_shared<CConfigBatCap>(); }

namespace {

constexpr int32_t kMinutesOfADay = 24 * 60;

}  // namespace

// The counts within what a run of a day can ask for (no defibrillator discharges more often than
// once a second).
const SettingsTable& CConfigBatCap::OwnSettings() {
    static const SettingsTable table = {
        {.Child = "PresetEnergy", .Member = Bind(&CConfigBatCap::mPresetEnergy),
         .Range = {0, std::numeric_limits<float>::max()}, .Label = "20081::Preset Energy", .Unit = "20200::J",
         .Mask = "0.0"},
        {.Child = "DiscPerMin", .Member = Bind(&CConfigBatCap::mDiscPerMin), .Read = Reading::Whole,
         .Range = {0, 60 * kMinutesOfADay}, .Label = "20571::Discharges/Minute"},
        {.Child = "TotalDisc", .Member = Bind(&CConfigBatCap::mTotalDisc), .Read = Reading::Whole,
         .Range = {0, 60 * kMinutesOfADay}, .Label = "20570::Total Discharges"},
    };
    return table;
}

// The load as the other defibrillator tests store it.
const SettingsTable& CConfigBatCap::Settings() const {
    static const SettingsTable table = JoinSettings({OwnSettings(), LoadSettingsRows()});
    return table;
}

void CConfigBatCap::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    HeldSettings held(Settings(), *this);
    CConfigFrame::LoadSettings(ixeIn);
    // A window of 60 seconds asks for DiscPerMin discharges: more windows than a day holds
    // would be a run that never ends while anybody waits for it.
    if (mDiscPerMin > 0 && (static_cast<int64_t>(mTotalDisc) + mDiscPerMin - 1) / mDiscPerMin > kMinutesOfADay)
        held.Refuse("TotalDisc", std::to_string(mTotalDisc),
                    "which at " + std::to_string(mDiscPerMin) + " discharges a minute would not end within a day");
}

std::string CConfigBatCap::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    return SettingsReportRows(OwnSettings(), *this) + LoadReportRows(*this);
}

}  // namespace vandrel
