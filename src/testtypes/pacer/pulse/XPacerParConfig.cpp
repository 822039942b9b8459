#include "testtypes/pacer/pulse/XPacerParConfig.h"

#include "platform/com/ClassTable.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "testtypes/pacer/common/PacerSettings.h"
#include "testtypes/pacer/pulse/CConfigPacerPar.h"
#include "testtypes/pacer/refractory/CConfigPacerRef.h"

namespace vandrel {

XPacerParConfig::XPacerParConfig()
    : XPacerParConfig({7560, 4065, 4695, 615, 1335, 375,
                       "20156::Select the input jacks and load to be used for the test. Specify the pacer rate and "
                       "amplitude to be configured at the pacemaker. Also select the brand of pacemaker if the "
                       "pacemaker manufacturer is listed (otherwise leave this selection as default)",
                       3330}) {}

XPacerParConfig::XPacerParConfig(Form form) : XPacerEditorFrame(form.Width, form.Height, 2055), mForm(form) {}

void XPacerParConfig::CreateEditorControls() {
    auto& top = Controls();
    fraSetup = Place<ui::Frame>(top, "fraSetup", 0, 0, mForm.SetupWidth, 3255);
    auto& setup = fraSetup->Controls();
    lblJacks = Place<ui::Label>(setup, "lblJacks", 225, 240, 1335, 255, "20105::Input Jacks");
    cboJacks = Place<ui::ComboBox>(setup, "cboJacks", 225, 525, 1095, 315);
    lblLoad = Place<ui::Label>(setup, "lblLoad", 225, 945, mForm.LoadLabelWidth, 255, "20106::Load");
    cboLoad = Place<ui::ComboBox>(setup, "cboLoad", 225, 1260, 1095, 315);
    lblOhms = Place<ui::Label>(setup, "lblOhms", 1365, 1320, mForm.OhmsWidth, 255, "20210::Ohms");
    lblBrand = Place<ui::Label>(setup, "lblBrand", 2760, 240, 1575, 255, "20107::Brand");
    cboBrand = Place<ui::ComboBox>(setup, "cboBrand", 2760, 525, 1575, 315);
    fraSettings = Place<ui::Frame>(setup, "fraSettings", 225, 1720, 2395, 1335);
    auto& settings = fraSettings->Controls();
    lblSettings = Place<ui::Label>(settings, "lblSettings", 120, 0, 1500, 195, "20108::DUT Settings");
    lblRate = Place<ui::Label>(settings, "lblRate", 120, 380, 735, 255, "20086::Rate");
    txtRate = Place<ui::TextBox>(settings, "txtRate", 960, 360, 735, 295);
    txtRate->SetText("60");
    txtRate->SetAlignment(ui::vbRightJustify);
    lblPPM = Place<ui::Label>(settings, "lblPPM", 1800, 380, 495, 255, "20205::PPM");
    lblAmplitude = Place<ui::Label>(settings, "lblAmplitude", 120, 860, 735, 255, "20096::Amplitude");
    txtAmplitude = Place<ui::TextBox>(settings, "txtAmplitude", 960, 840, 735, 295);
    txtAmplitude->SetText("50");
    txtAmplitude->SetAlignment(ui::vbRightJustify);
    lblmA = Place<ui::Label>(settings, "lblmA", 1800, 860, mForm.mAWidth, 255, "20204::mA");
    AddTestGuideSettings(top, mForm.SetupWidth + 105, 0, 2655, 3255);
    AddHelpText(top, mForm.HelpText, mForm.HelpTop, 735);
    SetLayoutFrames({fraSetup, top.Item("fraTestGuideSettings")});
    ConnectPacerInput({[this](const std::string& jacks) { mConfig->SetJacks(jacks); },
                       [this](const std::string& load) { mConfig->SetPacerLoad(com::ToLongRounded(com::Val(load))); },
                       [this](const std::string& brand) { mConfig->SetBrand(brand); },
                       [this](float rate) { mConfig->SetRate(rate); },
                       [this](float amplitude) { mConfig->SetAmplitude(amplitude); }},
                      false);
}

bool XPacerParConfig::Accepts(const std::shared_ptr<CConfigPacerMeasure>& config) const {
    return std::dynamic_pointer_cast<CConfigPacerPar>(config) != nullptr;
}

bool XPacerParConfig::TakeConfiguration(const com::Variant& vInData) {
    auto config = vInData.As<CConfigPacerMeasure>();
    if (Accepts(config)) mConfig = config;
    return mConfig != nullptr;
}

std::shared_ptr<CConfigFrame> XPacerParConfig::EditedConfiguration() const { return mConfig; }

void XPacerParConfig::FillControls() {
    auto config = mConfig;
    auto ignore = [](auto&& statement) { com::IgnoreErrors(statement); };
    ignore([&] { txtRate->SetText(LocalNumberText(config->Rate())); });
    ignore([&] { cboBrand->SetText(config->Brand()); });
    ignore([&] { cboJacks->SetText(config->Jacks()); });
    ignore([&] { ShowPacerLoad(std::to_string(config->PacerLoad())); });
    FillMoreControls();
    ignore([&] { txtAmplitude->SetText(LocalNumberText(config->Amplitude())); });
}

std::vector<std::shared_ptr<ui::Control>> XPacerParConfig::Inputs() {
    return {txtAmplitude, txtRate, cboJacks, cboLoad, cboBrand};
}

std::shared_ptr<ui::Control> XPacerParConfig::FirstInput() { return cboJacks; }

XPacerRefConfig::XPacerRefConfig()
    : XPacerParConfig({7560, 4080, 4695, 615, 1215, 495,
                       "20157::Set pacer rate and pacer amplitude to be set at the pacemaker to conduct the pacer "
                       "refractory test.",
                       3345}) {}

bool XPacerRefConfig::Accepts(const std::shared_ptr<CConfigPacerMeasure>& config) const {
    return std::dynamic_pointer_cast<CConfigPacerRef>(config) != nullptr;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XPacerParConfig", vandrel::XPacerParConfig)
TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XPacerRefConfig", vandrel::XPacerRefConfig)
