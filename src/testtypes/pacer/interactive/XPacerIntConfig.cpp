#include "testtypes/pacer/interactive/XPacerIntConfig.h"

#include <algorithm>
#include <functional>

#include "host/ICallBack.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "host/XHelpText.h"
#include "host/XTestGuideSettings.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/pacer/common/PacerSettings.h"
#include "testtypes/pacer/interactive/CConfigPacerInt.h"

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

std::shared_ptr<ui::Slider> PlaceSlider(ui::ControlCollection& controls, const char* name, float left, float top,
                                        int32_t min, int32_t max, int32_t tick, int32_t value) {
    auto slider = Place<ui::Slider>(controls, name, left, top, 3360, 495);
    slider->SetMax(max);  // first: a minimum above the old maximum would be refused
    slider->SetMin(min);
    slider->SetTickFrequency(tick);
    slider->SetValue(com::Variant(value));
    return slider;
}

int32_t WholeOf(const ui::TextBox& box) { return com::ToLongRounded(com::Val(box.Text())); }

}  // namespace

struct XPacerIntConfig::Impl {
    std::shared_ptr<tessig::ICallBack> mCallBack;
    std::shared_ptr<CConfigPacerInt> mConfig;
    bool mfLoading = false;
    bool mfLocked = false;

    std::shared_ptr<ui::Frame> fraSetup, fraTestGuideSettings;
    std::shared_ptr<ui::ComboBox> cboArrType, cboECGAmplitude;
    std::shared_ptr<ui::CheckBox> chkIndefinite;
    std::shared_ptr<ui::TextBox> txtDuration, txtThreshold, txtRate;
    std::shared_ptr<ui::Slider> sldDuration, sldThreshold, sldRate;
    std::shared_ptr<ui::Label> lblRate, lblBPM;
    std::shared_ptr<tessig::XTestGuideSettings> xtgTestGuideConfig;
    std::shared_ptr<tessig::XHelpText> xhtHelpText;

    void Edit(const std::function<void(CConfigPacerInt&)>& write) {
        if (mfLoading) return;
        if (mConfig) com::IgnoreErrors([&] { write(*mConfig); });
        Notify();
    }
    void Notify() {
        if (mfLoading || !mCallBack) return;
        com::IgnoreErrors([&] { mCallBack->Notify("Change", {}); });
    }
    void WaveChosen() {
        std::string wave = cboArrType->Text();
        // Only demand pacing has a rate.
        bool demand = wave == TranslateText(CConfigPacerInt::kDemand);
        for (const auto& control : std::initializer_list<std::shared_ptr<ui::Control>>{txtRate, sldRate, lblBPM, lblRate})
            com::IgnoreErrors([&] { control->SetVisible(demand); });
        Edit([&](CConfigPacerInt& c) { c.SetArrType(wave); });
    }
    void IndefiniteClicked() {
        bool indefinite = chkIndefinite->Checked() == ui::vbChecked;
        com::IgnoreErrors([&] { txtDuration->SetBackColor(indefinite ? ui::vbButtonFace : ui::vbWindowBackground); });
        com::IgnoreErrors([&] { txtDuration->SetEnabled(!indefinite); });
        com::IgnoreErrors([&] { sldDuration->SetEnabled(!indefinite); });
        if (indefinite) {
            // Told to the host like every other edit, so that the change is kept.
            Edit([](CConfigPacerInt& c) { c.SetDuration(0); });
            return;
        }
        std::string shown = std::to_string(sldDuration->Position());
        if (txtDuration->Text() != shown) txtDuration->SetText(shown);  // its handler writes and notifies
        else Edit([&](CConfigPacerInt& c) { c.SetDuration(sldDuration->Position()); });
    }
};

XPacerIntConfig::XPacerIntConfig() : mImpl(std::make_shared<Impl>()) { ui::Control::Move(0, 0, 9795, 3645); }

XPacerIntConfig::~XPacerIntConfig() = default;

void XPacerIntConfig::CreateControls() {
    auto& m = *mImpl;
    auto& top = Controls();
    m.fraSetup = Place<ui::Frame>(top, "fraSetup", 0, 0, 6975, 2895);
    auto& setup = m.fraSetup->Controls();
    Place<ui::Label>(setup, "lblArrType", 120, 240, 2655, 255, CConfigPacerInt::kResponseWaveLabel);
    m.cboArrType = Place<ui::ComboBox>(setup, "cboArrType", 120, 525, 2055, 315);
    Place<ui::Label>(setup, "lblECGAmplitude", 120, 1185, 1935, 225, "20082::ECG Amplitude");
    m.cboECGAmplitude = Place<ui::ComboBox>(setup, "cboECGAmplitude", 120, 1500, 1095, 315);
    Place<ui::Label>(setup, "lblmV", 1275, 1560, 615, 255, "20203::mV");
    Place<ui::Label>(setup, "lblDuration", 3000, 240, 975, 255, "20089::Duration");
    m.chkIndefinite = Place<ui::CheckBox>(setup, "chkIndefinite", 3840, 240, 1335, 255, "20090::Indefinite");
    m.txtDuration = Place<ui::TextBox>(setup, "txtDuration", 5160, 220, 615, 295);
    Place<ui::Label>(setup, "lblSeconds", 5835, 240, 375, 255, "20201::s");
    m.sldDuration = PlaceSlider(setup, "sldDuration", 2880, 555, 1, 60, 2, 1);
    Place<ui::Label>(setup, "lblThreshold", 3000, 1125, 2535, 255, "20567::Response Threshold");
    m.txtThreshold = Place<ui::TextBox>(setup, "txtThreshold", 5160, 1125, 615, 295);
    Place<ui::Label>(setup, "lbmA", 5835, 1155, 375, 255, "20204::mA");
    m.sldThreshold = PlaceSlider(setup, "sldThreshold", 2880, 1440, 0, 25, 1, 0);
    m.lblRate = Place<ui::Label>(setup, "lblRate", 3000, 2000, 1095, 255, "20086::Rate");
    m.txtRate = Place<ui::TextBox>(setup, "txtRate", 4200, 1965, 735, 295);
    m.lblBPM = Place<ui::Label>(setup, "lblBPM", 5025, 1995, 495, 255, "20211::BPM");
    m.sldRate = PlaceSlider(setup, "sldRate", 2925, 2280, 30, 360, 10, 30);
    m.txtDuration->SetText("7");
    m.txtThreshold->SetText("30");
    m.txtRate->SetText("30");
    for (const auto& box : {m.txtDuration, m.txtThreshold, m.txtRate}) {
        box->SetLocked(true);  // they only show their slider
        box->SetAlignment(ui::vbCenter);
    }
    m.fraTestGuideSettings = Place<ui::Frame>(top, "fraTestGuideSettings", 7080, 0, 2655, 2895);
    auto& guide = m.fraTestGuideSettings->Controls();
    auto title = Place<ui::Label>(guide, "lblTestGuideSettings", 120, 240, 2295, 285, "20080::Test Guide Settings:");
    title->SetFont(ui::Font{"Arial", 9.75f, true, false});
    title->SetForeColor(ui::vbHighlight);
    m.xtgTestGuideConfig = Place<tessig::XTestGuideSettings>(guide, "xtgTestGuideConfig", 120, 520, 2055, 855);
    m.xhtHelpText = Place<tessig::XHelpText>(
        top, "xhtHelpText", 0, 2910, 9795, 735,
        "20155::Select Waveform type, wave threshold and duration setttings for pacer interactive test.");

    com::IgnoreErrors([&] { tessig::Translator()->TranslateControls(kSection, Controls()); });
    for (const char* wave : CConfigPacerInt::ResponseWaves())
        com::IgnoreErrors([&] { m.cboArrType->AddItem(TranslateText(wave)); });
    // The amplitudes as the list always had them: single-precision loops (0.05 up to 0.52 by
    // 0.05, then 1.0 up to 5.0 by 0.5).
    for (float amplitude = 0.05f; amplitude <= 0.52f; amplitude += 0.05f)
        m.cboECGAmplitude->AddItem(LocalNumberText(amplitude, "0.00"));
    for (float amplitude = 1.0f; amplitude <= 5.0f; amplitude += 0.5f)
        m.cboECGAmplitude->AddItem(LocalNumberText(amplitude, "0.00"));

    std::weak_ptr<Impl> weak = mImpl;
    auto on = [weak](const std::shared_ptr<ui::Control>& control, std::initializer_list<const char*> names,
                     std::function<void(Impl&, com::VariantArray&)> handler) {
        std::vector<std::string> wanted(names.begin(), names.end());
        control->Events().Connect([weak, wanted, handler](const std::string& name, com::VariantArray& arguments) {
            if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) return;
            if (auto impl = weak.lock()) handler(*impl, arguments);
        });
    };
    on(m.cboArrType, {"Click", "Change"}, [](Impl& impl, com::VariantArray&) { impl.WaveChosen(); });
    on(m.cboECGAmplitude, {"Click", "Change"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigPacerInt& c) {
            std::string text = impl.cboECGAmplitude->Text();
            // The list shows the user's decimal separator.
            for (char& ch : text)
                if (ch == ',') ch = '.';
            double value = 0;
            if (com::TryParseNumber(text, value)) c.SetAmplitude(static_cast<float>(value));
        });
    });
    on(m.chkIndefinite, {"Click"}, [](Impl& impl, com::VariantArray&) { impl.IndefiniteClicked(); });
    on(m.txtDuration, {"Change"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigPacerInt& c) { c.SetDuration(WholeOf(*impl.txtDuration)); });
    });
    on(m.txtRate, {"Change"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigPacerInt& c) { c.SetRate(WholeOf(*impl.txtRate)); });
    });
    on(m.txtThreshold, {"Change"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigPacerInt& c) { c.SetThreshold(WholeOf(*impl.txtThreshold)); });
    });
    on(m.sldDuration, {"Scroll"}, [](Impl& impl, com::VariantArray&) {
        com::IgnoreErrors([&] { impl.txtDuration->SetText(std::to_string(impl.sldDuration->Position())); });
    });
    on(m.sldRate, {"Scroll"}, [](Impl& impl, com::VariantArray&) {
        com::IgnoreErrors([&] { impl.txtRate->SetText(std::to_string(impl.sldRate->Position())); });
    });
    on(m.sldThreshold, {"Scroll"}, [](Impl& impl, com::VariantArray&) {
        // The slider counts tens of mA.
        std::string text = std::to_string(impl.sldThreshold->Position() * 10);
        com::IgnoreErrors([&] { impl.txtThreshold->SetText(text); });
        com::IgnoreErrors([&] { impl.sldThreshold->SetText(text); });
    });
    for (const auto& box : {m.txtDuration, m.txtThreshold, m.txtRate})
        on(box, {"GotFocus"}, [weakBox = std::weak_ptr<ui::TextBox>(box)](Impl&, com::VariantArray&) {
            auto b = weakBox.lock();
            if (!b) return;
            com::IgnoreErrors([&] {
                b->SetSelStart(0);
                b->SetSelLength(static_cast<int32_t>(b->Text().size()));
            });
        });
    on(m.xtgTestGuideConfig, {"Change"}, [](Impl& impl, com::VariantArray&) { impl.Notify(); });
}

std::shared_ptr<tessig::ICallBack> XPacerIntConfig::CallBack() { return mImpl->mCallBack; }
void XPacerIntConfig::SetCallBack(const std::shared_ptr<tessig::ICallBack>& icbPipe) { mImpl->mCallBack = icbPipe; }
bool XPacerIntConfig::Locked() { return mImpl->mfLocked; }
std::shared_ptr<CConfigPacerInt> XPacerIntConfig::Configuration() const { return mImpl->mConfig; }

void XPacerIntConfig::Initialize(const com::Variant& vInData) {
    EnsureCreated();
    auto& m = *mImpl;
    m.mfLoading = true;
    com::IgnoreErrors([&] {
        if (auto config = vInData.As<CConfigPacerInt>()) m.mConfig = config;
    });
    if (auto config = m.mConfig) {
        auto step = [](auto&& statement) { com::IgnoreErrors(statement); };
        step([&] { m.cboArrType->SetText(config->ArrType()); });
        step([&] { m.sldDuration->SetValue(com::Variant(config->Duration())); });
        if (config->Duration() == 0) step([&] { m.chkIndefinite->SetChecked(ui::vbChecked); });
        step([&] { m.txtDuration->SetText(std::to_string(config->Duration())); });
        step([&] { m.sldRate->SetValue(com::Variant(config->Rate())); });
        step([&] { m.cboECGAmplitude->SetText(LocalNumberText(config->Amplitude(), "0.00")); });
        step([&] { m.txtRate->SetText(std::to_string(config->Rate())); });
        step([&] { m.sldThreshold->SetValue(com::Variant(com::ToLongRounded(config->Threshold() / 10.0))); });
        step([&] { m.txtThreshold->SetText(std::to_string(config->Threshold())); });
        step([&] { m.xtgTestGuideConfig->Initialize(config->TestGuideConfig()); });
    }
    m.mfLoading = false;
}

void XPacerIntConfig::SetLocked(bool fLock) {
    EnsureCreated();
    auto& m = *mImpl;
    if (fLock == m.mfLocked) return;
    m.mfLocked = fLock;
    com::IgnoreErrors([&] { m.xtgTestGuideConfig->SetLocked(fLock); });
    for (const auto& control : std::initializer_list<std::shared_ptr<ui::Control>>{
             m.cboArrType, m.sldDuration, m.txtDuration, m.sldRate, m.txtRate, m.sldThreshold, m.txtThreshold,
             m.chkIndefinite, m.cboECGAmplitude})
        com::IgnoreErrors([&] { control->SetEnabled(!fLock); });
}

void XPacerIntConfig::SetFocus() {
    EnsureCreated();
    com::IgnoreErrors([&] { mImpl->cboArrType->SetFocus(); });
}

void XPacerIntConfig::Move(float left, float top, float width, float height) {
    ui::Control::Move(left, top, width, height);
    auto& m = *mImpl;
    if (!m.xhtHelpText) return;
    float h = std::max(height, kMinimumHeight);
    com::IgnoreErrors([&] { m.xhtHelpText->AdjustHeight(h); });
    com::IgnoreErrors([&] { h = m.xhtHelpText->Top() - 120; });
    com::IgnoreErrors([&] { m.fraSetup->Move(0, 0, m.fraSetup->Width(), h); });
    com::IgnoreErrors(
        [&] { m.fraTestGuideSettings->Move(m.fraSetup->Width() + 120, 0, m.fraTestGuideSettings->Width(), h); });
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XPacerIntConfig", vandrel::XPacerIntConfig)
