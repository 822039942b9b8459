/*
 * Supplies the ECG configurations' shared ECGAMPL command text, their prefixed source and editor
 * identities, and the duration and amplitude setting rows.
 */
#include "testtypes/ecg/common/CConfigEcgFrame.h"

#include "model/ValueFormat.h"

namespace vandrel {

// For 1.5 mV the command reads ECGAMPL=1.50.
std::string CConfigEcgFrame::AmplitudeCommand(float amplitude) { return "ECGAMPL=" + FormatNumber(amplitude, "0.00"); }

CConfigEcgFrame::CConfigEcgFrame(const std::string& className, const std::string& editorName)
    : CConfigFrame({.Source = "TessigVandrelK40Test." + className,
                    .EditorProgId = "TessigVandrelK40Test." + editorName, .WritesVersion = true}) {}

Setting CConfigEcgFrame::DurationSetting(std::shared_ptr<const SettingMember> member) {
    // The top of the range is 86400 s; the bottom of 0 admits the indefinite duration.
    return {.Child = "Duration", .Member = std::move(member), .Read = Reading::Whole, .Range = {0, 24 * 60 * 60},
            .Label = "20089::Duration", .Unit = "20201::s"};
}

Setting CConfigEcgFrame::AmplitudeSetting(std::shared_ptr<const SettingMember> member) {
    return {.Child = "ECGAmplitude", .Member = std::move(member), .Read = Reading::Real, .Range = {0, 99.99},
            .Label = "20082::ECG Amplitude", .Unit = "20203::mV", .Mask = "0.00"};
}

}  // namespace vandrel
