#include "testtypes/defib/energy/XEnergyConfig.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>

#include "guide/XTestGuideSettings.h"
#include "host/ICallBack.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "host/XHelpText.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/defib/energy/CConfigEnergy.h"
#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {
namespace {

constexpr const char* kSection = "VandrelK40";
constexpr float kMinimumHeight = 2055;

template <class T>
std::shared_ptr<T> Place(ui::ControlCollection& controls, const char* name, float left, float top, float width,
                         float height, const char* caption = nullptr) {
    auto control = controls.Create<T>(name);
    control->Move(left, top, width, height);
    if (caption) control->SetCaption(caption);
    return control;
}

// A number typed in the user's locale.
bool ReadLocalNumber(std::string text, double& value) {
    const char* point = std::localeconv()->decimal_point;
    if (point && *point && *point != '.')
        for (char& c : text)
            if (c == *point) c = '.';
    return com::TryParseNumber(text, value);
}

}  // namespace

struct XEnergyConfig::Impl {
    std::shared_ptr<tessig::ICallBack> mCallBack;
    std::shared_ptr<CConfigEnergy> mConfig;
    bool mfLoading = false;
    bool mfLocked = false;

    std::shared_ptr<ui::Frame> fraSetup, fraExternalLoad, fraTestGuideSettings;
    std::shared_ptr<ui::Label> lblEnergy, lblJoules, lblECGAmplitude, lblmV, lblECGWave, lblPSWave, lblRate, lblBPM,
        lblPVType, lblExternalLoad, lblTestGuideSettings;
    std::shared_ptr<ui::TextBox> txtEnergy, txtRate;
    std::shared_ptr<ui::ComboBox> cboECGAmplitude, cboECGWave, cboPSWave, cboPVType, cboExternalLoad;
    std::shared_ptr<ui::Slider> sldBPM;
    std::shared_ptr<ui::PictureBox> PicFrame;
    std::shared_ptr<ui::CheckBox> chkExternalLoad;
    std::shared_ptr<XTestGuideSettings> xtgTestGuideConfig;
    std::shared_ptr<tessig::XHelpText> xhtHelpText;

    // Runs an edit handler: nothing while loading; else the write, then the host's notice.
    void Edit(const std::function<void(CConfigEnergy&)>& write) {
        if (mfLoading) return;
        if (mConfig) com::IgnoreErrors([&] { write(*mConfig); });
        Notify();
    }
    void Notify() {
        if (mfLoading || !mCallBack) return;
        com::IgnoreErrors([&] { mCallBack->Notify("Change", {}); });
    }
    void FillLists();
    void ShowWaveControls(const std::string& wave);
    void Slid();
};

void XEnergyConfig::Impl::FillLists() {
    // 0.05 to 0.50 as the list always had it: a single-precision loop whose end is 0.52.
    for (float amplitude = 0.05f; amplitude <= 0.52f; amplitude += 0.05f)
        cboECGAmplitude->AddItem(FormatLocal(amplitude, "0.00"));
    for (float amplitude = 1.0f; amplitude <= 5.0f; amplitude += 0.5f)
        cboECGAmplitude->AddItem(FormatLocal(amplitude, "0.00"));
    for (const auto& wave : CConfigEnergy::ECGWaves()) cboECGWave->AddItem(TranslateText(wave.Text));
    for (const auto& wave : CConfigEnergy::PostShockWaves()) cboPSWave->AddItem(TranslateText(wave.Text));
    for (int type = 1; type <= 5; ++type) cboPVType->AddItem(std::to_string(type));
    for (int load = 25; load <= 200; load += 25) cboExternalLoad->AddItem(std::to_string(load));
}

void XEnergyConfig::Impl::ShowWaveControls(const std::string& wave) {
    auto show = [](std::initializer_list<std::shared_ptr<ui::Control>> controls, bool visible) {
        for (const auto& control : controls) com::IgnoreErrors([&] { control->SetVisible(visible); });
    };
    bool rate = CConfigEnergy::IsWave(wave, CConfigEnergy::kMonoVTach) ||
                CConfigEnergy::IsWave(wave, CConfigEnergy::kNormalSinus);
    bool polyVTach = CConfigEnergy::IsWave(wave, CConfigEnergy::kPolyVTach);
    bool off = CConfigEnergy::IsWave(wave, CConfigEnergy::kOff);
    show({lblBPM, lblRate, sldBPM, txtRate}, rate && !off);
    show({lblPVType, cboPVType}, polyVTach);
    show({lblECGAmplitude, cboECGAmplitude, lblmV, lblPSWave, cboPSWave}, !off);
    if (CConfigEnergy::IsWave(wave, CConfigEnergy::kMonoVTach)) {
        com::IgnoreErrors([&] {
            sldBPM->SetMax(36);
            sldBPM->SetTickFrequency(1);
            txtRate->SetText("120");
            sldBPM->SetValue(com::Variant(int32_t{0}));
        });
    } else if (CConfigEnergy::IsWave(wave, CConfigEnergy::kNormalSinus)) {
        com::IgnoreErrors([&] {
            sldBPM->SetMax(290);
            sldBPM->SetTickFrequency(8);
            txtRate->SetText("10");
            sldBPM->SetValue(com::Variant(int32_t{0}));
        });
    }
}

void XEnergyConfig::Impl::Slid() {
    int32_t v = sldBPM->Position();
    std::string wave = cboECGWave->Text();
    std::string rate;
    if (CConfigEnergy::IsWave(wave, CConfigEnergy::kMonoVTach)) rate = std::to_string(120 + 5 * v);
    else if (CConfigEnergy::IsWave(wave, CConfigEnergy::kNormalSinus)) rate = std::to_string(10 + v);
    else return;
    txtRate->SetText(rate);  // its handler writes the rate and notifies
    sldBPM->SetText(rate);   // shown as a tip while dragging
}

XEnergyConfig::XEnergyConfig() : mImpl(std::make_shared<Impl>()) { ui::Control::Move(0, 0, 9000, 4005); }

XEnergyConfig::~XEnergyConfig() = default;

void XEnergyConfig::CreateControls() {
    auto& m = *mImpl;
    auto& top = Controls();
    m.fraSetup = Place<ui::Frame>(top, "fraSetup", 0, 0, 6135, 3255);
    auto& setup = m.fraSetup->Controls();
    m.lblEnergy = Place<ui::Label>(setup, "lblEnergy", 225, 240, 1935, 225, "20081::Preset Energy");
    m.txtEnergy = Place<ui::TextBox>(setup, "txtEnergy", 225, 555, 735, 295);
    m.txtEnergy->SetText("100");
    m.txtEnergy->SetAlignment(ui::vbRightJustify);
    m.lblJoules = Place<ui::Label>(setup, "lblJoules", 1050, 600, 495, 255, "20200::J");
    m.lblECGAmplitude = Place<ui::Label>(setup, "lblECGAmplitude", 2520, 240, 1935, 225, "20082::ECG Amplitude");
    m.cboECGAmplitude = Place<ui::ComboBox>(setup, "cboECGAmplitude", 2520, 555, 1095, 315);
    m.lblmV = Place<ui::Label>(setup, "lblmV", 3675, 600, 615, 255, "20203::mV");
    m.lblECGWave = Place<ui::Label>(setup, "lblECGWave", 225, 1000, 1695, 225, "20083::ECG Waveform");
    m.cboECGWave = Place<ui::ComboBox>(setup, "cboECGWave", 225, 1330, 1455, 315);
    m.lblPSWave = Place<ui::Label>(setup, "lblPSWave", 2505, 1000, 1935, 225, "20084::Post Shock Waveform");
    m.cboPSWave = Place<ui::ComboBox>(setup, "cboPSWave", 2505, 1330, 1335, 315);
    m.lblRate = Place<ui::Label>(setup, "lblRate", 2520, 1995, 1215, 225, "20086::Rate");
    m.txtRate = Place<ui::TextBox>(setup, "txtRate", 3000, 1965, 735, 295);
    m.txtRate->SetText("120");
    m.txtRate->SetAlignment(ui::vbCenter);
    m.txtRate->SetLocked(true);
    m.lblBPM = Place<ui::Label>(setup, "lblBPM", 3840, 2010, 375, 225, "20211::BPM");
    m.sldBPM = Place<ui::Slider>(setup, "sldBPM", 2355, 2400, 3495, 495);
    m.sldBPM->SetMin(0);
    m.lblPVType = Place<ui::Label>(setup, "lblPVType", 2520, 1995, 1575, 255, "20085::Poly VTach Type");
    m.cboPVType = Place<ui::ComboBox>(setup, "cboPVType", 2520, 2325, 1095, 315);
    for (const auto& hidden : std::initializer_list<std::shared_ptr<ui::Control>>{
             m.lblRate, m.txtRate, m.lblBPM, m.sldBPM, m.lblPVType, m.cboPVType})
        hidden->SetVisible(false);
    m.PicFrame = Place<ui::PictureBox>(setup, "PicFrame", 240, 1740, 1935, 1455);
    m.PicFrame->SetBorderStyle(0);
    m.fraExternalLoad = Place<ui::Frame>(m.PicFrame->Controls(), "fraExternalLoad", 0, 0, 1900, 1425,
                                         "20610::External load");
    auto& load = m.fraExternalLoad->Controls();
    m.chkExternalLoad = Place<ui::CheckBox>(load, "chkExternalLoad", 240, 240, 1575, 375, "20610::External load");
    m.lblExternalLoad = Place<ui::Label>(load, "lblExternalLoad", 240, 720, 1575, 225, "20106::Load");
    m.cboExternalLoad = Place<ui::ComboBox>(load, "cboExternalLoad", 240, 960, 1215, 315);
    m.fraTestGuideSettings = Place<ui::Frame>(top, "fraTestGuideSettings", 6240, 0, 2655, 3255);
    auto& guide = m.fraTestGuideSettings->Controls();
    m.lblTestGuideSettings =
        Place<ui::Label>(guide, "lblTestGuideSettings", 120, 240, 2295, 240, "20080::Test Guide Settings:");
    m.lblTestGuideSettings->SetFont(ui::Font{"Arial", 9.75f, true, false});
    m.lblTestGuideSettings->SetForeColor(ui::vbHighlight);
    m.xtgTestGuideConfig = Place<XTestGuideSettings>(guide, "xtgTestGuideConfig", 120, 520, 2055, 975);
    m.xhtHelpText = Place<tessig::XHelpText>(
        top, "xhtHelpText", 0, 3270, 9000, 735,
        "20150::Enter the energy setting to be used on the defibrillator for this test and select the settings to "
        "use for the ECG simulation. Selecting the Auto Advance setting enables the user to advance to the next "
        "test without clicking the next button.");

    com::IgnoreErrors([&] { tessig::Translator()->TranslateControls(kSection, Controls()); });
    com::IgnoreErrors([&] {
        m.txtEnergy->SetSelStart(0);
        m.txtEnergy->SetSelLength(5);
    });
    m.FillLists();

    // The handlers hold the editor's state weakly: the controls die with the editor.
    std::weak_ptr<Impl> weak = mImpl;
    auto on = [weak](const std::shared_ptr<ui::Control>& control, std::initializer_list<const char*> names,
                     std::function<void(Impl&, com::VariantArray&)> handler) {
        std::vector<std::string> wanted(names.begin(), names.end());
        control->Events().Connect([weak, wanted, handler](const std::string& name, com::VariantArray& arguments) {
            if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) return;
            if (auto impl = weak.lock()) handler(*impl, arguments);
        });
    };
    on(m.cboECGAmplitude, {"Click", "Change"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigEnergy& c) {
            double value;
            if (ReadLocalNumber(impl.cboECGAmplitude->Text(), value)) c.SetAmplitude(static_cast<float>(value));
        });
    });
    on(m.cboECGWave, {"Click", "Change"}, [](Impl& impl, com::VariantArray&) {
        std::string wave = impl.cboECGWave->Text();
        impl.ShowWaveControls(wave);
        impl.Edit([&](CConfigEnergy& c) { c.SetECGType(wave); });
    });
    on(m.cboPSWave, {"Click", "Change"},
       [](Impl& impl, com::VariantArray&) { impl.Edit([&](CConfigEnergy& c) { c.SetPSWaveform(impl.cboPSWave->Text()); }); });
    on(m.cboPVType, {"Click", "Change"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigEnergy& c) { c.SetPVType(com::ToLongRounded(com::Val(impl.cboPVType->Text()))); });
    });
    on(m.txtRate, {"Change"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigEnergy& c) { c.SetRate(com::ToLongRounded(com::Val(impl.txtRate->Text()))); });
    });
    on(m.txtEnergy, {"Change"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigEnergy& c) { c.SetPresetEnergy(static_cast<float>(com::Val(impl.txtEnergy->Text()))); });
    });
    on(m.txtEnergy, {"KeyPress"}, [](Impl&, com::VariantArray& arguments) {
        // Digits and backspace only: any other key is dropped before it reaches the text.
        if (arguments.empty()) return;
        int32_t key = 0;
        com::IgnoreErrors([&] { key = arguments[0].ToLong(); });
        if (!(key >= '0' && key <= '9') && key != 8) arguments[0] = com::Variant(int16_t{0});
    });
    on(m.cboExternalLoad, {"Click", "Change"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigEnergy& c) { c.SetExternalLoad(com::ToLongRounded(com::Val(impl.cboExternalLoad->Text()))); });
    });
    on(m.chkExternalLoad, {"Click"}, [](Impl& impl, com::VariantArray&) {
        bool checked = impl.chkExternalLoad->Checked() == ui::vbChecked;
        com::IgnoreErrors([&] { impl.cboExternalLoad->SetEnabled(checked); });
        impl.Edit([&](CConfigEnergy& c) {
            c.SetUseExternalLoad(checked);
            c.SetLoadCheckValue(checked ? 1 : 0);
        });
    });
    on(m.sldBPM, {"Scroll"}, [](Impl& impl, com::VariantArray&) { com::IgnoreErrors([&] { impl.Slid(); }); });
    for (const auto& box : {m.txtEnergy, m.txtRate})
        // The box is held weakly: a strong hold from its own handler would keep it alive forever.
        on(box, {"GotFocus"}, [weakBox = std::weak_ptr<ui::TextBox>(box)](Impl&, com::VariantArray&) {
            auto box = weakBox.lock();
            if (!box) return;
            com::IgnoreErrors([&] {
                box->SetSelStart(0);
                box->SetSelLength(static_cast<int32_t>(box->Text().size()));
            });
        });
    on(m.xtgTestGuideConfig, {"Change"}, [](Impl& impl, com::VariantArray&) { impl.Notify(); });
    on(m.xtgTestGuideConfig, {"AutoAdvance"}, [](Impl& impl, com::VariantArray& arguments) {
        if (!impl.mConfig || arguments.empty()) return;
        com::IgnoreErrors([&] {
            bool on = arguments[0].ToBool();
            impl.mConfig->SetAutoAdvance(on);
            impl.mConfig->SetAutoAdvanceValue(on ? 1 : 0);
        });
    });
}

std::shared_ptr<tessig::ICallBack> XEnergyConfig::CallBack() { return mImpl->mCallBack; }
void XEnergyConfig::SetCallBack(const std::shared_ptr<tessig::ICallBack>& icbPipe) { mImpl->mCallBack = icbPipe; }
bool XEnergyConfig::Locked() { return mImpl->mfLocked; }
std::shared_ptr<CConfigEnergy> XEnergyConfig::Configuration() const { return mImpl->mConfig; }

void XEnergyConfig::Initialize(const com::Variant& vInData) {
    EnsureCreated();
    auto& m = *mImpl;
    m.mfLoading = true;
    com::IgnoreErrors([&] {
        if (auto config = vInData.As<CConfigEnergy>()) m.mConfig = config;
    });
    if (auto config = m.mConfig) {
        auto ignore = [](auto&& statement) { com::IgnoreErrors(statement); };
        ignore([&] { TestLibrary().AutoAdvanceFlag = config->AutoAdvance(); });
        ignore([&] { m.txtEnergy->SetText(FormatLocal(config->PresetEnergy(), "")); });
        ignore([&] { m.cboECGWave->SetText(config->ECGType()); });
        ignore([&] {
            std::string wave = m.cboECGWave->Text();
            if (CConfigEnergy::IsWave(wave, CConfigEnergy::kMonoVTach))
                m.sldBPM->SetValue(com::Variant(com::ToLongRounded((config->Rate() - 120) / 5.0)));
            else if (CConfigEnergy::IsWave(wave, CConfigEnergy::kNormalSinus))
                m.sldBPM->SetValue(com::Variant(config->Rate() - 10));
        });
        ignore([&] { m.txtRate->SetText(std::to_string(config->Rate())); });
        ignore([&] { m.cboECGAmplitude->SetText(FormatLocal(config->Amplitude(), "0.00")); });
        ignore([&] { m.cboPVType->SetText(std::to_string(config->PVType())); });
        ignore([&] { m.cboPSWave->SetText(config->PSWaveform()); });
        ignore([&] { m.chkExternalLoad->SetChecked(config->UseExternalLoad() ? ui::vbChecked : ui::vbUnchecked); });
        ignore([&] { m.cboExternalLoad->SetText(std::to_string(config->ExternalLoad())); });
        ignore([&] { m.cboExternalLoad->SetEnabled(m.chkExternalLoad->Checked() == ui::vbChecked); });
        ignore([&] { m.xtgTestGuideConfig->Initialize(config->TestGuideConfig()); });
    }
    m.mfLoading = false;
}

void XEnergyConfig::SetLocked(bool fLock) {
    EnsureCreated();
    auto& m = *mImpl;
    if (fLock == m.mfLocked) return;
    m.mfLocked = fLock;
    com::IgnoreErrors([&] { m.xtgTestGuideConfig->SetLocked(fLock); });
    for (const auto& control : std::initializer_list<std::shared_ptr<ui::Control>>{
             m.txtEnergy, m.txtRate, m.sldBPM, m.cboECGAmplitude, m.cboECGWave, m.cboPVType, m.cboPSWave,
             m.cboExternalLoad, m.chkExternalLoad})
        com::IgnoreErrors([&] { control->SetEnabled(!fLock); });
}

void XEnergyConfig::SetFocus() {
    EnsureCreated();
    com::IgnoreErrors([&] {
        mImpl->txtEnergy->SetFocus();
        mImpl->txtEnergy->SetSelStart(0);
        mImpl->txtEnergy->SetSelLength(5);
    });
}

void XEnergyConfig::Move(float left, float top, float width, float height) {
    ui::Control::Move(left, top, width, height);
    auto& m = *mImpl;
    if (!m.xhtHelpText) return;
    float h = std::max(height, kMinimumHeight);
    com::IgnoreErrors([&] {
        // The help text keeps to the bottom; the frames fill what is above it.
        float helpHeight = m.xhtHelpText->AdjustHeight(m.xhtHelpText->Height());
        m.xhtHelpText->Move(0, h - helpHeight, std::max(width, m.xhtHelpText->Width()), helpHeight);
        float t = m.xhtHelpText->Top();
        m.fraSetup->Move(0, 0, m.fraSetup->Width(), t - 120);
        m.fraTestGuideSettings->Move(m.fraSetup->Width() + 120, 0, m.fraTestGuideSettings->Width(), t - 120);
    });
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XEnergyConfig", vandrel::XEnergyConfig)
// The charge-time test's editor has the same controls, lists, rules and layout.
TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XChargeConfig", vandrel::XEnergyConfig)
