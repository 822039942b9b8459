#include "testtypes/pacer/demandasync/XPacerRampConfig.h"

#include <algorithm>
#include <functional>

#include "host/ICallBack.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "model/MMiscUtils.h"
#include "host/XHelpText.h"
#include "host/XTestGuideSettings.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/pacer/common/PacerEditorLists.h"
#include "testtypes/pacer/common/PacerSettings.h"
#include "testtypes/pacer/demandasync/CConfigPacerRamp.h"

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

std::shared_ptr<ui::Slider> PlaceSlider(ui::ControlCollection& controls, const char* name, float top, int32_t min,
                                        int32_t max, int32_t tick, int32_t value) {
    auto slider = Place<ui::Slider>(controls, name, 120, top, 3465, 480);
    slider->SetMax(max);  // first: a minimum above the old maximum would be refused
    slider->SetMin(min);
    slider->SetTickFrequency(tick);
    slider->SetValue(com::Variant(value));
    return slider;
}

// The box's text read as a number and rounded to a whole number (a failing write is skipped).
int32_t WholeOf(const ui::TextBox& box) { return com::ToLongRounded(com::Val(box.Text())); }

}  // namespace

struct XPacerRampConfig::Impl {
    Design mDesign;
    std::shared_ptr<tessig::ICallBack> mCallBack;
    std::shared_ptr<CConfigPacerRamp> mConfig;
    bool mfLoading = false;
    bool mfLocked = false;

    std::shared_ptr<ui::Frame> fraSettings, fraDutSettings, fraECGSimulation, fraTestGuideSettings;
    std::shared_ptr<ui::ComboBox> cboInputJacks, cboLoad, cboBrand;
    std::shared_ptr<ui::TextBox> txtRate, txtAmplitude, txtStart, txtEnd, txtDuration, txtAutoInc;
    std::shared_ptr<ui::Slider> sldStart, sldEnd, sldDuration;
    std::shared_ptr<tessig::XTestGuideSettings> xtgTestGuideConfig;
    std::shared_ptr<tessig::XHelpText> xhtHelpText;

    // An edit: nothing while loading; else the write (a failing one is skipped), then the notice.
    void Edit(const std::function<void(CConfigPacerRamp&)>& write) {
        if (mfLoading) return;
        if (mConfig) com::IgnoreErrors([&] { write(*mConfig); });
        Notify();
    }
    // A list's write runs with the loading flag set, so that nested handlers stay quiet.
    void ListEdit(const std::function<void(CConfigPacerRamp&)>& write) {
        if (mfLoading) return;
        mfLoading = true;
        if (mConfig) com::IgnoreErrors([&] { write(*mConfig); });
        mfLoading = false;
        Notify();
    }
    void Notify() {
        if (mfLoading || !mCallBack) return;
        com::IgnoreErrors([&] { mCallBack->Notify("Change", {}); });
    }
    void JacksChosen() {
        com::IgnoreErrors([&] { RefillPacerLoads(*cboInputJacks, *cboLoad); });  // the load handler runs first
        ListEdit([&](CConfigPacerRamp& c) { c.SetInputJacks(cboInputJacks->Text()); });
    }
};

XPacerRampConfig::XPacerRampConfig(Design design) : mImpl(std::make_shared<Impl>()) {
    mImpl->mDesign = design;
    ui::Control::Move(0, 0, design.Width, design.Height);
}

XPacerRampConfig::~XPacerRampConfig() = default;

XPacerAsyncConfig::XPacerAsyncConfig() : XPacerRampConfig({"fraPacerAsync", true, true, 9210, 4320}) {}

XPacerDemConfig::XPacerDemConfig() : XPacerRampConfig({"fraPacerDem", false, false, 9240, 4275}) {}

void XPacerRampConfig::CreateControls() {
    auto& m = *mImpl;
    auto& top = Controls();
    m.fraSettings = Place<ui::Frame>(top, m.mDesign.SettingsFrame, 0, 0, 6495, 3255);
    auto& settings = m.fraSettings->Controls();
    Place<ui::Label>(settings, "lblInputJacks", 240, 120, 1695, 255, kPacerJacksLabel);
    m.cboInputJacks = Place<ui::ComboBox>(settings, "cboInputJacks", 240, 350, 1215, 315);
    Place<ui::Label>(settings, "lblLoad", 240, 720, 1335, 255, kPacerLoadLabel);
    m.cboLoad = Place<ui::ComboBox>(settings, "cboLoad", 240, 950, 1215, 315);
    Place<ui::Label>(settings, "lblOhms", 1500, 990, 855, 255, "20210::Ohms");
    Place<ui::Label>(settings, "lblBrand", 240, 1320, 1575, 255, kPacerBrandLabel);
    m.cboBrand = Place<ui::ComboBox>(settings, "cboBrand", 240, 1530, 1575, 315);

    m.fraDutSettings = Place<ui::Frame>(settings, "fraDutSettings", 240, 2040, 2295, 1095);
    auto& dut = m.fraDutSettings->Controls();
    Place<ui::Label>(dut, "lblSettings", 120, 0, 1500, 195, "20108::DUT Settings");
    Place<ui::Label>(dut, "lblRate", 120, 360, 855, 255, "20086::Rate");
    m.txtRate = Place<ui::TextBox>(dut, "txtRate", 1080, 360, 615, 285);
    Place<ui::Label>(dut, "lblPPM", 1760, 375, 375, 255, "20205::PPM");
    Place<ui::Label>(dut, "lblAmplitude", 120, 720, 855, 255, "20096::Amplitude");
    m.txtAmplitude = Place<ui::TextBox>(dut, "txtAmplitude", 1080, 720, 615, 285);
    Place<ui::Label>(dut, "lblMilliAmp", 1760, 735, 375, 255, "20204::mA");
    for (const auto& box : {m.txtRate, m.txtAmplitude}) box->SetAlignment(ui::vbRightJustify);

    m.fraECGSimulation = Place<ui::Frame>(settings, "fraECGSimulation", 2640, 120, 3735, 3015);
    auto& ecg = m.fraECGSimulation->Controls();
    Place<ui::Label>(ecg, "lblECGSimulation", 120, 0, 1635, 195, "20114::ECG Simulation");
    Place<ui::Label>(ecg, "lblDuration", 270, 255, 1725, 255, "20115::Starting rate");
    m.txtStart = Place<ui::TextBox>(ecg, "txtStart", 2145, 225, 615, 285);
    Place<ui::Label>(ecg, "lblBPM1", 2820, 240, 615, 255, "20211::BPM");
    m.sldStart = PlaceSlider(ecg, "sldStart", 480, 10, 360, 10, 30);
    Place<ui::Label>(ecg, "Label1", 270, 975, 1725, 255, "20116::Ending rate");
    m.txtEnd = Place<ui::TextBox>(ecg, "txtEnd", 2145, 945, 615, 285);
    Place<ui::Label>(ecg, "lblBPM2", 2820, 960, 615, 255, "20211::BPM");
    m.sldEnd = PlaceSlider(ecg, "sldEnd", 1200, 10, 360, 10, 30);
    Place<ui::Label>(ecg, "Label2", 270, 1695, 1725, 255, "20117::Duration per step");
    m.txtDuration = Place<ui::TextBox>(ecg, "txtDuration", 2145, 1665, 615, 285);
    Place<ui::Label>(ecg, "lblSec", 2820, 1680, 615, 255, "20201::s");
    m.sldDuration = PlaceSlider(ecg, "sldDuration", 1920, 1, 60, 2, 1);
    Place<ui::Label>(ecg, "lblAutoInc", 240, 2400, 3375, 255, "20118::Auto increment/ decrement amount");
    m.txtAutoInc = Place<ui::TextBox>(ecg, "txtAutoInc", 240, 2640, 615, 285);
    Place<ui::Label>(ecg, "lblBPM0", 930, 2660, 615, 255, "20211::BPM");
    for (const auto& box : {m.txtStart, m.txtEnd, m.txtDuration, m.txtAutoInc}) box->SetAlignment(ui::vbCenter);

    m.fraTestGuideSettings = Place<ui::Frame>(top, "fraTestGuideSettings", 6600, 0, 2535, 3255);
    auto& guide = m.fraTestGuideSettings->Controls();
    auto title = Place<ui::Label>(guide, "lblTestGuideSettings", 120, 240, 1935, 285, "20080::Test Guide Settings:");
    title->SetFont(ui::Font{"Arial", 9.75f, true, false});
    title->SetForeColor(ui::vbHighlight);
    m.xtgTestGuideConfig = Place<tessig::XTestGuideSettings>(guide, "xtgTestGuideConfig", 120, 520, 2055, 735);
    m.xhtHelpText = Place<tessig::XHelpText>(
        top, "xhtHelpText", 0, 3345, m.mDesign.Width, 975,
        "20159::Select the input jacks and load to be used for the test. Specify the pacer rate and amplitude to be "
        "configured at the pacemaker. Also select the setup for the ECG simulation: If the Starting and the Ending "
        "rates are different, then the BPM will be incremented (or decremented) and run for additional iterations "
        "until the ending rate has been reached. The length of each iteration is determined by the 'Duration per "
        "step' entry.");

    com::IgnoreErrors([&] { tessig::Translator()->TranslateControls(kSection, Controls()); });
    m.mfLoading = true;
    FillPacerLists(*m.cboInputJacks, *m.cboBrand);
    m.mfLoading = false;
    // The three slider boxes only show their slider.
    for (const auto& box : {m.txtStart, m.txtEnd, m.txtDuration}) box->SetLocked(true);
    if (m.mDesign.SettingsFont)
        com::IgnoreErrors([&] { m.fraDutSettings->SetFont(ui::Font{"MS Sans Serif", 8.0f, false, false}); });

    std::weak_ptr<Impl> weak = mImpl;
    auto on = [weak](const std::shared_ptr<ui::Control>& control, std::initializer_list<const char*> names,
                     std::function<void(Impl&, com::VariantArray&)> handler) {
        std::vector<std::string> wanted(names.begin(), names.end());
        control->Events().Connect([weak, wanted, handler](const std::string& name, com::VariantArray& arguments) {
            if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) return;
            if (auto impl = weak.lock()) handler(*impl, arguments);
        });
    };
    on(m.cboInputJacks, {"Click"}, [](Impl& impl, com::VariantArray&) { impl.JacksChosen(); });
    on(m.cboLoad, {"Click"}, [](Impl& impl, com::VariantArray&) {
        impl.ListEdit([&](CConfigPacerRamp& c) { c.SetLoadFromEntry(impl.cboLoad->Text()); });
    });
    on(m.cboBrand, {"Click"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigPacerRamp& c) { c.SetBrand(impl.cboBrand->Text()); });
    });
    // A click into an editable box reads it again, as a change does.
    on(m.txtRate, {"Change", "Click"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigPacerRamp& c) { c.SetRate(static_cast<float>(com::Val(impl.txtRate->Text()))); });
    });
    on(m.txtAmplitude, {"Change", "Click"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigPacerRamp& c) { c.SetAmplitude(static_cast<float>(com::Val(impl.txtAmplitude->Text()))); });
    });
    on(m.txtAutoInc, {"Change", "Click"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigPacerRamp& c) { c.SetAutoIncDec(WholeOf(*impl.txtAutoInc)); });
    });
    on(m.txtStart, {"Change"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigPacerRamp& c) { c.SetStartRate(WholeOf(*impl.txtStart)); });
    });
    on(m.txtEnd, {"Change"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigPacerRamp& c) { c.SetEndRate(WholeOf(*impl.txtEnd)); });
    });
    on(m.txtDuration, {"Change"}, [](Impl& impl, com::VariantArray&) {
        impl.Edit([&](CConfigPacerRamp& c) { c.SetDurStep(WholeOf(*impl.txtDuration)); });
    });
    // Digits and backspace only: no sign, point or blank can be typed.
    for (const auto& box : {m.txtRate, m.txtAmplitude, m.txtAutoInc})
        on(box, {"KeyPress"}, [](Impl&, com::VariantArray& arguments) { KeepDigitKeysOnly(arguments); });
    // A slider moved by the operator shows its position in its box, whose handler writes it.
    std::pair<std::shared_ptr<ui::Slider>, std::shared_ptr<ui::TextBox>> mirrors[] = {
        {m.sldStart, m.txtStart}, {m.sldEnd, m.txtEnd}, {m.sldDuration, m.txtDuration}};
    for (const auto& [slider, box] : mirrors)
        on(slider, {"Scroll"},
           [weakSlider = std::weak_ptr<ui::Slider>(slider), weakBox = std::weak_ptr<ui::TextBox>(box)](
               Impl& impl, com::VariantArray&) {
               auto s = weakSlider.lock();
               auto b = weakBox.lock();
               if (impl.mfLoading || !s || !b) return;
               com::IgnoreErrors([&] { b->SetText(std::to_string(s->Position())); });
           });
    for (const auto& box : {m.txtRate, m.txtAmplitude, m.txtStart, m.txtEnd, m.txtDuration, m.txtAutoInc})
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

std::shared_ptr<tessig::ICallBack> XPacerRampConfig::CallBack() { return mImpl->mCallBack; }
void XPacerRampConfig::SetCallBack(const std::shared_ptr<tessig::ICallBack>& icbPipe) { mImpl->mCallBack = icbPipe; }
bool XPacerRampConfig::Locked() { return mImpl->mfLocked; }
std::shared_ptr<CConfigPacerRamp> XPacerRampConfig::Configuration() const { return mImpl->mConfig; }

void XPacerRampConfig::Initialize(const com::Variant& vInData) {
    EnsureCreated();
    auto& m = *mImpl;
    m.mfLoading = true;
    com::IgnoreErrors([&] { m.mConfig = vInData.As<CConfigPacerRamp>(); });
    if (auto config = m.mConfig) {
        // A stored value that a control cannot take (another language's name, a rate outside
        // the slider) skips that control only; the others are still shown.
        auto step = [](auto&& statement) { com::IgnoreErrors(statement); };
        auto slider = [&](ui::Slider& s, ui::TextBox& box, int32_t value) {
            step([&] { s.SetValue(com::Variant(value)); });
            step([&] { box.SetText(std::to_string(value)); });
        };
        auto dut = [&] {
            step([&] { m.txtRate->SetText(LocalNumberText(config->Rate())); });
            step([&] { m.txtAmplitude->SetText(LocalNumberText(config->Amplitude())); });
        };
        if (m.mDesign.RateFirst) dut();
        slider(*m.sldStart, *m.txtStart, config->StartRate());
        slider(*m.sldEnd, *m.txtEnd, config->EndRate());
        slider(*m.sldDuration, *m.txtDuration, config->DurStep());
        step([&] { m.txtAutoInc->SetText(std::to_string(config->AutoIncDec())); });
        step([&] { m.cboInputJacks->SetText(config->InputJacks()); });
        step([&] { m.cboLoad->SetText(config->LoadEntryText()); });
        step([&] { m.cboBrand->SetText(config->Brand()); });
        if (!m.mDesign.RateFirst) dut();
        step([&] { m.xtgTestGuideConfig->Initialize(config->TestGuideConfig()); });
    }
    m.mfLoading = false;
}

void XPacerRampConfig::SetLocked(bool fLock) {
    EnsureCreated();
    auto& m = *mImpl;
    if (fLock == m.mfLocked) return;
    m.mfLocked = fLock;
    for (const auto& control : std::initializer_list<std::shared_ptr<ui::Control>>{
             m.cboInputJacks, m.cboLoad, m.cboBrand, m.txtRate, m.txtAmplitude, m.sldStart, m.txtStart, m.sldEnd,
             m.txtEnd, m.sldDuration, m.txtDuration, m.txtAutoInc})
        com::IgnoreErrors([&] { control->SetEnabled(!fLock); });
    com::IgnoreErrors([&] { m.xtgTestGuideConfig->SetLocked(fLock); });
}

void XPacerRampConfig::Move(float left, float top, float width, float height) {
    ui::Control::Move(left, top, width, height);
    auto& m = *mImpl;
    if (!m.xhtHelpText) return;
    float h = std::max(height, kMinimumHeight);
    com::IgnoreErrors([&] { h = m.xhtHelpText->AdjustHeight(h); });
    h -= 120;
    com::IgnoreErrors([&] { m.fraSettings->Move(0, 0, 6500, h); });
    com::IgnoreErrors([&] { m.fraTestGuideSettings->Move(6620, 0, 2600, h); });
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XPacerAsyncConfig", vandrel::XPacerAsyncConfig)
TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XPacerDemConfig", vandrel::XPacerDemConfig)
