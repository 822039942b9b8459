/*
 * Builds and runs the arrhythmia configuration editor. CreateOwnControls places the group combo,
 * the check list, the amplitude list, the duration group, the rate slider and box, the Poly VTach
 * list and two pulse frames, fills the lists, hides the optional controls, then wires each control
 * to a setter of the configuration. ShowSettings selects the stored code's group with
 * mfKeepArrType set, so GroupChosen refills the check list and checks the stored code rather than
 * the group's first. Checking an entry runs ArrhythmiaChecked, which shows the controls its code
 * takes and writes the code. mfChecking keeps the list's own re-marking from re-entering that
 * handler.
 */
#include "testtypes/ecg/arrhythmia/XArrConfig.h"

#include <algorithm>

#include "model/ValueFormat.h"
#include "testtypes/frame/PlugInTexts.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/ecg/arrhythmia/ArrhythmiaCodes.h"
#include "testtypes/ecg/arrhythmia/CConfigArr.h"

namespace vandrel {
namespace {

// Codes of the two arrhythmias with extra controls: 129 shows the rate, 130 the Poly VTach type.
constexpr int32_t kMonoVTach = 129;
constexpr int32_t kPolyVTach = 130;
// The rate range in BPM; the slider is limited to it, and RateSlid never goes above 300.
constexpr int32_t kRateMin = 120;
constexpr int32_t kRateMax = 300;

// The group's position in the group list of a code; -1 when its second digit names none.
int32_t GroupPosition(int32_t code) {
    const ArrhythmiaGroup* group = GroupOfCode(code);
    // The index is the pointer's distance from the table's start: a pointer to the table's third
    // group gives 2.
    return group ? static_cast<int32_t>(group - ArrhythmiaGroups().data()) : -1;
}

}  // namespace

XArrConfig::XArrConfig()
    : XConfigEditorOf({.ContentName = "fraArrhythmia",
                       .ContentWidth = 8000,
                       .DesignWidth = 11490,
                       .DesignHeight = 4560,
                       .HelpTextId = "20152::Select ECG settings and duration for the arrhythmia wave test."}) {}

// Any chamber other than "Atr" is named Ventricular in the frame, caption and picture names, while
// the inner control names join the chamber as given: "Atr" gives cboAtrWidth, "Vent" gives
// cboVentWidth.
XArrConfig::PulseControls XArrConfig::CreatePulse(ui::ControlCollection& content, const char* chamber, float left) {
    std::string c = chamber;
    PulseControls pulse;
    // Only the frame's left differs between the chambers; its top and size are fixed.
    pulse.Frame = Place<ui::Frame>(content, ("fra" + std::string(c == "Atr" ? "Atrial" : "Ventricular")).c_str(),
                                          left, 1320, 2535, 1780);
    auto& frame = pulse.Frame->Controls();
    Place<ui::Label>(frame, ("lbl" + std::string(c == "Atr" ? "Atrial" : "Ventricular")).c_str(), 120, 0, 1215,
                            255, c == "Atr" ? "20093::Atrial" : "20094::Ventricular");
    auto picture = Place<ui::PictureBox>(frame, ("pic" + std::string(c == "Atr" ? "Atrial" : "Ventricular")).c_str(),
                                                120, 240, 2295, 1455);
    picture->SetBorderStyle(0);
    auto& box = picture->Controls();
    Place<ui::Label>(box, ("lbl" + c + "Width").c_str(), -240, 0, 975, 255, "20095::Width");
    pulse.Width = Place<ui::ComboBox>(box, ("cbo" + c + "Width").c_str(), 840, 0, 855, 315);
    Place<ui::Label>(box, ("lbl" + c + "MilliSec").c_str(), 1800, 0, 495, 255, "20202::ms");
    Place<ui::Label>(box, ("lbl" + c + "Amp").c_str(), -240, 480, 975, 255, "20096::Amplitude");
    pulse.Amplitude = Place<ui::ComboBox>(box, ("cbo" + c + "Amplitude").c_str(), 840, 480, 855, 315);
    Place<ui::Label>(box, ("lbl" + c + "MilliVolts").c_str(), 1800, 480, 495, 255, "20203::mV");
    Place<ui::Label>(box, ("lbl" + c + "Pol").c_str(), -240, 915, 975, 255, "20097::Polarity");
    pulse.Positive = Place<ui::OptionButton>(box, ("opt" + c + "Positive").c_str(), 840, 915, 1455, 255,
                                                    "20098::Positive");
    pulse.Negative = Place<ui::OptionButton>(box, ("opt" + c + "Negative").c_str(), 840, 1200, 1575, 255,
                                                    "20099::Negative");
    return pulse;
}

void XArrConfig::CreateOwnControls(ui::ControlCollection& content) {
    Place<ui::Label>(content, "lblArrhythmia", 225, 240, 1575, 255, "20091::Arrhythmia");
    cboArrhythmia = Place<ui::ComboBox>(content, "cboArrhythmia", 225, 600, 2055, 315);
    Place<ui::Label>(content, "lblArrType", 225, 1080, 2055, 255, "20092::Arrhythmia Type");
    lstArrType = Place<ui::ListBox>(content, "lstArrType", 225, 1680, 2055, 1185);
    // Check-box style gives each entry a check, which ArrhythmiaChecked keeps to one.
    lstArrType->SetStyle(ui::vbListBoxCheckbox);
    Place<ui::Label>(content, "lblECGAmp", 2640, 240, 1815, 255, "20082::ECG Amplitude");
    cboECGAmp = Place<ui::ComboBox>(content, "cboECGAmp", 2640, 600, 1215, 315);
    Place<ui::Label>(content, "lblMillVolt", 3900, 630, 495, 255, "20203::mV");
    // The duration group sits right of the amplitude list and includes the Indefinite check.
    CreateDurationGroup(content, 4440, 240, true);
    // The rate controls and the Poly VTach controls share the same place; ShowOptionalControls
    // makes at most one set visible, chosen by the code.
    lblRate = Place<ui::Label>(content, "lblRate", 2640, 1440, 975, 255, "20086::Rate:");
    txtRate = Place<ui::TextBox>(content, "txtRate", 4080, 1440, 615, 285);
    txtRate->SetAlignment(ui::vbCenter);
    txtRate->SetLocked(true);  // the slider sets it
    lblBPM = Place<ui::Label>(content, "lblBPM", 4920, 1440, 495, 255, "20211::BPM");
    sldRate = Place<ui::Slider>(content, "sldRate", 2520, 1800, 3420, 510);
    // Max is set before Min, then the value starts at the low end, 120.
    sldRate->SetMax(kRateMax);
    sldRate->SetMin(kRateMin);
    sldRate->SetTickFrequency(5);
    sldRate->SetValue(com::Variant(kRateMin));
    lblPolyVtach = Place<ui::Label>(content, "lblPolyVtach", 2640, 1440, 2055, 255, "20085::Poly VTach Type:");
    cboPolyVtach = Place<ui::ComboBox>(content, "cboPolyVtach", 2640, 1800, 1335, 315);
    // The Poly VTach types are the numbers 1 to 5.
    for (int type = 1; type <= 5; ++type) cboPolyVtach->AddItem(std::to_string(type));
    mAtrial = CreatePulse(content, "Atr", 2640);
    // The ventricular frame starts at 5280; ShowOptionalControls moves it to 2640 when it is shown
    // alone.
    mVentricular = CreatePulse(content, "Vent", 5280);
    AddAmplitudeList(cboECGAmp, [this](float amplitude) { Configuration()->SetECGAmplitude(amplitude); });
    FillLists();
    // HideOptionalControls runs after the fill, and it also clears the Poly VTach selection.
    HideOptionalControls();

    On(cboArrhythmia, {"Click"}, [this](com::VariantArray&) { GroupChosen(); });
    On(lstArrType, {"ItemCheck"}, [this](com::VariantArray& arguments) {
        // An ItemCheck without arguments passes -1, which ArrhythmiaChecked ignores.
        ArrhythmiaChecked(arguments.empty() ? -1 : arguments[0].ToLong());
    });
    // The shared reader for the four pulse lists: text that does not read as a local number writes
    // nothing.
    auto number = [](const std::shared_ptr<ui::ComboBox>& list, auto write) {
        double value;
        if (ReadLocalNumber(list->Text(), value)) write(static_cast<float>(value));
    };
    On(mAtrial.Width, {"Click"}, [this, number](com::VariantArray&) {
        Edit([&] { number(mAtrial.Width, [&](float v) { Configuration()->SetAtrWidth(v); }); });
    });
    On(mAtrial.Amplitude, {"Click"}, [this, number](com::VariantArray&) {
        Edit([&] { number(mAtrial.Amplitude, [&](float v) { Configuration()->SetAtrAmplitude(v); }); });
    });
    On(mVentricular.Width, {"Click"}, [this, number](com::VariantArray&) {
        Edit([&] { number(mVentricular.Width, [&](float v) { Configuration()->SetVentWidth(v); }); });
    });
    On(mVentricular.Amplitude, {"Click"}, [this, number](com::VariantArray&) {
        Edit([&] { number(mVentricular.Amplitude, [&](float v) { Configuration()->SetVentAmplitude(v); }); });
    });
    // Only the chosen option writes, so a click that leaves it unchosen changes nothing.
    On(mAtrial.Positive, {"Click"}, [this](com::VariantArray&) {
        if (mAtrial.Positive->Chosen()) Edit([this] { Configuration()->SetAtrPolarity(true); });
    });
    On(mAtrial.Negative, {"Click"}, [this](com::VariantArray&) {
        if (mAtrial.Negative->Chosen()) Edit([this] { Configuration()->SetAtrPolarity(false); });
    });
    On(mVentricular.Positive, {"Click"}, [this](com::VariantArray&) {
        if (mVentricular.Positive->Chosen()) Edit([this] { Configuration()->SetVentPolarity(true); });
    });
    On(mVentricular.Negative, {"Click"}, [this](com::VariantArray&) {
        if (mVentricular.Negative->Chosen()) Edit([this] { Configuration()->SetVentPolarity(false); });
    });
    On(cboPolyVtach, {"Click"}, [this](com::VariantArray&) {
        // A cleared list, index -1, writes nothing; otherwise the text is read as a whole number.
        if (cboPolyVtach->ListIndex() >= 0)
            Edit([this] { Configuration()->SetPolyCode(BoxNumber(cboPolyVtach->Text())); });
    });
    On(sldRate, {"Scroll"}, [this](com::VariantArray&) { RateSlid(); });
    // The box's Change writes the rate, and RateSlid sets the box, so slider moves reach the
    // configuration through this handler.
    OnNumberEdit(txtRate, {"Change"}, "Rate", [this](double rate) { Configuration()->SetRate(static_cast<int32_t>(rate)); });
}

void XArrConfig::FillLists() {
    // The previous loading flag is kept and restored after the fill, so a fill inside an outer
    // load leaves that load's flag set.
    bool loading = SetLoading(true);
    // The groups are added in table order, so a combo index is a position in ArrhythmiaGroups, as
    // GroupPosition and GroupChosen take it.
    for (const auto& group : ArrhythmiaGroups()) cboArrhythmia->AddItem(TranslateText(group.TextId));
    for (const auto* pulse : {&mAtrial, &mVentricular}) {
        // Widths run from 0.1 to 2.0 ms; index 3 preselects 1.0.
        for (double width : {0.1, 0.2, 0.5, 1.0, 2.0}) pulse->Width->AddItem(FormatLocal(width, "0.0"));
        pulse->Width->SetListIndex(3);
        // The amplitudes are 0, 2 … 20 (eleven items), then 50 to 700; index 5 preselects 10.
        for (int amplitude = 0; amplitude <= 20; amplitude += 2) pulse->Amplitude->AddItem(std::to_string(amplitude));
        for (int amplitude : {50, 100, 200, 500, 700}) pulse->Amplitude->AddItem(std::to_string(amplitude));
        pulse->Amplitude->SetListIndex(5);
    }
    SetLoading(loading);
}

int32_t XArrConfig::GroupIndex() const { return cboArrhythmia->ListIndex(); }

// The operator chose a group (or Initialize chose the stored code's): the list shows its
// arrhythmias and one of them is checked, the stored one or the group's first.
void XArrConfig::GroupChosen() {
    int32_t group = GroupIndex();
    // With no group chosen, or an index past the table, the list is left as it is.
    if (group < 0 || group >= static_cast<int32_t>(ArrhythmiaGroups().size())) return;
    HideOptionalControls();
    // Raising mfChecking while the list refills stops any ItemCheck the refill raises from writing
    // a code; the earlier value is restored afterward.
    bool wasChecking = mfChecking;
    mfChecking = true;
    const auto& g = ArrhythmiaGroups()[group];
    lstArrType->Clear();
    // Entry i stands for code FirstCode + i, as ArrhythmiaChecked computes it.
    for (const auto& arrhythmia : Arrhythmias())
        if (arrhythmia.Code >= g.FirstCode && arrhythmia.Code <= g.LastCode)
            lstArrType->AddItem(TranslateText(arrhythmia.ShortName));
    mfChecking = wasChecking;
    int32_t code = g.FirstCode;
    // The flag is cleared at once, so a later operator choice of a group checks that group's first
    // code.
    if (mfKeepArrType) {
        mfKeepArrType = false;
        if (Configuration()) code = Configuration()->ArrType();
    } else if (Configuration() && !Loading() && g.FirstCode == 150) {
        // The paced rhythms start with positive pulses, as the options show them.
        Configuration()->SetAtrPolarity(true);
        Configuration()->SetVentPolarity(true);
    }
    // A group starting at 150 with stored code 152 gives item 2.
    int32_t item = code - g.FirstCode;
    if (item < 0 || item >= lstArrType->ListCount()) return;  // a stored code outside the group's list
    // Checking the entry runs the check handler, which writes the code.
    if (lstArrType->Selected(item)) ArrhythmiaChecked(item);
    else lstArrType->SetSelected(item, true);
}

// Exactly one entry stays checked; the code of the checked one is written (and the host hears
// "Change" twice, once for the shown controls and once for the code).
void XArrConfig::ArrhythmiaChecked(int32_t item) {
    // mfChecking drops the ItemCheck events that the re-marking loop below and GroupChosen's
    // refill raise.
    if (mfChecking || item < 0) return;
    int32_t group = GroupIndex();
    if (group < 0) return;
    mfChecking = true;
    // For example, a group whose first code is 150 and item 2 give code 152.
    int32_t code = ArrhythmiaGroups()[group].FirstCode + item;
    // Hiding first removes the previous code's controls before the ones this code takes are shown.
    HideOptionalControls();
    ShowOptionalControls(code);
    for (int32_t i = 0; i < lstArrType->ListCount(); ++i) lstArrType->SetSelected(i, i == item);
    mfChecking = false;
    // While loading, the controls follow the code, but nothing is written and no Change is sent.
    if (Loading()) return;
    Notify();
    if (Configuration()) Configuration()->SetArrType(code);
    Notify();
}

void XArrConfig::HideOptionalControls() {
    for (const auto& control : std::initializer_list<std::shared_ptr<ui::Control>>{
             lblRate, lblBPM, txtRate, sldRate, lblPolyVtach, cboPolyVtach, mAtrial.Frame, mVentricular.Frame})
        control->SetVisible(false);
    // The selection is cleared with the loading flag set, and the earlier flag is restored after.
    bool loading = SetLoading(true);
    cboPolyVtach->SetListIndex(-1);
    SetLoading(loading);
}

void XArrConfig::ShowPulse(const PulseControls& pulse, float width, float amplitude, bool positive) {
    // The width is shown with one decimal in the local format, the amplitude in FormatNumber's
    // default form.
    ShowStored([&] { pulse.Width->SetText(FormatLocal(width, "0.0")); });
    ShowStored([&] { pulse.Amplitude->SetText(FormatNumber(amplitude, "")); });
    (positive ? pulse.Positive : pulse.Negative)->SetValue(com::Variant(true));
}

void XArrConfig::ShowOptionalControls(int32_t code) {
    const Arrhythmia* arrhythmia = FindArrhythmia(code);
    // With an unknown code or no configuration, everything stays hidden.
    if (!arrhythmia || !Configuration()) return;
    bool loading = SetLoading(true);  // showing the held values writes nothing back
    if (code == kMonoVTach) {
        for (const auto& control :
             std::initializer_list<std::shared_ptr<ui::Control>>{lblRate, lblBPM, txtRate, sldRate})
            control->SetVisible(true);
        // The slider is clamped into 120–300, while the box shows the stored rate itself: a stored
        // 100 shows 100 beside a slider at 120.
        sldRate->SetValue(com::Variant(std::clamp(Configuration()->Rate(), kRateMin, kRateMax)));
        txtRate->SetText(std::to_string(Configuration()->Rate()));
    } else if (code == kPolyVTach) {
        lblPolyVtach->SetVisible(true);
        cboPolyVtach->SetVisible(true);
        ShowStored([&] { cboPolyVtach->SetText(std::to_string(Configuration()->PolyCode())); });
    }
    // AtrioVentricular pacing shows both frames.
    bool atrial = arrhythmia->Pacing == ArrPacing::Atrial || arrhythmia->Pacing == ArrPacing::AtrioVentricular;
    bool ventricular =
        arrhythmia->Pacing == ArrPacing::Ventricular || arrhythmia->Pacing == ArrPacing::AtrioVentricular;
    if (atrial) {
        mAtrial.Frame->SetVisible(true);
        ShowPulse(mAtrial, Configuration()->AtrWidth(), Configuration()->AtrAmplitude(),
                  Configuration()->AtrPolarity());
    }
    if (ventricular) {
        // Alone it takes the atrial frame's place; beside the atrial frame it stands right of it.
        mVentricular.Frame->SetLeft(atrial ? 5280 : 2640);
        mVentricular.Frame->SetVisible(true);
        ShowPulse(mVentricular, Configuration()->VentWidth(), Configuration()->VentAmplitude(),
                  Configuration()->VentPolarity());
    }
    SetLoading(loading);
}

// The slider stops on multiples of 5: a move ends on the next one at or above its position.
void XArrConfig::RateSlid() {
    // Adding 4 before the integer division rounds up: 123 gives 125, and 125 stays 125; the min
    // keeps the result at 300 or below.
    int32_t rate = std::min(kRateMax, (sldRate->Position() + 4) / 5 * 5);
    bool loading = SetLoading(true);
    // The slider is moved to the snapped value with the loading flag set, and the flag is restored
    // after.
    sldRate->SetValue(com::Variant(rate));
    SetLoading(loading);
    txtRate->SetText(std::to_string(rate));  // its handler writes the rate, with one "Change"
}

void XArrConfig::ShowSettings() {
    // Everything starts hidden; ShowOptionalControls later shows what the stored code takes.
    HideOptionalControls();
    ShowStored([&] { ShowAmplitude(*cboECGAmp, Configuration()->ECGAmplitude()); });
    int32_t group = GroupPosition(Configuration()->ArrType());
    if (group < 0) return;  // no group: nothing chosen
    mfKeepArrType = true;
    // Choosing the group that is already selected would not change the combo, so GroupChosen is
    // called directly; otherwise setting a new ListIndex is left to run it through the Click
    // handler.
    if (cboArrhythmia->ListIndex() == group) GroupChosen();
    else cboArrhythmia->SetListIndex(group);
    // This is cleared again for the case where GroupChosen returned before it reached the flag.
    mfKeepArrType = false;
}

std::vector<std::shared_ptr<ui::Control>> XArrConfig::OwnInputs() {
    // This editor's own inputs, which the base class's Inputs appends after the duration controls.
    return {lstArrType,         cboArrhythmia,      cboECGAmp,         sldRate,
            txtRate,            cboPolyVtach,       mAtrial.Width,     mAtrial.Amplitude,
            mAtrial.Positive,   mAtrial.Negative,   mVentricular.Width, mVentricular.Amplitude,
            mVentricular.Positive, mVentricular.Negative};
}

void XArrConfig::Move(float left, float top, float width, float height) {
    XEcgConfigFrame::Move(left, top, width, height);
    // The check list runs from 1450 down to 50 above the content frame's bottom; a frame shorter
    // than 1500 gives it height 0.
    if (auto frame = ContentFrame())
        lstArrType->Move(220, 1450, 2100, std::max(0.0f, frame->Height() - 1500));
}

}  // namespace vandrel

// Registers the editor under the prog-id that CConfigEcgFrame builds from "XArrConfig".
TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XArrConfig", vandrel::XArrConfig)
