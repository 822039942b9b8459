#include "testtypes/defib/batcap/CConfigBatCap.h"

#include <clocale>

#include <limits>

#include "platform/com/ErrorNumbers.h"
#include "model/ValueFormat.h"
#include "platform/com/Variant.h"

namespace vandrel {
namespace {

// A mask's number with the user's decimal separator, as the report shows numbers.
std::string LocalNumber(double value, const std::string& mask) {
    std::string text = FormatNumber(value, mask);
    const char* point = std::localeconv()->decimal_point;
    if (point && *point && std::string(point) != ".")
        for (size_t at = text.find('.'); at != std::string::npos; at = text.find('.', at + 1)) text.replace(at, 1, point);
    return text;
}

}  // namespace

CConfigBatCap::CConfigBatCap()
    : CConfigFrame({.Source = "TessigVandrelK40Test.CConfigBatCap",
                    .EditorProgId = "TessigVandrelK40Test.XBatCapConfig"}) {}

int32_t CConfigBatCap::ExternalLoad() const { return com::ToLongRounded(mExternalLoad); }

std::shared_ptr<CConfigFrame> CConfigBatCap::NewInstance() const { return std::make_shared<CConfigBatCap>(); }

namespace {

constexpr int32_t kMinutesOfADay = 24 * 60;

bool ExternalLoadUsed(const CConfigFrame& config) { return static_cast<const CConfigBatCap&>(config).UseExternalLoad(); }

}  // namespace

// The load as the other defibrillator tests store it; the counts within what a run of a day can
// ask for (no defibrillator discharges more often than once a second).
const SettingsTable& CConfigBatCap::Settings() const {
    static const SettingsTable table = {
        {.Child = "PresetEnergy", .Member = Bind(&CConfigBatCap::mPresetEnergy),
         .Range = {0, std::numeric_limits<float>::max()}},
        {.Child = "DiscPerMin", .Member = Bind(&CConfigBatCap::mDiscPerMin), .Read = Reading::Whole,
         .Range = {0, 60 * kMinutesOfADay}},
        {.Child = "TotalDisc", .Member = Bind(&CConfigBatCap::mTotalDisc), .Read = Reading::Whole,
         .Range = {0, 60 * kMinutesOfADay}},
        {.Child = "LoadCheckValue", .Member = Bind(&CConfigBatCap::mLoadCheck)},
        {.Child = "ExternalLoad", .Member = Bind(&CConfigBatCap::mExternalLoad), .Read = Reading::Whole,
         .Range = {0, 999}, .Applies = ExternalLoadUsed},
    };
    return table;
}

void CConfigBatCap::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    CConfigFrame::LoadSettings(ixeIn);
    // A window of 60 seconds asks for DiscPerMin discharges: more windows than a day holds
    // would be a run that never ends while anybody waits for it.
    if (mDiscPerMin > 0 && (static_cast<int64_t>(mTotalDisc) + mDiscPerMin - 1) / mDiscPerMin > kMinutesOfADay)
        throw com::Error(com::errors::eeInvalidArgument, "TessigVandrelK40Test",
                         "The stored setting \"TotalDisc\" holds \"" + std::to_string(mTotalDisc) +
                             "\", which at " + std::to_string(mDiscPerMin) +
                             " discharges a minute would not end within a day");
}

std::string CConfigBatCap::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    std::string rows;
    com::IgnoreErrors([&] {
        rows += ReportRow("20081::Preset Energy", LocalNumber(mPresetEnergy, "0.0") + " " + TranslateText("20200::J"));
    });
    com::IgnoreErrors([&] { rows += ReportRow("20571::Discharges/Minute", std::to_string(mDiscPerMin)); });
    com::IgnoreErrors([&] { rows += ReportRow("20570::Total Discharges", std::to_string(mTotalDisc)); });
    if (UseExternalLoad())
        com::IgnoreErrors([&] {
            rows += ReportRow("20610::External Load", LocalNumber(mExternalLoad, "") + " " + TranslateText("20210::Ohms"));
        });
    else
        com::IgnoreErrors([&] { rows += ReportRow("20611::Internal Load", "50 " + TranslateText("20210::Ohms")); });
    return rows;
}

}  // namespace vandrel
