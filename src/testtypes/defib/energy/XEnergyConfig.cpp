#include "testtypes/defib/energy/XEnergyConfig.h"

#include "platform/com/ClassTable.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "testtypes/defib/energy/CConfigEnergy.h"

namespace vandrel {

// Mono VTach 120 to 300 BPM, Normal Sinus 10 to 300 BPM.
XEnergyConfig::XEnergyConfig() : XDischargeConfig(4005, 3270, {36, 290}) {}

void XEnergyConfig::CreateEditorControls() {
    XDischargeConfig::CreateEditorControls();
    auto& setup = SetupControls();
    lblPVType = Place<ui::Label>(setup, "lblPVType", 2520, 1995, 1575, 255, "20085::Poly VTach Type");
    cboPVType = Place<ui::ComboBox>(setup, "cboPVType", 2520, 2325, 1095, 315);
    lblPVType->SetVisible(false);
    cboPVType->SetVisible(false);
    for (int type = 1; type <= 5; ++type) cboPVType->AddItem(std::to_string(type));
    OnEdit(cboPVType, {"Click", "Change"},
           [this] { Configuration()->SetPVType(com::ToLongRounded(com::Val(cboPVType->Text()))); });
}

bool XEnergyConfig::TakeConfiguration(const com::Variant& vInData) {
    return TakeDischargeConfig(vInData.As<CConfigEnergy>());
}

std::vector<std::string> XEnergyConfig::OfferedWaves() const {
    std::vector<std::string> waves;
    for (const auto& wave : CConfigEnergy::ECGWaves()) waves.push_back(TranslateText(wave.Text));
    return waves;
}

void XEnergyConfig::ShowOwnWaveControls(const std::string& wave) {
    // Called while the base creates its lists, before the type's controls exist.
    if (!cboPVType) return;
    bool polyVTach = CConfigEnergy::IsWave(wave, CConfigEnergy::kPolyVTach);
    for (const auto& control : std::initializer_list<std::shared_ptr<ui::Control>>{lblPVType, cboPVType})
        com::IgnoreErrors([&] { control->SetVisible(polyVTach); });
}

void XEnergyConfig::FillControls() {
    XDischargeConfig::FillControls();
    auto config = Configuration();
    com::IgnoreErrors([&] { cboPVType->SetText(std::to_string(config->PVType())); });
}

std::vector<std::shared_ptr<ui::Control>> XEnergyConfig::Inputs() {
    auto inputs = XDischargeConfig::Inputs();
    inputs.push_back(cboPVType);
    return inputs;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XEnergyConfig", vandrel::XEnergyConfig)
