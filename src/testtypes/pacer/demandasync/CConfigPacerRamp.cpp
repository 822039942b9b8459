#include "testtypes/pacer/demandasync/CConfigPacerRamp.h"

#include <cstdlib>
#include <limits>

#include "model/ValueFormat.h"
#include "platform/com/Variant.h"
#include "testtypes/pacer/common/PacerSettings.h"

namespace vandrel {
namespace {

// "NSR=060": the rate with at least three digits.
std::string RateCommand(int32_t rate) { return "NSR=" + FormatNumber(rate, "000"); }

std::string LoadShown(const CConfigFrame& config) {
    return PacerLoadValue(static_cast<const CConfigPacerRamp&>(config).LoadEntryText());
}
std::string RateShown(const CConfigFrame& config) { return PacerRateValue(static_cast<const CConfigPacerRamp&>(config).Rate()); }
std::string AmplitudeShown(const CConfigFrame& config) {
    return PacerAmplitudeValue(static_cast<const CConfigPacerRamp&>(config).Amplitude());
}

constexpr int32_t kSecondsOfADay = 24 * 60 * 60;
// "PALOAD=" carries four digits.
constexpr SettingRange kLoadRange{0, 9999};

}  // namespace

CConfigPacerRamp::CConfigPacerRamp(ConfigTraits traits) : CConfigFrame(std::move(traits)) {
    mInputJacks = DefaultPacerJacks();
    mBrand = DefaultPacerBrand();
}

int32_t CConfigPacerRamp::NextRate(int32_t rate) const {
    // The direction is taken afresh from the two settings: equal rates count as rising.
    // A step beyond what the number holds lies past any end rate: the ramp ends after its rate.
    int32_t next = 0;
    if (mStartRate <= mEndRate)
        return __builtin_add_overflow(rate, mAutoIncDec, &next) ? std::numeric_limits<int32_t>::max() : next;
    return __builtin_sub_overflow(rate, mAutoIncDec, &next) ? std::numeric_limits<int32_t>::min() : next;
}

std::string CConfigPacerRamp::JacksCommand() const { return PacerJacksCommand(mInputJacks); }
std::string CConfigPacerRamp::LoadCommand() const { return PacerLoadCommand(LoadNumber()); }
std::string CConfigPacerRamp::BrandCommand() const { return PacerBrandCommand(mBrand); }

std::string CConfigPacerRamp::FirstRateCommand() {
    mlStepRate = mStartRate;
    return RateCommand(mStartRate);
}

std::string CConfigPacerRamp::NextRateCommand() {
    bool rising = mStartRate <= mEndRate;
    mlStepRate = NextRate(mlStepRate);
    // Past the end the ramp stays past it: every later call gives empty text too.
    if ((rising && mlStepRate > mEndRate) || (!rising && mlStepRate < mEndRate)) return {};
    return RateCommand(mlStepRate);
}

std::string CConfigPacerRamp::GenerateCommand(int32_t lSelected) {
    switch (lSelected) {
        case 0: return JacksCommand();
        case 1: return LoadCommand();
        case 2: return BrandCommand();
        case 6: return FirstRateCommand();
        case 7: return NextRateCommand();
        default: return {};
    }
}

// The rates go out as "NSR=" with three digits. A step lasts from a second (a step of no time
// would never end: its timer never fires) to a day; the ramp moves by at least one beat a minute
// (a move of 0 would never reach the end rate), and a move past the end rate only ends the ramp
// after its first rate.
SettingsTable CConfigPacerRamp::RampSettings(const Setting& load) {
    constexpr SettingRange operatorSetting{0, std::numeric_limits<float>::max()};
    constexpr SettingRange rate{0, 999};
    return {
        {.Child = "InputJacks", .Member = Bind(&CConfigPacerRamp::mInputJacks), .Read = Reading::Text,
         .Label = kPacerJacksLabel},
        load,
        {.Child = "Brand", .Member = Bind(&CConfigPacerRamp::mBrand), .Read = Reading::Text, .Label = kPacerBrandLabel},
        {.Child = "Rate", .Member = Bind(&CConfigPacerRamp::mRate), .Range = operatorSetting, .Label = kPacerRateLabel,
         .Shown = RateShown},
        {.Child = "Amplitude", .Member = Bind(&CConfigPacerRamp::mAmplitude), .Range = operatorSetting,
         .Label = kPacerAmplitudeLabel, .Shown = AmplitudeShown},
        {.Child = "StartRate", .Member = Bind(&CConfigPacerRamp::mStartRate), .Read = Reading::Whole, .Range = rate,
         .Label = "20115::Starting rate", .Unit = "20211::BPM"},
        {.Child = "EndRate", .Member = Bind(&CConfigPacerRamp::mEndRate), .Read = Reading::Whole, .Range = rate,
         .Label = "20116::Ending rate", .Unit = "20211::BPM"},
        {.Child = "DurStep", .Member = Bind(&CConfigPacerRamp::mDurStep), .Read = Reading::Whole,
         .Range = {1, kSecondsOfADay}, .Label = "20573::Duration per step", .Unit = "20201::s"},
        {.Child = "AutoIncDec", .Member = Bind(&CConfigPacerRamp::mAutoIncDec), .Read = Reading::Whole,
         .Range = {1, std::numeric_limits<int32_t>::max()}, .Label = "20118::Auto increment/ decrement amount",
         .Unit = "20211::BPM"},
    };
}

void CConfigPacerRamp::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    HeldSettings held(Settings(), *this);
    CConfigFrame::LoadSettings(ixeIn);
    int64_t steps = std::abs(static_cast<int64_t>(mEndRate) - mStartRate) / mAutoIncDec + 1;
    if (steps * mDurStep > kSecondsOfADay)
        held.Refuse("DurStep", std::to_string(mDurStep),
                    "which over " + std::to_string(steps) + " rates would not end within a day");
}

std::string CConfigPacerRamp::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    return SettingsReportRows(Settings(), *this, {"InputJacks", "Brand", "Load", "Rate", "Amplitude", "StartRate",
                                                  "EndRate", "DurStep", "AutoIncDec"});
}

// ---- Asynchronous mode ------------------------------------------------------------------------

CConfigPacerAsync::CConfigPacerAsync()
    : CConfigPacerRamp({.Source = "TessigVandrelK40Test.CConfigPacerAsync",
                        .EditorProgId = "TessigVandrelK40Test.XPacerAsyncConfig", .WritesVersion = true}) {}

std::shared_ptr<CConfigFrame> CConfigPacerAsync::NewInstance() const { return std::make_shared<CConfigPacerAsync>(); }

double CConfigPacerAsync::LoadNumber() const { return com::Val(mLoad); }

// The text's number as plain decimal text: "0050" is kept as "50".
void CConfigPacerAsync::ReadLoad(const std::string& text) { mLoad = com::NumberText(com::Val(text)); }

void CConfigPacerAsync::SetLoadFromEntry(const std::string& entry) { ReadLoad(entry); }

// The stored text read as a number within the load's field, kept as plain decimal text.
void CConfigPacerAsync::LoadRead(CConfigFrame& config) {
    auto& async = static_cast<CConfigPacerAsync&>(config);
    async.mLoad = com::NumberText(ReadSettingNumber("Load", Reading::Number, kLoadRange, async.mLoad, false));
}

const SettingsTable& CConfigPacerAsync::Settings() const {
    static const SettingsTable table =
        RampSettings({.Child = "Load", .Member = Bind(&CConfigPacerAsync::mLoad), .Read = Reading::Text,
                      .Range = kLoadRange, .Label = kPacerLoadLabel, .Shown = LoadShown, .Loaded = LoadRead});
    return table;
}

// ---- Demand mode ------------------------------------------------------------------------------

CConfigPacerDem::CConfigPacerDem()
    : CConfigPacerRamp({.Source = "TessigVandrelK40Test.CConfigPacerDem",
                        .EditorProgId = "TessigVandrelK40Test.XPacerDemConfig", .WritesVersion = true}) {}

std::shared_ptr<CConfigFrame> CConfigPacerDem::NewInstance() const { return std::make_shared<CConfigPacerDem>(); }

void CConfigPacerDem::ReadLoad(const std::string& text) { mLoad = com::ToLongRounded(com::Val(text)); }

void CConfigPacerDem::SetLoadFromEntry(const std::string& entry) { ReadLoad(entry); }

const SettingsTable& CConfigPacerDem::Settings() const {
    static const SettingsTable table =
        RampSettings({.Child = "Load", .Member = Bind(&CConfigPacerDem::mLoad), .Read = Reading::Whole,
                      .Range = kLoadRange, .Label = kPacerLoadLabel, .Shown = LoadShown});
    return table;
}

}  // namespace vandrel
