/*
 * Tests the async and demand ramp editors, which are built on one form, through a fixture that
 * opens an editor on a configuration with a recording callback. The tests check how stored values
 * are shown, how a value missing from a list is reported and marked while the configuration stays
 * unchanged, and how operator edits are written back and notified. They also check which keys the
 * boxes take, the order in which inputs lock, and the label sizes that differ between the two
 * editors.
 */
#include "testtypes/pacer/demandasync/XPacerRampConfig.h"

#include "host/CErrorService.h"
#include "host/ITestGuideConfig.h"
#include "host/Services.h"
#include "guide/XTestGuideSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "testtypes/pacer/PacerEditorFixture.h"
#include "testtypes/pacer/demandasync/CConfigPacerRamp.h"

namespace vandrel {
namespace {

// Stored input jacks and brands, and the list that cannot show them (none: every value shown).
struct UnlistedCase {
    const char* Jacks;
    const char* Brand;
    // The name of the list that reports its value, or null when both values are in their lists.
    const char* Unshown;
};

const UnlistedCase kUnlisted[] = {
    {"Schrittmacher", "Zoll", "cboInputJacks"},
    {"Pacer", "Standard", "cboBrand"},
    {"Pacer", "Zoll", nullptr},
};

template <class Editor, class Config>
class RampEditorTest : public testing::PacerEditorFixture<Editor, Config> {
protected:
    // Fault: a list that could not show its stored value went on showing another one without a
    // word; so these editors once showed a load that was not the stored one. The host hears which
    // list, under the editor's name; the other lists show their values and nothing is written.
    void ExpectUnlistedValuesReported(const std::string& progId) {
        // Each case gets a new error service, configuration, editor and callback, so reports and
        // events from one case cannot carry into the next.
        for (const auto& c : kUnlisted) {
            SCOPED_TRACE(std::string(c.Jacks) + "/" + c.Brand);
            auto errors = std::make_shared<tessig::CErrorService>();
            tessig::SetErrorService(errors);
            this->config = std::make_shared<Config>();
            this->config->SetInputJacks(c.Jacks);
            this->config->SetBrand(c.Brand);
            this->editor = std::make_shared<Editor>();
            this->editor->EnsureCreated();
            this->callBack = std::make_shared<testing::RecordingCallBack>();
            this->Open();
            std::vector<std::string> unshown;
            for (const auto& entry : errors->Reported()) {
                // Every report must name the editor's prog id as the reporter and the list that
                // lacked the value as its source.
                EXPECT_EQ(entry.ReportedBy, progId);
                unshown.push_back(entry.Source);
            }
            EXPECT_EQ(unshown, c.Unshown ? std::vector<std::string>{c.Unshown} : std::vector<std::string>{});
            // Only values that are in their lists can be checked as shown.
            if (std::string(c.Jacks) == "Pacer") {
                EXPECT_EQ(this->template Get<ui::ComboBox>("cboInputJacks")->Text(), "Pacer");
            }
            if (std::string(c.Brand) == "Zoll") {
                EXPECT_EQ(this->template Get<ui::ComboBox>("cboBrand")->Text(), "Zoll");
            }
            // Showing the editor must leave both stored values as they were and fire no callback
            // event.
            EXPECT_EQ(this->config->InputJacks(), c.Jacks);
            EXPECT_EQ(this->config->Brand(), c.Brand);
            EXPECT_TRUE(this->callBack->events.empty());
        }
        // The error service is reset afterwards so later tests do not record into this one.
        tessig::SetErrorService(nullptr);
    }
};

class XPacerAsyncConfigTest : public RampEditorTest<XPacerAsyncConfig, CConfigPacerAsync> {};
class XPacerDemConfigTest : public RampEditorTest<XPacerDemConfig, CConfigPacerDem> {};

TEST_F(XPacerAsyncConfigTest, AStoredValueItsListLacksIsReportedAndTheOtherListsStillShowTheirs) {
    ExpectUnlistedValuesReported("TessigVandrelK40Test.XPacerAsyncConfig");
}

TEST_F(XPacerDemConfigTest, AStoredValueItsListLacksIsReportedAndTheOtherListsStillShowTheirs) {
    ExpectUnlistedValuesReported("TessigVandrelK40Test.XPacerDemConfig");
}

TEST_F(XPacerAsyncConfigTest, DefaultsAreShownWithoutWritingOrNotifying) {
    callBack->snapshot = [] { return std::string(); };
    Open();
    EXPECT_EQ(Get<ui::TextBox>("txtRate")->Text(), "60");
    EXPECT_EQ(Get<ui::TextBox>("txtAmplitude")->Text(), "50");
    EXPECT_EQ(Get<ui::Slider>("sldStart")->Position(), 60);
    EXPECT_EQ(Get<ui::TextBox>("txtStart")->Text(), "60");
    EXPECT_EQ(Get<ui::Slider>("sldEnd")->Position(), 120);
    EXPECT_EQ(Get<ui::TextBox>("txtEnd")->Text(), "120");
    EXPECT_EQ(Get<ui::Slider>("sldDuration")->Position(), 7);
    EXPECT_EQ(Get<ui::TextBox>("txtAutoInc")->Text(), "5");
    EXPECT_EQ(Get<ui::ComboBox>("cboInputJacks")->Text(), "Defib");
    // With the defibrillator jacks, the load list holds one entry, 50.
    EXPECT_EQ(Get<ui::ComboBox>("cboLoad")->ListCount(), 1);
    EXPECT_EQ(Get<ui::ComboBox>("cboLoad")->Text(), "50");
    EXPECT_EQ(Get<ui::ComboBox>("cboBrand")->Text(), "Default");
    EXPECT_EQ(Get<ui::ComboBox>("cboBrand")->List(0), "Medtronic");
    EXPECT_TRUE(callBack->events.empty());
}

// With a stored load of "0", choosing the pacer jacks fills thirty loads, the last being 1500, and
// shows 50. The states show that the load is written first (Defib/50) and the jacks second
// (Pacer/50), with one Change for each.
TEST_F(XPacerAsyncConfigTest, PacerJacksFillThirtyLoadsAndNotifyTwiceLoadFirst) {
    config->SetLoad("0");
    Open();
    callBack->snapshot = [this] { return config->InputJacks() + "/" + config->Load(); };
    Choose(Get<ui::ComboBox>("cboInputJacks"), "Pacer");
    auto loads = Get<ui::ComboBox>("cboLoad");
    EXPECT_EQ(loads->ListCount(), 30);
    EXPECT_EQ(loads->List(29), "1500");
    EXPECT_EQ(loads->Text(), "50");
    EXPECT_EQ(callBack->events, (std::vector<std::string>{"Change", "Change"}));
    EXPECT_EQ(callBack->states, (std::vector<std::string>{"Defib/50", "Pacer/50"}));
    Choose(Get<ui::ComboBox>("cboInputJacks"), "Defib");
    EXPECT_EQ(loads->ListCount(), 1);
}

// A stored load that the list of the stored jacks lacks is shown as it is, marked, and nothing is
// written: the editor shows the load the run sends.
TEST_F(XPacerDemConfigTest, AStoredLoadTheListLacksIsShownMarkedAndNothingIsWritten) {
    // The demand editor keeps the load as a number, and the list entry shows it with the "(not in
    // the list)" suffix.
    config->SetLoad(100);  // the defibrillator jacks offer 50 only
    Open();
    EXPECT_EQ(Get<ui::ComboBox>("cboLoad")->Text(), "100 (not in the list)");
    EXPECT_EQ(config->Load(), 100);
    EXPECT_TRUE(callBack->events.empty());
}

TEST_F(XPacerAsyncConfigTest, AStoredLoadTheListLacksIsShownMarkedAndNothingIsWritten) {
    config->SetInputJacks("Pacer");
    config->SetLoad("75");
    Open();
    EXPECT_EQ(Get<ui::ComboBox>("cboLoad")->Text(), "75 (not in the list)");
    EXPECT_EQ(config->Load(), "75");
    EXPECT_TRUE(callBack->events.empty());
}

// 750 is one of the thirty pacer loads, so it is shown plainly with no write.
TEST_F(XPacerAsyncConfigTest, StoredPacerLoadIsShownInItsList) {
    config->SetInputJacks("Pacer");
    config->SetLoad("750");
    Open();
    EXPECT_EQ(Get<ui::ComboBox>("cboLoad")->ListCount(), 30);
    EXPECT_EQ(Get<ui::ComboBox>("cboLoad")->Text(), "750");
    EXPECT_EQ(config->Load(), "750");
    EXPECT_TRUE(callBack->events.empty());
}

// A stored value the controls cannot take skips its control only; edits afterwards still
// reach the configuration and the host.
TEST_F(XPacerAsyncConfigTest, ValuesTheControlsCannotTakeDoNotBlockLaterEdits) {
    // The unknown jacks, the unlisted brand, a start of 500 and a duration of 0 do not stop the
    // controls after them: txtEnd still shows 120.
    config->SetInputJacks("Schrittmacher");
    config->SetBrand("Standard");
    config->SetStartRate(500);
    config->SetDurStep(0);
    Open();
    EXPECT_EQ(Get<ui::TextBox>("txtEnd")->Text(), "120");
    EXPECT_EQ(Get<ui::TextBox>("txtStart")->Text(), "500");
    EXPECT_EQ(config->InputJacks(), "Schrittmacher");
    ui::Operator::Type(Get<ui::TextBox>("txtAutoInc"), "10");
    ui::DoEvents();
    EXPECT_EQ(config->AutoIncDec(), 10);
    EXPECT_EQ(callBack->events.size(), 1u);
    Choose(Get<ui::ComboBox>("cboBrand"), "Zoll");
    EXPECT_EQ(config->Brand(), "Zoll");
}

// Each slide writes the slider's position into its box, the box writes the rate, and one Change
// follows. An end rate of 40, below the start, is accepted.
TEST_F(XPacerAsyncConfigTest, SliderShowsItsPositionInItsBoxWhichWritesTheRate) {
    Open();
    ui::Operator::Slide(Get<ui::Slider>("sldStart"), 200);
    ui::DoEvents();
    EXPECT_EQ(Get<ui::TextBox>("txtStart")->Text(), "200");
    EXPECT_EQ(config->StartRate(), 200);
    EXPECT_EQ(callBack->events.size(), 1u);
    ui::Operator::Slide(Get<ui::Slider>("sldEnd"), 40);
    ui::DoEvents();
    EXPECT_EQ(config->EndRate(), 40);
}

TEST_F(XPacerAsyncConfigTest, BoxesTakeDigitsAndAClickRewritesTheRate) {
    Open();
    auto rate = Get<ui::TextBox>("txtRate");
    // The KeyPress handler rejects a key by setting its code to 0, so a point, a minus and a
    // letter are refused and a digit passes through unchanged.
    for (int32_t key : {'.', '-', 'a'}) {
        com::VariantArray arguments{com::Variant(int16_t(key))};
        rate->Events().RaiseEventRef("KeyPress", arguments);
        EXPECT_EQ(arguments[0].ToLong(), 0) << char(key);
    }
    com::VariantArray digit{com::Variant(int16_t('7'))};
    rate->Events().RaiseEventRef("KeyPress", digit);
    EXPECT_EQ(digit[0].ToLong(), '7');
    rate->RaiseEvent("Click");
    EXPECT_EQ(callBack->events.size(), 1u);
    // An emptied box, a zero or a number past the field keep the last step that loads.
    for (const char* text : {"", "0", "99999999999"}) {
        ui::Operator::Type(Get<ui::TextBox>("txtAutoInc"), text);
        ui::DoEvents();
        EXPECT_EQ(config->AutoIncDec(), 5) << text;
    }
    ui::Operator::Type(Get<ui::TextBox>("txtAutoInc"), "2147483647");
    ui::DoEvents();
    EXPECT_EQ(config->AutoIncDec(), 2147483647);
    // One event from the click, then one for each of the four typings: 1 + 4 = 5. So the typings
    // that keep the step still notify.
    EXPECT_EQ(callBack->events.size(), 5u);
    // A rate of 39 digits is no single-precision number: the rate stays.
    ui::Operator::Type(rate, std::string(39, '9'));
    ui::DoEvents();
    // Forty-nine digits are not needed to pass the float limit: a 39-digit number is above the
    // largest single-precision value, so the rate keeps 60.
    EXPECT_FLOAT_EQ(config->Rate(), 60.0f);
}

TEST_F(XPacerAsyncConfigTest, LockedDisablesEveryInput) {
    Open();
    // Locking disables all twelve inputs and locks the test-guide settings; unlocking restores
    // both.
    editor->SetLocked(true);
    for (const char* name : {"cboInputJacks", "cboLoad", "cboBrand", "txtRate", "txtAmplitude", "sldStart", "txtStart",
                             "sldEnd", "txtEnd", "sldDuration", "txtDuration", "txtAutoInc"})
        EXPECT_FALSE(Get<ui::Control>(name)->Enabled()) << name;
    EXPECT_TRUE(Get<XTestGuideSettings>("xtgTestGuideConfig")->Locked());
    EXPECT_TRUE(editor->Locked());
    editor->SetLocked(false);
    EXPECT_TRUE(Get<ui::Control>("cboLoad")->Enabled());
    EXPECT_FALSE(Get<XTestGuideSettings>("xtgTestGuideConfig")->Locked());
}

// The ramp editors lock their inputs first, in the form's order, and the test-guide settings last.
TEST_F(XPacerAsyncConfigTest, LockedTakesTheInputsInOrderThenTheTestGuideSettings) {
    std::vector<std::string> order = {"cboInputJacks", "cboLoad",     "cboBrand",    "txtRate",
                                      "txtAmplitude",  "sldStart",    "txtStart",    "sldEnd",
                                      "txtEnd",        "sldDuration", "txtDuration", "txtAutoInc"};
    // The spies record the order in which inputs are locked and whether the test-guide settings
    // came before any of them; each is checked for both lock and unlock.
    auto async = std::make_shared<testing::LockOrderSpy<XPacerAsyncConfig>>();
    auto demand = std::make_shared<testing::LockOrderSpy<XPacerDemConfig>>();
    async->EnsureCreated();
    demand->EnsureCreated();
    for (bool lock : {true, false}) {
        async->SetLocked(lock);
        demand->SetLocked(lock);
        EXPECT_FALSE(async->guideFirst);
        EXPECT_FALSE(demand->guideFirst);
        EXPECT_EQ(async->inputs, order);
        EXPECT_EQ(demand->inputs, order);
    }
}

TEST_F(XPacerAsyncConfigTest, EditsWithoutCallbackStillReachTheConfiguration) {
    // Calling Initialize directly, without Open, gives the editor no callback, so the edit writes
    // the brand but no event is recorded.
    editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(config)));
    Choose(Get<ui::ComboBox>("cboBrand"), "MDE");
    EXPECT_EQ(config->Brand(), "MDE");
    EXPECT_TRUE(callBack->events.empty());
}

// For the demand editor, choosing "1000" stores the number 1000 and fires one Change; the form's
// demand frame must exist.
TEST_F(XPacerDemConfigTest, ChosenLoadIsTheNumber) {
    config->SetInputJacks("Pacer");
    config->SetLoad(300);
    Open();
    EXPECT_EQ(Get<ui::ComboBox>("cboLoad")->Text(), "300");
    Choose(Get<ui::ComboBox>("cboLoad"), "1000");
    EXPECT_EQ(config->Load(), 1000);
    EXPECT_EQ(callBack->events.size(), 1u);
    EXPECT_TRUE(Get<ui::Control>("fraPacerDem"));
}

// The two editors share their controls but not every label's size: the demand editor's unit and
// list labels are narrower, and its auto-increment unit sits higher and wider.
struct LabelSize {
    const char* label;
    float async, demand, top;
};
// Each row gives the async width, the demand width, and a top position that only the demand test
// checks.
const LabelSize kLabelSizes[] = {{"lblInputJacks", 1695, 1575, 120}, {"lblLoad", 1335, 1215, 720},
                                 {"lblOhms", 855, 735, 990},         {"lblSec", 615, 495, 1680},
                                 {"lblBrand", 1575, 1575, 1320}};

TEST_F(XPacerAsyncConfigTest, LabelSizes) {
    Open();
    for (const auto& size : kLabelSizes) EXPECT_FLOAT_EQ(Get<ui::Control>(size.label)->Width(), size.async) << size.label;
    // lblBPM0 differs in both width and top between the editors, so it is checked apart from the
    // table.
    EXPECT_FLOAT_EQ(Get<ui::Control>("lblBPM0")->Width(), 615);
    EXPECT_FLOAT_EQ(Get<ui::Control>("lblBPM0")->Top(), 2660);
}

TEST_F(XPacerDemConfigTest, LabelSizes) {
    Open();
    for (const auto& size : kLabelSizes) {
        EXPECT_FLOAT_EQ(Get<ui::Control>(size.label)->Width(), size.demand) << size.label;
        EXPECT_FLOAT_EQ(Get<ui::Control>(size.label)->Top(), size.top) << size.label;
    }
    EXPECT_FLOAT_EQ(Get<ui::Control>("lblBPM0")->Width(), 975);
    EXPECT_FLOAT_EQ(Get<ui::Control>("lblBPM0")->Top(), 2655);
}

}  // namespace
}  // namespace vandrel
