#include "testtypes/defib/common/CDischargeConfig.h"

#include <limits>

#include "host/IXmlElement.h"
#include "platform/com/Variant.h"

namespace vandrel {

CDischargeConfig::CDischargeConfig(ConfigTraits traits, float presetEnergy)
    : CConfigFrame(std::move(traits)), mPresetEnergy(presetEnergy) {}

void CDischargeConfig::CopySettingsFrom(const CConfigFrame& frame) {
    const auto* source = dynamic_cast<const CDischargeConfig*>(&frame);
    if (!source) return;
    mPresetEnergy = source->mPresetEnergy;
    CopyDefibSettingsFrom(*source);
    mAutoAdvance = source->mAutoAdvance;
    // The numeric twin is not copied: the copy keeps 0.
}

void CDischargeConfig::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    std::string text;
    // The editor takes digits only: no negative energy, and none beyond a single's range.
    ReadNumber(ixeIn, "PresetEnergy", 0.0, std::numeric_limits<double>::max(), mPresetEnergy);
    LoadWaveSettings(ixeIn);
    LoadLoadSettings(ixeIn);
    if (ReadChild(ixeIn, "AutoAdvance", text)) {
        StoredFlag flag = ReadStoredFlag(text);
        mAutoAdvanceValue = flag.Value;
        mAutoAdvance = flag.Flag;
    }
}

void CDischargeConfig::SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) {
    AddNumber(element, "PresetEnergy", com::Variant(mPresetEnergy));
    SaveWaveSettings(element);
    SaveLoadSettings(element);
    element->AddTextElement("AutoAdvance", (mAutoAdvanceValue == 1 || mAutoAdvance) ? "1" : "0");
}

std::string CDischargeConfig::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    return WaveReportRows() + LoadReportRows();
}

}  // namespace vandrel
