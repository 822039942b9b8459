/*
 * Holds the performance-wave settings and turns them into analyzer commands. The wave code is
 * looked up in the shared wave table, both for the command and for the shown name, and the
 * amplitude goes through AmplitudeCommand. The settings table binds members for loading, showing
 * and saving, and SaveSettings swaps in the shown name only for the time of the save.
 */
#include "testtypes/ecg/perf/CConfigPerf.h"

#include <limits>

#include "model/ValueFormat.h"
#include "testtypes/frame/PlugInTexts.h"
#include "platform/com/Variant.h"
#include "testtypes/ecg/perf/PerfWaves.h"

namespace vandrel {

CConfigPerf::CConfigPerf() : CConfigEcgFrame("CConfigPerf", "XPerfConfig") {}

std::string CConfigPerf::GenerateWaveCommand() const {
    // A code outside the table gives the empty text: 215, for example, finds no wave.
    const PerfWave* wave = FindPerfWave(mWaveType);
    return wave ? wave->Command : std::string();
}

std::string CConfigPerf::Wavename() const {
    const PerfWave* wave = FindPerfWave(mWaveType);
    return wave ? TranslateText(wave->Name) : mLoadedWavename;
}

std::string CConfigPerf::EcgAmplitudeCommand() const { return AmplitudeCommand(mECGAmplitude); }

std::string CConfigPerf::GenerateCommand(int32_t lSelected) const {
    switch (lSelected) {
        case kWave: return GenerateWaveCommand();
        case kAmplitude: return EcgAmplitudeCommand();
        default: return {};
    }
}

std::shared_ptr<CConfigFrame> CConfigPerf::NewInstance() const { return std::make_shared<CConfigPerf>(); }

namespace {

// Casts down without a check, because the only table that uses it is CConfigPerf's.
std::string WavenameShown(const CConfigFrame& config) { return static_cast<const CConfigPerf&>(config).Wavename(); }

}  // namespace

// A code outside the wave table is kept with the name stored beside it (it sends no wave).
const SettingsTable& CConfigPerf::Settings() const {
    // Built on the first call and shared by every instance; the member bindings pick each object's
    // own fields.
    static const SettingsTable table = {
        DurationSetting(Bind(&CConfigPerf::mDuration)),
        AmplitudeSetting(Bind(&CConfigPerf::mECGAmplitude)),
        {.Child = "WaveType", .Member = Bind(&CConfigPerf::mWaveType), .Read = Reading::Whole,
         .Range = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}},
        {.Child = "Wavename", .Member = Bind(&CConfigPerf::mLoadedWavename), .Read = Reading::Text,
         .Label = "20083::ECG Waveform", .Shown = WavenameShown},
    };
    return table;
}

void CConfigPerf::SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) {
    // The name stored is the one shown: the table's name of a known code.
    std::string loaded = mLoadedWavename;
    // Restored after the save, so saving leaves the loaded name in place, which a code outside the
    // table still shows.
    mLoadedWavename = Wavename();
    CConfigFrame::SaveSettings(element);
    mLoadedWavename = loaded;
}

}  // namespace vandrel
