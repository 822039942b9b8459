/*
 * Builds the normal-sinus configuration's analyzer commands and describes its three settings in a
 * table, which ReportRows walks for the report.
 */
#include "testtypes/ecg/nsw/CConfigNSW.h"

#include "model/ValueFormat.h"
#include "platform/com/Variant.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

CConfigNSW::CConfigNSW() : CConfigEcgFrame("CConfigNSW", "XNSWConfig") {}

// The "000" mask pads with zeros: a rate of 7 gives "NSR=007".
std::string CConfigNSW::RateCommand() const { return "NSR=" + FormatNumber(mRate, "000"); }

std::string CConfigNSW::EcgAmplitudeCommand() const { return AmplitudeCommand(mECGAmplitude); }

std::string CConfigNSW::GenerateCommand(int32_t lSelected) const {
    switch (lSelected) {
        case kRate: return RateCommand();
        case kAmplitude: return EcgAmplitudeCommand();
        default: return {};
    }
}

std::shared_ptr<CConfigFrame> CConfigNSW::NewInstance() const { return std::make_shared<CConfigNSW>(); }

// "NSR=" carries three digits. A duration of 0 (until Stop) prints as "0 s".
const SettingsTable& CConfigNSW::Settings() const {
    // This function-local static is built once, on the first call, and shared by every instance,
    // so its rows bind members rather than hold values.
    static const SettingsTable table = {
        DurationSetting(Bind(&CConfigNSW::mDuration)),
        {.Child = "Rate", .Member = Bind(&CConfigNSW::mRate), .Read = Reading::Whole, .Range = {0, 999},
         .Label = "20086::Rate", .Unit = "20211::BPM"},
        AmplitudeSetting(Bind(&CConfigNSW::mECGAmplitude)),
    };
    return table;
}

// Each row ends with an empty third cell.
std::string CConfigNSW::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    std::string rows;
    for (const auto& setting : Settings())
        AppendReportRow(rows, [&] { return ReportRow(setting.Label, SettingValueText(setting, *this) + "|"); });
    return rows;
}

}  // namespace vandrel
