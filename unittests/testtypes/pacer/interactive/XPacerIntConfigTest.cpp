/*
 * Drives the XPacerIntConfig editor through its named controls to check how it shows a
 * CConfigPacerInt and writes edits back to it. Each test opens the editor over the fixture's
 * config, works a control by name, then reads the config and callBack->events, the notices sent to
 * the host. Opening only shows values and adds no event, while each edit made here adds one.
 */
#include "testtypes/pacer/interactive/XPacerIntConfig.h"

#include "guide/XTestGuideSettings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/pacer/PacerEditorFixture.h"
#include "testtypes/pacer/interactive/CConfigPacerInt.h"

namespace vandrel {
namespace {

class XPacerIntConfigTest : public testing::PacerEditorFixture<XPacerIntConfig, CConfigPacerInt> {
protected:
    // The rate counts as shown only when both its text box and its slider are visible.
    bool RateShown() { return Get<ui::TextBox>("txtRate")->Visible() && Get<ui::Slider>("sldRate")->Visible(); }
};

TEST_F(XPacerIntConfigTest, DefaultsAreShownWithoutWritingOrNotifying) {
    Open();
    EXPECT_EQ(Get<ui::ComboBox>("cboArrType")->Text(), "Demand");
    EXPECT_EQ(Get<ui::ComboBox>("cboECGAmplitude")->Text(), "1.00");
    EXPECT_EQ(Get<ui::ComboBox>("cboECGAmplitude")->ListCount(), 19);
    EXPECT_EQ(Get<ui::Slider>("sldDuration")->Position(), 7);
    EXPECT_EQ(Get<ui::TextBox>("txtDuration")->Text(), "7");
    EXPECT_EQ(Get<ui::CheckBox>("chkIndefinite")->Checked(), ui::vbUnchecked);
    // The slider counts tens, so the default threshold of 10 sits at position 1 while the box
    // shows the value itself.
    EXPECT_EQ(Get<ui::Slider>("sldThreshold")->Position(), 1);
    EXPECT_EQ(Get<ui::TextBox>("txtThreshold")->Text(), "10");
    EXPECT_EQ(Get<ui::TextBox>("txtRate")->Text(), "30");
    EXPECT_TRUE(RateShown());
    EXPECT_TRUE(callBack->events.empty());
}

// A non-Demand wave hides the rate's label, box and slider and writes the wave with one event;
// choosing Demand shows them again.
TEST_F(XPacerIntConfigTest, WavesOtherThanDemandHideTheRate) {
    Open();
    Choose(Get<ui::ComboBox>("cboArrType"), "Non-Capture");
    EXPECT_FALSE(RateShown());
    EXPECT_FALSE(Get<ui::Label>("lblRate")->Visible());
    EXPECT_EQ(config->ArrType(), "Non-Capture");
    EXPECT_EQ(callBack->events.size(), 1u);
    Choose(Get<ui::ComboBox>("cboArrType"), "Demand");
    EXPECT_TRUE(RateShown());
}

// The Indefinite check is an edit like every other: the host is told, so the change is kept.
TEST_F(XPacerIntConfigTest, IndefiniteSetsNoTimeAndTellsTheHost) {
    Open();
    ui::Operator::Click(Get<ui::CheckBox>("chkIndefinite"));
    // Operator::Click acts as a user would, so pending events are run before the config is read.
    ui::DoEvents();
    EXPECT_EQ(config->Duration(), 0);
    EXPECT_EQ(callBack->events.size(), 1u);
    EXPECT_FALSE(Get<ui::Slider>("sldDuration")->Enabled());
    EXPECT_EQ(Get<ui::TextBox>("txtDuration")->Text(), "7");
}

// A stored 0 opens with Indefinite checked and sends no event. Clearing the check takes 1 from the
// slider rather than the default 7, and tells the host.
TEST_F(XPacerIntConfigTest, StoredNoTimeShowsIndefiniteAndClearingItTakesTheSlider) {
    config->SetDuration(0);
    Open();
    EXPECT_EQ(Get<ui::CheckBox>("chkIndefinite")->Checked(), ui::vbChecked);
    EXPECT_EQ(Get<ui::TextBox>("txtDuration")->Text(), "0");
    EXPECT_FALSE(Get<ui::TextBox>("txtDuration")->Enabled());
    EXPECT_TRUE(callBack->events.empty());
    Get<ui::CheckBox>("chkIndefinite")->Click();
    EXPECT_EQ(config->Duration(), 1);
    EXPECT_EQ(Get<ui::TextBox>("txtDuration")->Text(), "1");
    EXPECT_EQ(callBack->events.size(), 1u);
}

// A stored 15 puts the slider at 2, but the box and config keep 15 until the user slides. Sliding
// to position 3 then writes 30 to the box, the slider text and the config.
TEST_F(XPacerIntConfigTest, ThresholdSliderCountsTensAndAStoredValueStays) {
    config->SetThreshold(15);
    Open();
    EXPECT_EQ(Get<ui::Slider>("sldThreshold")->Position(), 2);
    EXPECT_EQ(Get<ui::TextBox>("txtThreshold")->Text(), "15");
    EXPECT_EQ(config->Threshold(), 15);
    ui::Operator::Slide(Get<ui::Slider>("sldThreshold"), 3);
    ui::DoEvents();
    EXPECT_EQ(Get<ui::TextBox>("txtThreshold")->Text(), "30");
    EXPECT_EQ(Get<ui::Slider>("sldThreshold")->Text(), "30");
    EXPECT_EQ(config->Threshold(), 30);
    EXPECT_EQ(callBack->events.size(), 1u);
}

// A wave or amplitude missing from the lists leaves its combo at index -1 and the config
// untouched, and the rate stays visible for the unknown wave. Picking 2.50 afterwards still writes
// 2.5.
TEST_F(XPacerIntConfigTest, UnknownWaveAndAmplitudeSelectNothing) {
    config->SetArrType("Bedarf");
    config->SetAmplitude(0.7f);
    Open();
    EXPECT_EQ(Get<ui::ComboBox>("cboArrType")->ListIndex(), -1);
    EXPECT_EQ(Get<ui::ComboBox>("cboECGAmplitude")->ListIndex(), -1);
    EXPECT_TRUE(RateShown());
    EXPECT_FLOAT_EQ(config->Amplitude(), 0.7f);
    Choose(Get<ui::ComboBox>("cboECGAmplitude"), "2.50");
    EXPECT_FLOAT_EQ(config->Amplitude(), 2.5f);
}

// All nine inputs and the test-guide settings follow the lock both ways. A LockOrderSpy on a fresh
// editor then records the order in which the lock is applied.
TEST_F(XPacerIntConfigTest, LockedDisablesEveryInput) {
    Open();
    editor->SetLocked(true);
    for (const char* name : {"cboArrType", "sldDuration", "txtDuration", "sldRate", "txtRate", "sldThreshold",
                             "txtThreshold", "chkIndefinite", "cboECGAmplitude"})
        EXPECT_FALSE(Get<ui::Control>(name)->Enabled()) << name;
    EXPECT_TRUE(Get<XTestGuideSettings>("xtgTestGuideConfig")->Locked());
    editor->SetLocked(false);
    EXPECT_TRUE(Get<ui::Control>("txtDuration")->Enabled());

    // The test-guide settings take the lock first, then the inputs in the form's order.
    auto spy = std::make_shared<testing::LockOrderSpy<XPacerIntConfig>>();
    spy->EnsureCreated();
    spy->SetLocked(true);
    EXPECT_TRUE(spy->guideFirst);
    EXPECT_EQ(spy->inputs, (std::vector<std::string>{"cboArrType", "sldDuration", "txtDuration", "sldRate", "txtRate",
                                                     "sldThreshold", "txtThreshold", "chkIndefinite",
                                                     "cboECGAmplitude"}));
}

}  // namespace
}  // namespace vandrel
