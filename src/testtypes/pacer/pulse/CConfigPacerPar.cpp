#include "testtypes/pacer/pulse/CConfigPacerPar.h"

#include <limits>

#include "testtypes/pacer/common/PacerSettings.h"

namespace vandrel {

namespace {

std::string LoadShown(const CConfigFrame& config) {
    return PacerLoadValue(std::to_string(static_cast<const CConfigPacerPar&>(config).PacerLoad()));
}
std::string RateShown(const CConfigFrame& config) {
    return PacerRateValue(static_cast<const CConfigPacerPar&>(config).Rate());
}
std::string AmplitudeShown(const CConfigFrame& config) {
    return PacerAmplitudeValue(static_cast<const CConfigPacerPar&>(config).Amplitude());
}

}  // namespace

CConfigPacerPar::CConfigPacerPar()
    : CConfigPacerPar({.Source = "TessigVandrelK40Test.CConfigPacerPar",
                       .EditorProgId = "TessigVandrelK40Test.XPacerParConfig"}) {}

CConfigPacerPar::CConfigPacerPar(ConfigTraits traits)
    : CConfigFrame(std::move(traits)), mBrand(DefaultPacerBrand()), mJacks(DefaultPacerJacks()) {}

std::string CConfigPacerPar::GenerateCommand(int32_t lSelected) const {
    switch (lSelected) {
        case 0: return PacerJacksCommand(mJacks);
        case 1: return PacerLoadCommand(mPacerLoad);
        case 2: return PacerBrandCommand(mBrand);
        default: return {};
    }
}

std::shared_ptr<CConfigFrame> CConfigPacerPar::NewInstance() const { return std::make_shared<CConfigPacerPar>(); }

// The load goes out as "PALOAD=" with four digits; the rate and amplitude are what the operator
// sets on the pacemaker, never negative.
const SettingsTable& CConfigPacerPar::PacerSettings() {
    constexpr SettingRange operatorSetting{0, std::numeric_limits<float>::max()};
    static const SettingsTable table = {
        {.Child = "Jacks", .Member = Bind(&CConfigPacerPar::mJacks), .Read = Reading::Text, .Label = kPacerJacksLabel},
        {.Child = "Load", .Member = Bind(&CConfigPacerPar::mPacerLoad), .Read = Reading::Whole, .Range = {0, 9999},
         .Label = kPacerLoadLabel, .Shown = LoadShown},
        {.Child = "Rate", .Member = Bind(&CConfigPacerPar::mRate), .Range = operatorSetting, .Label = kPacerRateLabel,
         .Shown = RateShown},
        {.Child = "Amplitude", .Member = Bind(&CConfigPacerPar::mAmplitude), .Range = operatorSetting,
         .Label = kPacerAmplitudeLabel, .Shown = AmplitudeShown},
        {.Child = "Brand", .Member = Bind(&CConfigPacerPar::mBrand), .Read = Reading::Text, .Label = kPacerBrandLabel},
    };
    return table;
}

const SettingsTable& CConfigPacerPar::Settings() const { return PacerSettings(); }

std::string CConfigPacerPar::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    return SettingsReportRows(Settings(), *this, {"Jacks", "Load", "Brand"});
}

}  // namespace vandrel
