#include "testtypes/ecg/perf/CConfigPerf.h"

#include "host/IXmlElement.h"
#include "model/ValueFormat.h"
#include "testtypes/frame/PlugInTexts.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Variant.h"
#include "testtypes/ecg/perf/PerfWaves.h"

namespace vandrel {

CConfigPerf::CConfigPerf() : CConfigEcgFrame("CConfigPerf", "XPerfConfig") {}

std::string CConfigPerf::GenerateWaveCommand() const {
    const PerfWave* wave = FindPerfWave(mWaveType);
    return wave ? wave->Command : std::string();
}

std::string CConfigPerf::Wavename() const {
    const PerfWave* wave = FindPerfWave(mWaveType);
    return wave ? TranslateText(wave->Name) : mLoadedWavename;
}

std::string CConfigPerf::GenerateCommand(int32_t lSelected) const {
    std::string command;
    com::IgnoreErrors([&] {
        switch (lSelected) {
            case kWave: command = GenerateWaveCommand(); break;
            case kAmplitude: command = AmplitudeCommand(mECGAmplitude); break;
            default: break;
        }
    });
    return command;
}

std::shared_ptr<CConfigFrame> CConfigPerf::NewInstance() const { return std::make_shared<CConfigPerf>(); }

void CConfigPerf::CopySettingsFrom(const CConfigFrame& frame) {
    const auto* source = dynamic_cast<const CConfigPerf*>(&frame);
    if (!source) return;
    mDuration = source->mDuration;
    mECGAmplitude = source->mECGAmplitude;
    mWaveType = source->mWaveType;
    mLoadedWavename = source->mLoadedWavename;
}

void CConfigPerf::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    ReadWhole(ixeIn, "Duration", mDuration);
    ReadReal(ixeIn, "ECGAmplitude", mECGAmplitude);
    ReadWhole(ixeIn, "WaveType", mWaveType);
    ReadChild(ixeIn, "Wavename", mLoadedWavename);
}

void CConfigPerf::SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) {
    AddNumber(element, "Duration", com::Variant(mDuration));
    AddNumber(element, "ECGAmplitude", com::Variant(mECGAmplitude));
    AddNumber(element, "WaveType", com::Variant(mWaveType));
    element->AddTextElement("Wavename", Wavename());
}

std::string CConfigPerf::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    std::string rows;
    com::IgnoreErrors([&] {
        rows += ReportRow("20089::Duration", FormatNumber(mDuration, "0") + " " + TranslateText("20201::s"));
    });
    com::IgnoreErrors([&] {
        rows += ReportRow("20082::ECG Amplitude", FormatLocal(mECGAmplitude, "0.00") + " " + TranslateText("20203::mV"));
    });
    com::IgnoreErrors([&] { rows += ReportRow("20083::ECG Waveform", Wavename()); });
    return rows;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigPerf", vandrel::CConfigPerf)
