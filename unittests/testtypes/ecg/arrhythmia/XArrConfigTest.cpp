/*
 * Tests XArrConfig, the editor of an arrhythmia configuration. Open creates the editor, binds it
 * to the fixture's CConfigArr through Initialize and attaches a CCallBack that counts "Change"
 * notifications. The tests drive the group list, arrhythmia list, rate and poly controls, pulse
 * frames, amplitude list and duration controls. They then check what each writes into the
 * configuration, what it shows and how many notifications it raises. Checked reports which
 * arrhythmia entry is checked, so the tests can tell the single-check rule apart from no check or
 * several checks.
 */
#include "testtypes/ecg/arrhythmia/XArrConfig.h"

#include "host/CCallBack.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/ecg/arrhythmia/CConfigArr.h"
#include "testtypes/ecg/common/EcgFixture.h"
#include "testtypes/ecg/noise/CConfigNoise.h"

namespace vandrel {
namespace {

class XArrConfigTest : public testing::EcgFixture {
protected:
    // Passing false leaves the editor without a callback, so nothing it does is counted.
    void Open(bool withCallBack = true) {
        editor = std::make_shared<XArrConfig>();
        editor->EnsureCreated();
        editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(config)));
        if (withCallBack) editor->SetCallBack(callBack);
    }
    // Serializes the configuration, so a test can prove that opening the editor wrote nothing.
    std::string Stored() {
        auto document = NewDocument();
        return XmlOf(document, config->Save(document));
    }
    int Changes() const { return callBack->Count("Change"); }
    // Returns the index of the only checked entry, or -2 when none or several are checked. For
    // example, one check at index 4 gives 4, and two checks give -2.
    int32_t Checked() const {
        int32_t checked = -1, count = 0;
        for (int32_t i = 0; i < editor->ArrhythmiaList()->ListCount(); ++i)
            if (editor->ArrhythmiaList()->Selected(i)) checked = i, ++count;
        return count == 1 ? checked : -2;
    }
    std::shared_ptr<CConfigArr> config = std::make_shared<CConfigArr>();
    std::shared_ptr<XArrConfig> editor;
    std::shared_ptr<tessig::CCallBack> callBack = std::make_shared<tessig::CCallBack>();
};

TEST_F(XArrConfigTest, ANewConfigurationOpensAsItIsAndNothingIsWrittenOrNotified) {
    std::string before = Stored();
    editor = std::make_shared<XArrConfig>();
    editor->EnsureCreated();
    // Setting the callback before Initialize shows that binding a configuration raises no "Change"
    // even with a listener attached.
    editor->SetCallBack(callBack);  // a callback already set: Initialize still tells nothing
    editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(config)));
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Changes(), 0);
    EXPECT_EQ(editor->GroupList()->Text(), "Supraventricular");
    // The Supraventricular group lists its nine codes, 100 to 108, and code 100 is entry 0.
    EXPECT_EQ(editor->ArrhythmiaList()->ListCount(), 9);
    EXPECT_EQ(Checked(), 0);
    EXPECT_EQ(editor->ArrhythmiaList()->List(0), "AFib Coarse");
    EXPECT_EQ(editor->AmplitudeList()->Text(), "1.00");
    // The amplitude list offers 19 fixed values, with the default 1.00 shown.
    EXPECT_EQ(editor->AmplitudeList()->ListCount(), 19);
    EXPECT_EQ(editor->TimeBox()->Text(), "7");
    EXPECT_FALSE(editor->RateSlider()->Visible());
    EXPECT_FALSE(editor->PolyVTachList()->Visible());
    EXPECT_FALSE(editor->Atrial().Frame->Visible());
    EXPECT_FALSE(editor->Ventricular().Frame->Visible());
}

TEST_F(XArrConfigTest, ChoosingAGroupWritesItsFirstCode) {
    Open();
    // A group writes its first code: group 1 writes 110 and group 3 writes 140. Each choice raises
    // two notifications.
    for (auto [group, code] : {std::pair{1, 110}, std::pair{2, 120}, std::pair{3, 140}, std::pair{0, 100}}) {
        int before = Changes();
        editor->GroupList()->SetListIndex(group);
        EXPECT_EQ(config->ArrType(), code);
        EXPECT_EQ(Checked(), 0) << code;
        EXPECT_EQ(Changes() - before, 2) << code;
    }
    // Choosing the TV Paced group resets both polarities to positive, as the expectations below
    // show. Code 150 paces only the atrium, so only the atrial frame appears.
    config->SetAtrPolarity(false);
    config->SetVentPolarity(false);
    editor->GroupList()->SetListIndex(4);
    EXPECT_EQ(config->ArrType(), 150);
    EXPECT_TRUE(config->AtrPolarity());
    EXPECT_TRUE(config->VentPolarity());
    EXPECT_TRUE(editor->Atrial().Frame->Visible());
    EXPECT_TRUE(editor->Atrial().Positive->Chosen());
    EXPECT_FALSE(editor->Ventricular().Frame->Visible());
}

TEST_F(XArrConfigTest, CheckingAnArrhythmiaWritesItsCodeAndShowsItsSettings) {
    Open();
    editor->GroupList()->SetListIndex(2);
    int before = Changes();
    // In the Ventricular group, entry 10 is code 130, which shows the poly list with its default
    // 1. Entry 15 is code 135, which hides it.
    editor->ArrhythmiaList()->SetSelected(10, true);
    EXPECT_EQ(config->ArrType(), 130);
    EXPECT_EQ(Checked(), 10);
    EXPECT_EQ(Changes() - before, 2);
    EXPECT_TRUE(editor->PolyVTachList()->Visible());
    EXPECT_EQ(editor->PolyVTachList()->Text(), "1");
    editor->ArrhythmiaList()->SetSelected(15, true);
    EXPECT_EQ(config->ArrType(), 135);
    EXPECT_FALSE(editor->PolyVTachList()->Visible());
    // Clicking the checked entry leaves it checked.
    before = Changes();
    // Clearing the checked entry keeps it checked and the code unchanged, yet still raises two
    // notifications.
    editor->ArrhythmiaList()->SetSelected(15, false);
    EXPECT_EQ(Checked(), 15);
    EXPECT_EQ(config->ArrType(), 135);
    EXPECT_EQ(Changes() - before, 2);
}

// Mono VTach and Poly VTach show the rate and type the configuration holds, so the analyzer
// gets what the operator sees.
TEST_F(XArrConfigTest, TheRateAndTypeShownAreTheOnesHeld) {
    config->SetRate(200);
    config->SetPolyCode(4);
    Open();
    editor->GroupList()->SetListIndex(2);
    editor->ArrhythmiaList()->SetSelected(9, true);
    EXPECT_EQ(editor->RateBox()->Text(), "200");
    EXPECT_EQ(editor->RateSlider()->Position(), 200);
    EXPECT_EQ(config->GenerateCommand(0), "MONOVTACH=200");
    editor->ArrhythmiaList()->SetSelected(10, true);
    EXPECT_EQ(editor->PolyVTachList()->Text(), "4");
    EXPECT_EQ(config->GenerateCommand(0), "POLYVTACH=4");
}

TEST_F(XArrConfigTest, TheRateSliderStopsOnMultiplesOfFive) {
    config->SetArrType(129);
    Open();
    // The slider snaps to a multiple of five, 121 to 125 and 296 to 300. The box and the
    // configuration take the snapped rate, with at most one notification per slide.
    for (auto [position, rate] : {std::pair{121, 125}, std::pair{125, 125}, std::pair{296, 300}, std::pair{300, 300}}) {
        int before = Changes();
        editor->RateSlider()->Slide(position);
        EXPECT_EQ(editor->RateSlider()->Position(), rate);
        EXPECT_EQ(editor->RateBox()->Text(), std::to_string(rate));
        EXPECT_EQ(config->Rate(), rate);
        EXPECT_LE(Changes() - before, 1);
    }
}

// Code 154 is entry 4 of TV Paced (150 to 154). With both frames shown, the ventricular frame sits
// at left 5280. Opening raises no notification.
TEST_F(XArrConfigTest, StoredPacedCodesShowTheirPulseFrames) {
    config->SetArrType(154);
    config->SetVentPolarity(false);
    config->SetAtrWidth(0.5f);
    Open();
    EXPECT_EQ(editor->GroupList()->Text(), "TV Paced");
    EXPECT_EQ(Checked(), 4);
    EXPECT_TRUE(editor->Atrial().Frame->Visible());
    EXPECT_TRUE(editor->Ventricular().Frame->Visible());
    EXPECT_EQ(editor->Ventricular().Frame->Left(), 5280);
    EXPECT_EQ(editor->Atrial().Width->Text(), "0.5");
    EXPECT_TRUE(editor->Ventricular().Negative->Chosen());
    EXPECT_EQ(Changes(), 0);
    // Code 151 shows only the ventricular frame, moved to left 2640. Its amplitude box and
    // polarity buttons write straight into the configuration.
    config->SetArrType(151);
    Open();
    EXPECT_FALSE(editor->Atrial().Frame->Visible());
    EXPECT_TRUE(editor->Ventricular().Frame->Visible());
    EXPECT_EQ(editor->Ventricular().Frame->Left(), 2640);
    editor->Ventricular().Amplitude->SetText("50");
    EXPECT_FLOAT_EQ(config->VentAmplitude(), 50);
    editor->Ventricular().Positive->Click();
    EXPECT_TRUE(config->VentPolarity());
}

TEST_F(XArrConfigTest, AStoredCodeOutsideTheTableStillOpens) {
    config->SetArrType(109);
    config->SetECGAmplitude(0.7f);  // no entry of the list
    Open();
    EXPECT_EQ(editor->GroupList()->Text(), "Supraventricular");
    EXPECT_EQ(config->ArrType(), 109);
    editor->AmplitudeList()->SetText("2.50");
    EXPECT_FLOAT_EQ(config->ECGAmplitude(), 2.5f);
    EXPECT_EQ(Changes(), 1);
}

// A duration of 0 opens with Indefinite checked and the time box and slider disabled, the box
// greyed to the button colour. Nothing is written or notified.
TEST_F(XArrConfigTest, TheDurationGroup) {
    config->SetDuration(0);
    Open();
    EXPECT_EQ(editor->IndefiniteCheck()->Checked(), ui::vbChecked);
    EXPECT_FALSE(editor->TimeBox()->Enabled());
    EXPECT_FALSE(editor->TimeSlider()->Enabled());
    EXPECT_EQ(editor->TimeBox()->BackColor(), ui::vbButtonFace);
    EXPECT_EQ(config->Duration(), 0);
    EXPECT_EQ(Changes(), 0);

    config->SetDuration(90);
    Open();
    EXPECT_EQ(editor->TimeBox()->Text(), "90");
    // The box shows the held 90 while the slider position is 60.
    EXPECT_EQ(editor->TimeSlider()->Position(), 60);
    EXPECT_EQ(editor->IndefiniteCheck()->Checked(), ui::vbUnchecked);
    editor->TimeSlider()->Slide(12);
    EXPECT_EQ(editor->TimeBox()->Text(), "12");
    EXPECT_EQ(config->Duration(), 12);
    EXPECT_EQ(Changes(), 1);
    // Checking Indefinite writes 0, and clearing it restores the last duration of 12. Neither
    // click adds a notification.
    editor->IndefiniteCheck()->Click();
    EXPECT_EQ(config->Duration(), 0);
    editor->IndefiniteCheck()->Click();
    EXPECT_EQ(config->Duration(), 12);
    EXPECT_EQ(Changes(), 1);  // the check writes without a "Change"
}

// Locking disables all 17 inputs listed, including both pulse frames' controls. The frames stay
// visible, and unlocking makes the time box enabled and editable again.
TEST_F(XArrConfigTest, LockedDisablesEveryInput) {
    config->SetArrType(154);
    Open();
    editor->SetLocked(true);
    EXPECT_TRUE(editor->Locked());
    for (const auto& control : std::initializer_list<std::shared_ptr<ui::Control>>{
             editor->GroupList(), editor->ArrhythmiaList(), editor->AmplitudeList(), editor->RateSlider(),
             editor->RateBox(), editor->PolyVTachList(), editor->Atrial().Width, editor->Atrial().Amplitude,
             editor->Atrial().Positive, editor->Atrial().Negative, editor->Ventricular().Width,
             editor->Ventricular().Amplitude, editor->Ventricular().Positive, editor->Ventricular().Negative,
             editor->TimeBox(), editor->TimeSlider(), editor->IndefiniteCheck()})
        EXPECT_FALSE(control->Enabled()) << control->Name();
    EXPECT_TRUE(editor->Atrial().Frame->Visible());
    editor->SetLocked(false);
    EXPECT_TRUE(editor->TimeBox()->Enabled());
    EXPECT_FALSE(editor->TimeBox()->Locked());  // editable once unlocked
}

TEST_F(XArrConfigTest, AnotherConfigurationIsRefusedAndTheEditorStaysUsable) {
    Open();
    auto noise = std::make_shared<CConfigNoise>();
    // A noise configuration passed to Initialize is ignored. The editor keeps writing to the
    // arrhythmia configuration it was opened with.
    editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(noise)));  // not its kind: ignored
    editor->GroupList()->SetListIndex(3);
    EXPECT_EQ(config->ArrType(), 140);
}

}  // namespace
}  // namespace vandrel

#include "guide/FDialogWrapper.h"
#include "platform/ui/ControlExtender.h"

namespace vandrel {
namespace {

// The configurations' dialogs host their editors, shown with the configuration itself.
TEST_F(XArrConfigTest, TheConfigurationsDialogsHostTheirEditors) {
    // The configuration's dialog builds its editor through CreateSetupCtrl, and the editor opens
    // on the code held, 144 in Conduction. The noise dialog's setup control carries the name
    // "isc".
    config->SetArrType(144);
    auto dialog = std::dynamic_pointer_cast<FDialogWrapper>(config->CreateDialog());
    ASSERT_TRUE(dialog);
    auto hosted = std::dynamic_pointer_cast<XArrConfig>(dialog->CreateSetupCtrl("")->Control());
    ASSERT_TRUE(hosted);
    EXPECT_EQ(hosted->GroupList()->Text(), "Conduction");
    auto noise = std::make_shared<CConfigNoise>();
    auto noiseDialog = std::dynamic_pointer_cast<FDialogWrapper>(noise->CreateDialog());
    ASSERT_TRUE(noiseDialog);
    EXPECT_EQ(noiseDialog->CreateSetupCtrl("")->Control()->Name(), "isc");
}

}  // namespace
}  // namespace vandrel
