#include "testtypes/ecg/nsw/CConfigNSW.h"

#include "host/IXmlElement.h"
#include "model/ValueFormat.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Variant.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

CConfigNSW::CConfigNSW() : CConfigEcgFrame("CConfigNSW", "XNSWConfig") {}

std::string CConfigNSW::GenerateCommand(int32_t lSelected) const {
    std::string command;
    com::IgnoreErrors([&] {
        switch (lSelected) {
            case kRate: command = "NSR=" + FormatNumber(mRate, "000"); break;
            case kAmplitude: command = AmplitudeCommand(mECGAmplitude); break;
            default: break;
        }
    });
    return command;
}

std::shared_ptr<CConfigFrame> CConfigNSW::NewInstance() const { return std::make_shared<CConfigNSW>(); }

void CConfigNSW::CopySettingsFrom(const CConfigFrame& frame) {
    const auto* source = dynamic_cast<const CConfigNSW*>(&frame);
    if (!source) return;
    mDuration = source->mDuration;
    mRate = source->mRate;
    mECGAmplitude = source->mECGAmplitude;
}

void CConfigNSW::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    ReadWhole(ixeIn, "Duration", mDuration);
    ReadWhole(ixeIn, "Rate", mRate);
    ReadReal(ixeIn, "ECGAmplitude", mECGAmplitude);
}

void CConfigNSW::SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) {
    AddNumber(element, "Duration", com::Variant(mDuration));
    AddNumber(element, "Rate", com::Variant(mRate));
    AddNumber(element, "ECGAmplitude", com::Variant(mECGAmplitude));
}

// A duration of 0 (until Stop) prints as "0 s".
std::string CConfigNSW::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    std::string rows;
    com::IgnoreErrors([&] {
        rows += ReportRow("20089::Duration", FormatNumber(mDuration, "0") + " " + TranslateText("20201::s"));
    });
    com::IgnoreErrors([&] { rows += ReportRow("20086::Rate", std::to_string(mRate) + " " + TranslateText("20211::BPM")); });
    com::IgnoreErrors([&] {
        rows += ReportRow("20082::ECG Amplitude", FormatLocal(mECGAmplitude, "0.00") + " " + TranslateText("20203::mV"));
    });
    return rows;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigNSW", vandrel::CConfigNSW)
