/*
 * Holds the settings of the measuring pacemaker tests and turns the pacemaker-input settings into
 * analyzer commands. The constructor starts brand and jacks from the pacer defaults. Each Command
 * method passes one member to the shared pacer command builder, and GenerateCommand chooses among
 * them by number. One static table names each stored child, binds it to its member with a reading
 * and a range, and gives load, rate and amplitude a Shown function for display.
 */
#include "testtypes/pacer/common/CConfigPacerMeasure.h"

#include <limits>

#include "testtypes/pacer/common/PacerSettings.h"

namespace vandrel {

namespace {

// Each Shown helper casts the generic frame to the pacer class, so it may only sit in a table
// whose configuration is a CConfigPacerMeasure. The load is first made decimal text (50 becomes
// "50") before the pacer formatter sees it.
std::string LoadShown(const CConfigFrame& config) {
    return PacerLoadValue(std::to_string(static_cast<const CConfigPacerMeasure&>(config).PacerLoad()));
}
std::string RateShown(const CConfigFrame& config) {
    return PacerRateValue(static_cast<const CConfigPacerMeasure&>(config).Rate());
}
std::string AmplitudeShown(const CConfigFrame& config) {
    return PacerAmplitudeValue(static_cast<const CConfigPacerMeasure&>(config).Amplitude());
}

}  // namespace

CConfigPacerMeasure::CConfigPacerMeasure(ConfigTraits traits)
    : CConfigFrame(std::move(traits)), mBrand(DefaultPacerBrand()), mJacks(DefaultPacerJacks()) {}

std::string CConfigPacerMeasure::JacksCommand() const { return PacerJacksCommand(mJacks); }
std::string CConfigPacerMeasure::LoadCommand() const { return PacerLoadCommand(mPacerLoad); }
std::string CConfigPacerMeasure::BrandCommand() const { return PacerBrandCommand(mBrand); }

std::string CConfigPacerMeasure::GenerateCommand(int32_t lSelected) const {
    switch (lSelected) {
        case 0: return JacksCommand();
        case 1: return LoadCommand();
        case 2: return BrandCommand();
        default: return {};
    }
}

// The load goes out as "PALOAD=" with four digits; the rate and amplitude are what the operator
// sets on the pacemaker, never negative.
const SettingsTable& CConfigPacerMeasure::PacerSettings() {
    // Rate and amplitude share this range. Its upper bound is the largest float, so the zero floor
    // is the only real limit.
    constexpr SettingRange operatorSetting{0, std::numeric_limits<float>::max()};
    // Built on the first call and kept for the rest of the program, so every configuration of this
    // class shares one table.
    static const SettingsTable table = {
        {.Child = "Jacks", .Member = Bind(&CConfigPacerMeasure::mJacks), .Read = Reading::Text,
         .Label = kPacerJacksLabel},
        {.Child = "Load", .Member = Bind(&CConfigPacerMeasure::mPacerLoad), .Read = Reading::Whole, .Range = {0, 9999},
         .Label = kPacerLoadLabel, .Shown = LoadShown},
        {.Child = "Rate", .Member = Bind(&CConfigPacerMeasure::mRate), .Range = operatorSetting,
         .Label = kPacerRateLabel, .Shown = RateShown},
        {.Child = "Amplitude", .Member = Bind(&CConfigPacerMeasure::mAmplitude), .Range = operatorSetting,
         .Label = kPacerAmplitudeLabel, .Shown = AmplitudeShown},
        {.Child = "Brand", .Member = Bind(&CConfigPacerMeasure::mBrand), .Read = Reading::Text,
         .Label = kPacerBrandLabel},
    };
    return table;
}

const SettingsTable& CConfigPacerMeasure::Settings() const { return PacerSettings(); }

}  // namespace vandrel
