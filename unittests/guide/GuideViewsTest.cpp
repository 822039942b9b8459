// The discharge-curve view, the instruction pop-up and the step-information panel.
#include <gtest/gtest.h>

#include "GuideFakes.h"
#include "GuideFixture.h"
#include "guide/CWaveform.h"
#include "guide/XDischargeWaveform.h"
#include "guide/XTestInfo.h"
#include "guide/XTestInstruction.h"
#include "host/CCallBack.h"
#include "host/IXmlElement.h"
#include "host/XTestWizard.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Operator.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "testtypes/defib/energy/CResultEnergy.h"

namespace vandrel {
namespace {

// Builds a comma-terminated reply of `count` copies of `field`; for example, Samples(3, "1") gives
// "1,1,1,". The tests below show the waveform keeping one value fewer than the fields given: 3000
// fields give 2999 values and 10 give 9.
std::string Samples(int count, const char* field = "010.00") {
    std::string reply;
    for (int i = 0; i < count; ++i) reply += std::string(field) + ",";
    return reply;
}

// Builds one discharge-waveform view with its controls created, then looks up the graph "pegGraph"
// and the print-on-report check box by name. A dynamic_pointer_cast gives null if the named
// control is not of the cast type.
class WaveformViewTest : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        mView = std::make_shared<XDischargeWaveform>();
        mView->EnsureCreated();
        mGraph = std::dynamic_pointer_cast<ui::Graph>(mView->Controls().Item("pegGraph"));
        mCheck = std::dynamic_pointer_cast<ui::CheckBox>(mView->Controls().Item("chkPrintOnReport"));
    }
    // Looks the entry up among the controls of the "mnuStdList" pop-up itself, so a name such as
    // "mnuGrid(4)" picks one item of that menu.
    std::shared_ptr<ui::Menu> MenuItem(const std::string& name) {
        return std::dynamic_pointer_cast<ui::Menu>(mView->Controls().Item("mnuStdList")->Controls().Item(name));
    }

    std::shared_ptr<XDischargeWaveform> mView;
    std::shared_ptr<ui::Graph> mGraph;
    std::shared_ptr<ui::CheckBox> mCheck;
};

// Firmware "1.01" plots every value: 3000 fields give 2999 points, and the labels step by 0.004,
// so label 125 reads 125 × 0.004 = 0.5. The first point is 0 although every sample is 10, so the
// curve starts from zero and the samples follow it, as YData(0, 5) shows.
TEST_F(WaveformViewTest, OldFirmwareShowsEverySampleLabelledAt250PerMillisecond) {
    TestLibrary().FirmwareVersion = "1.01";
    auto waveform = std::make_shared<CWaveform>();
    waveform->Initialize(com::Variant(Samples(3000)));
    ASSERT_EQ(waveform->ValueCount(), 2999);
    mView->ShowWaveform(waveform, false);
    EXPECT_EQ(mGraph->Points(), 2999);
    EXPECT_EQ(mGraph->PointsToGraph(), 2999);
    EXPECT_EQ(mGraph->PointLabel(0), "0");
    EXPECT_EQ(mGraph->PointLabel(1), "0.004");
    EXPECT_EQ(mGraph->PointLabel(125), "0.5");
    EXPECT_EQ(mGraph->YData(0, 0), 0);
    EXPECT_EQ(mGraph->YData(0, 5), 10);
}

// Firmware "1.02A" with a pulse width of 6 and a biphasic pulse cuts 1000 fields down to 350
// points. The labels are 0.02 apart, so the last point, index 349, reads 349 × 0.02 = 6.98. That
// last point holds -1E-11 in place of a sample.
TEST_F(WaveformViewTest, NewFirmwareShowsThePulseAndEndsTheCurveAtZero) {
    TestLibrary().FirmwareVersion = "1.02A";
    TestLibrary().PulseWidth = 6;
    TestLibrary().PulseMonophasic = false;
    auto waveform = std::make_shared<CWaveform>();
    waveform->Initialize(com::Variant(Samples(1000)));
    mView->ShowWaveform(waveform, false);
    EXPECT_EQ(mGraph->Points(), 350);
    EXPECT_EQ(mGraph->PointLabel(1), "0.02");
    EXPECT_EQ(mGraph->PointLabel(349), "6.98");
    EXPECT_DOUBLE_EQ(mGraph->YData(0, 349), -1E-11);
}

// A waveform that was never initialised has no values. ShowWaveform then leaves the graph's point
// count as it was and only copies IncludeInReport into the check box.
TEST_F(WaveformViewTest, EmptyWaveformOnlySetsTheCheck) {
    auto waveform = std::make_shared<CWaveform>();
    waveform->SetIncludeInReport(true);
    int32_t points = mGraph->Points();
    mView->ShowWaveform(waveform, false);
    EXPECT_EQ(mGraph->Points(), points);
    EXPECT_EQ(mCheck->Checked(), ui::vbChecked);
}

// The left button leaves the menu shut; the right button opens it with the caption entry as its
// default. Each menu group keeps exactly one item checked: choosing grid 4 clears grid 1, and
// choosing standard 3 clears standard 1. Going full screen afterwards keeps the grid choice made
// before.
TEST_F(WaveformViewTest, RightClickOpensTheMenuAndFullScreenKeepsTheGridMarks) {
    mGraph->MouseDown(ui::vbLeftButton);
    auto menu = std::dynamic_pointer_cast<ui::Menu>(mView->Controls().Item("mnuStdList"));
    EXPECT_FALSE(menu->IsOpen());
    mGraph->MouseDown(ui::vbRightButton);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->DefaultItem(), MenuItem("mnuCaption"));
    MenuItem("mnuGrid(4)")->Click();
    EXPECT_EQ(mGraph->GridLineControl, ui::peGridNone);
    EXPECT_TRUE(MenuItem("mnuGrid(4)")->Checked());
    EXPECT_FALSE(MenuItem("mnuGrid(1)")->Checked());
    MenuItem("mnuStandard(3)")->Click();
    EXPECT_EQ(mGraph->PlottingMethod, ui::pePlotArea);
    EXPECT_FALSE(MenuItem("mnuStandard(1)")->Checked());
    MenuItem("mnuScreen(1)")->Click();
    EXPECT_TRUE(MenuItem("mnuScreen(1)")->Checked());
    EXPECT_TRUE(mGraph->IsFullScreen());
    EXPECT_TRUE(MenuItem("mnuGrid(4)")->Checked());
}

// ResetWaveForm zeroes the plotted values but leaves Points at 9, the count that the 10 fields
// produced.
TEST_F(WaveformViewTest, ResetClearsTheCurveAndKeepsThePointCount) {
    TestLibrary().FirmwareVersion = "1.01";
    auto waveform = std::make_shared<CWaveform>();
    waveform->Initialize(com::Variant(Samples(10)));
    mView->ShowWaveform(waveform, false);
    ASSERT_EQ(mGraph->YData(0, 5), 10);
    mView->ResetWaveForm();
    EXPECT_EQ(mGraph->YData(0, 5), 0);
    EXPECT_EQ(mGraph->Points(), 9);
}

// Calling FullScreenWave directly differs from choosing the menu's full-screen item. The menu item
// stays unchecked and AllowMaximization stays false.
TEST_F(WaveformViewTest, FullScreenWaveOpensTheDisplayWithoutTouchingTheSwitchOrTheMenu) {
    mView->FullScreenWave();
    EXPECT_TRUE(mGraph->IsFullScreen());
    EXPECT_FALSE(mGraph->AllowMaximization);
    EXPECT_FALSE(MenuItem("mnuScreen(1)")->Checked());
}

TEST_F(WaveformViewTest, DialogShowsTheResultsWaveformAndItsPrintChoiceGoesBack) {
    // A stored waveform with an empty comment makes Initialize show the graph and hide the comment
    // box. For this result the check box starts ticked.
    auto result = std::make_shared<CResultEnergy>();
    result->StoreWaveForm(com::Variant(Samples(100)));
    result->SetComment("");
    auto callback = std::make_shared<tessig::CCallBack>();
    mView->SetCallBack(callback);
    mView->Initialize(com::Variant(result));
    EXPECT_EQ(mCheck->Checked(), ui::vbChecked);
    EXPECT_TRUE(mGraph->Visible());
    EXPECT_FALSE(mView->Controls().Item("txtComment")->Visible());
    // The click is posted, so DoEvents must run before the result changes. Unticking clears
    // IncludeInReport on the result's own waveform. Save then writes "False" under PrintWaveform,
    // and the callback hears exactly one notification.
    ui::Operator::Click(mCheck);
    ui::DoEvents();
    EXPECT_FALSE(result->Waveform()->IncludeInReport());
    auto element = result->Waveform()->Save(tessig::CreateXmlDocument());
    EXPECT_EQ(element->FindChild("PrintWaveform", 0)->Text(), "False");
    EXPECT_EQ(callback->Notifications().size(), 1u);
}

TEST_F(WaveformViewTest, DialogOfAResultWithACommentOnlyShowsTheComment) {
    // A non-empty comment switches the view to the comment box alone and hides the graph and the
    // check box.
    auto result = std::make_shared<CResultEnergy>();
    result->SetComment("Checked by hand");
    mView->Initialize(com::Variant(result));
    auto box = mView->Controls().Item("txtComment");
    EXPECT_TRUE(box->Visible());
    EXPECT_EQ(box->Text(), "Checked by hand");
    EXPECT_FALSE(mGraph->Visible());
    EXPECT_FALSE(mCheck->Visible());
    // An object that is not a CResultEnergy, here a FakeResult, shows neither the graph nor the
    // comment box.
    auto other = std::make_shared<XDischargeWaveform>();
    other->Initialize(com::Variant(std::make_shared<guidetest::FakeResult>()));
    EXPECT_FALSE(other->Controls().Item("pegGraph")->Visible());
    EXPECT_FALSE(other->Controls().Item("txtComment")->Visible());
}

// Installs a manual clock as the message loop's time source, so timers fire only when a test
// advances it. TearDown removes the clock before the base fixture resets the loop.
class InstructionTest : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        mClock = std::make_shared<ui::ManualClock>();
        ui::MessageLoop::Current().SetTimeSource(mClock);
        mPopup = std::make_shared<XTestInstruction>();
        mPopup->EnsureCreated();
    }
    void TearDown() override {
        ui::MessageLoop::Current().SetTimeSource(nullptr);
        GuideFixture::TearDown();
    }
    std::string Text() { return mPopup->Controls().Item("lblHelpTxt")->Caption(); }
    std::string Picture() {
        return std::dynamic_pointer_cast<ui::PictureBox>(mPopup->Controls().Item("imgIcon"))->Picture();
    }
    // Moves the clock forward and then runs DoEvents, so every timer that falls due in that span
    // has run before the test looks.
    void Elapse(int ms) {
        mClock->Advance(std::chrono::milliseconds(ms));
        ui::DoEvents();
    }

    std::shared_ptr<ui::ManualClock> mClock;
    std::shared_ptr<XTestInstruction> mPopup;
};

// The pop-up starts with its default text. ShowMsg takes a picture key and a "number::text" string
// and shows the part after "::". An empty picture key keeps the picture shown before.
TEST_F(InstructionTest, ShowMsgSetsPictureAndTranslatedText) {
    EXPECT_EQ(Text(), "PLEASE DEFIBRILLATE NOW");
    mPopup->ShowMsg("TI:SHOCK", "20170::Defibrillate Now");
    EXPECT_EQ(Picture(), "TI:SHOCK");
    EXPECT_EQ(Text(), "Defibrillate Now");
    mPopup->ShowMsg("", "20178::Please charge the defibrillator and wait...");
    EXPECT_EQ(Picture(), "TI:SHOCK");
    EXPECT_EQ(Text(), "Please charge the defibrillator and wait...");
}

// An unknown picture key throws com::Error, and the label still holds the earlier text. The
// picture is therefore resolved before the text is replaced.
TEST_F(InstructionTest, UnknownPictureFailsBeforeTheTextChanges) {
    mPopup->ShowMsg("TI:WAIT", "20170::Defibrillate Now");
    EXPECT_THROW(mPopup->ShowMsg("TI:NONE", "20171::Other"), com::Error);
    EXPECT_EQ(Text(), "Defibrillate Now");
}

// SetFlash(true) paints red at once, and a 500 ms timer then swaps between the window background
// and red. SetFlash(false) restores the background immediately. A further 1500 ms, three timer
// periods, no longer changes the colour.
TEST_F(InstructionTest, FlashShowsRedAtOnceThenAlternatesEvery500Ms) {
    mPopup->SetFlash(true);
    EXPECT_TRUE(mPopup->Flash());
    EXPECT_EQ(mPopup->BackColor(), ui::vbRed);
    Elapse(500);
    EXPECT_EQ(mPopup->BackColor(), ui::vbWindowBackground);
    Elapse(500);
    EXPECT_EQ(mPopup->BackColor(), ui::vbRed);
    mPopup->SetFlash(false);
    EXPECT_EQ(mPopup->BackColor(), ui::vbWindowBackground);
    Elapse(1500);
    EXPECT_EQ(mPopup->BackColor(), ui::vbWindowBackground);
    EXPECT_FALSE(mPopup->Flash());
}

// MoveImage sets the icon's Left to 1000 and the text's Left to 1750. A later resize and a ShowMsg
// both keep those positions, and the icon's width stays 675.
TEST_F(InstructionTest, MoveImageShiftsPictureAndTextRightAndALaterLayoutKeepsThem) {
    mPopup->MoveImage();
    auto icon = mPopup->Controls().Item("imgIcon");
    auto text = mPopup->Controls().Item("lblHelpTxt");
    EXPECT_EQ(icon->Left(), 1000);
    EXPECT_EQ(text->Left(), 1750);
    mPopup->Move(0, 0, 7215, 1215);
    mPopup->ShowMsg("TI:WAIT", "20170::Defibrillate Now");
    EXPECT_EQ(icon->Left(), 1000);
    EXPECT_EQ(text->Left(), 1750);
    EXPECT_EQ(icon->Width(), 675);
}

// A 7215 × 1215 pop-up puts shpBackground 45 twips in from each edge. That gives a left of 45 and
// a width and height 90 smaller: 7125 and 1125.
TEST_F(InstructionTest, BackgroundRectangleLeavesAFrameOf45Twips) {
    mPopup->Move(0, 0, 7215, 1215);
    auto shape = mPopup->Controls().Item("shpBackground");
    EXPECT_EQ(shape->Left(), 45);
    EXPECT_EQ(shape->Width(), 7215 - 90);
    EXPECT_EQ(shape->Height(), 1215 - 90);
}

// Reuses the instruction fixture, so the manual clock also drives the pacer-message timer of the
// step panel.
class StepInfoTest : public InstructionTest {
protected:
    void SetUp() override {
        InstructionTest::SetUp();
        mInfo = std::make_shared<XTestInfo>();
        mInfo->EnsureCreated();
        mList = std::dynamic_pointer_cast<tessig::XTestWizard>(mInfo->Controls().Item("xtwInfo"));
        mCounter = std::dynamic_pointer_cast<ui::Label>(mInfo->Controls().Item("lblCounter"));
    }
    std::shared_ptr<XTestInfo> mInfo;
    std::shared_ptr<tessig::XTestWizard> mList;
    std::shared_ptr<ui::Label> mCounter;
};

// The counter starts at "5". Zero is drawn red, and any other number, here 3, is drawn black.
TEST_F(StepInfoTest, CounterIsRedAtZeroAndBlackOtherwise) {
    EXPECT_EQ(mCounter->Caption(), "5");
    mInfo->UpdateCounter(0);
    EXPECT_EQ(mCounter->Caption(), "0");
    EXPECT_EQ(mCounter->ForeColor(), ui::vbRed);
    mInfo->UpdateCounter(3);
    EXPECT_EQ(mCounter->Caption(), "3");
    EXPECT_EQ(mCounter->ForeColor(), ui::vbBlack);
}

TEST_F(StepInfoTest, HighLightItemMarksTheNumberedStepsOfTheList) {
    // Step numbers count from 1 over the steps given to Initialize, and an array marks several
    // steps at once.
    mInfo->Initialize(com::Variant(com::VariantArray{com::Variant("Step A"), com::Variant("Step B"), com::Variant("Step C")}));
    mInfo->HighLightItem(com::Variant(com::VariantArray{com::Variant(int32_t(1)), com::Variant(int32_t(3))}));
    EXPECT_EQ(mList->Highlighted(), (std::vector<int32_t>{1, 3}));
    // A new call replaces the highlight; one number alone is enough.
    mInfo->HighLightItem(com::Variant(int16_t(2)));
    EXPECT_EQ(mList->Highlighted(), std::vector<int32_t>{2});
    // A step that is no number is ignored without an error and the highlight stays.
    EXPECT_NO_THROW(mInfo->HighLightItem(com::Variant(com::VariantArray{com::Variant("first")})));
    EXPECT_EQ(mList->Highlighted(), std::vector<int32_t>{2});
}

// ShowPacerMsg swaps the step list for the message and paints it kPacerMessageColour.
TEST_F(StepInfoTest, PacerMessageFlashesAndAnEmptyOneRestoresTheSteps) {
    mInfo->Initialize(com::Variant(com::VariantArray{com::Variant("Step A"), com::Variant("Step B")}));
    mInfo->ShowPacerMsg(com::Variant(com::VariantArray{com::Variant("Pacer spike missing")}));
    EXPECT_EQ(mList->Items(), std::vector<std::string>{"Pacer spike missing"});
    EXPECT_EQ(mList->BackColor(), XTestInfo::kPacerMessageColour);
    // Highlighted, blinking to the plain colour for one tick after every eighth.
    for (int tick = 1; tick <= 7; ++tick) {
        Elapse(500);
        EXPECT_EQ(mList->BackColor(), XTestInfo::kPacerMessageColour) << tick;
    }
    Elapse(500);
    EXPECT_EQ(mList->BackColor(), mInfo->BackColor());
    Elapse(500);
    EXPECT_EQ(mList->BackColor(), XTestInfo::kPacerMessageColour);
    // An empty variant puts back the steps given to Initialize and the panel's back colour.
    mInfo->ShowPacerMsg(com::Variant());
    EXPECT_EQ(mList->Items(), (std::vector<std::string>{"Step A", "Step B"}));
    EXPECT_EQ(mList->BackColor(), mInfo->BackColor());
}

// The counter takes 615 twips of the height. At a height of 900 the list would keep only 285
// twips, so it is hidden. Switching the counter off at that height does not bring the list back.
// At a height of 2000 the list shows and the counter's top sits at 2000 − 615 = 1385.
TEST_F(StepInfoTest, CounterLeavingNoRoomHidesTheStepList) {
    mInfo->Move(0, 0, 5580, 900);
    mInfo->SetShowCounter(true);
    EXPECT_TRUE(mInfo->ShowCounter());
    EXPECT_FALSE(mList->Visible());  // 900 - 615 = 285 twips left
    mInfo->SetShowCounter(false);
    EXPECT_FALSE(mList->Visible());
    mInfo->Move(0, 0, 5580, 2000);
    mInfo->SetShowCounter(true);
    EXPECT_TRUE(mList->Visible());
    EXPECT_EQ(mCounter->Top(), 2000 - 615);
}

TEST_F(StepInfoTest, StoredPropertiesReadAndWrite) {
    // Border 0 in the bag reads back as false.
    mInfo->ReadProperties({{"BackColor", com::Variant(int32_t{0x123456})}, {"Border", com::Variant(int16_t{0})}});
    EXPECT_EQ(mInfo->InfoBackColor(), 0x123456);
    EXPECT_FALSE(mInfo->Border());
    // SetInfoBackColor also repaints the step list and marks the properties changed, so
    // WriteProperties hands both keys back.
    mInfo->SetInfoBackColor(0x00FF00);
    EXPECT_EQ(mList->BackColor(), 0x00FF00);
    EXPECT_TRUE(mInfo->PropertiesChanged());
    auto bag = mInfo->WriteProperties();
    EXPECT_EQ(bag["BackColor"].ToLong(), 0x00FF00);
    EXPECT_EQ(bag["Border"].ToLong(), 0);
}

}  // namespace
}  // namespace vandrel
