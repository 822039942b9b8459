// The editors of the measuring pacemaker configurations: the shared form through each of them.
#include "testtypes/pacer/common/XPacerMeasureFrame.h"

#include "host/ICallBack.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "testtypes/EditorFixture.h"
#include "testtypes/TestTypeFixture.h"
#include "testtypes/pacer/PacerEditorFixture.h"
#include "testtypes/pacer/pulse/CConfigPacerPar.h"
#include "testtypes/pacer/pulse/XPacerParConfig.h"
#include "testtypes/pacer/refractory/CConfigPacerRef.h"
#include "testtypes/pacer/refractory/XPacerRefConfig.h"
#include "testtypes/pacer/sensitivity/CConfigPacerSen.h"
#include "testtypes/pacer/sensitivity/XPacerSenConfig.h"

namespace vandrel {
namespace {

using testing::TestTypeFixture;

// Opens one editor at a time and keeps it in editor, so Get, Choose and SetLocked act on the last
// one opened.
class XPacerConfigTest : public TestTypeFixture {
protected:
    template <class Editor, class Config>
    std::shared_ptr<Editor> Open(std::shared_ptr<Config> config) {
        auto opened = std::make_shared<Editor>();
        editor = opened;
        editor->EnsureCreated();
        // The callback is set before Initialize, so any notice raised while the settings are shown
        // would be recorded; the tests expect none.
        editor->SetCallBack(callBack);
        // The configuration reaches Initialize as a Variant holding a com::Object, the form that
        // the editor's Initialize takes.
        editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(config)));
        return opened;
    }
    template <class T>
    std::shared_ptr<T> Get(const std::string& name) {
        auto control = std::dynamic_pointer_cast<T>(testing::FindControl(editor->Controls(), name));
        EXPECT_TRUE(control) << name;
        return control;
    }
    // Selects each entry equal to text in turn; a text the list lacks leaves the selection
    // unchanged.
    static void Choose(ui::ComboBox& list, const std::string& text) {
        for (int32_t i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == text) list.SetListIndex(i);
    }
    std::shared_ptr<XConfigEditorFrame> editor;
    std::shared_ptr<testing::RecordingCallBack> callBack = std::make_shared<testing::RecordingCallBack>();
};

// The Defib jacks do not offer the stored load 100, so the list holds 50 plus the marked 100.
// Choosing Pacer refills the list with 30 loads, selects 50, and writes the load before the jacks.
TEST_F(XPacerConfigTest, PacerJacksOfferThirtyLoadsAndNotifyTwiceLoadFirst) {
    auto config = std::make_shared<CConfigPacerPar>();
    config->SetPacerLoad(100);
    Open<XPacerParConfig>(config);
    auto loads = Get<ui::ComboBox>("cboLoad");
    EXPECT_EQ(loads->ListCount(), 2);  // the Defib jacks: 50 ohms only, and the stored load marked
    // Record which setting each notice follows.
    std::vector<std::string> order;
    // Each notice is tagged with the jacks stored at that moment, so "Change load" tagged load
    // shows that the load notice came while the jacks were still Defib.
    struct Watch : tessig::ICallBack {
        std::vector<std::string>* Order;
        std::shared_ptr<CConfigPacerPar> Config;
        void Notify(const std::string& event, const com::VariantArray&) override {
            Order->push_back(event + (Config->Jacks() == "Pacer" ? " jacks" : " load"));
        }
    };
    auto watch = std::make_shared<Watch>();
    watch->Order = &order;
    watch->Config = config;
    editor->SetCallBack(watch);
    Choose(*Get<ui::ComboBox>("cboJacks"), "Pacer");
    ASSERT_EQ(loads->ListCount(), 30);
    EXPECT_EQ(loads->List(0), "50");
    EXPECT_EQ(loads->List(29), "1500");
    EXPECT_EQ(loads->Text(), "50");
    EXPECT_EQ(config->PacerLoad(), 50);
    EXPECT_EQ(config->Jacks(), "Pacer");
    EXPECT_EQ(order, (std::vector<std::string>{"Change load", "Change jacks"}));
}

// A stored load that the list for the stored jacks does not offer is shown as it is stored,
// marked, never as another load than the one the test sends; opening the editor changes nothing.
TEST_F(XPacerConfigTest, StoredLoadTheListDoesNotHoldIsShownAsStored) {
    struct Case {
        const char* Jacks;
        int32_t Load;
        int32_t Offered;  // the loads the jacks offer
        const char* Shown;
    } cases[] = {{"Defib", 100, 1, "100 (not in the list)"},
                 {"Pacer", 75, 30, "75 (not in the list)"},
                 {"Pacer", 1500, 30, "1500"},
                 {"Schrittmacher", 50, 0, "50 (not in the list)"}};  // jacks under another language
    for (const auto& c : cases) {
        // The pulse and refractory editors go through the same cases.
        for (bool refractory : {false, true}) {
            std::shared_ptr<CConfigPacerMeasure> config;
            if (refractory) config = std::make_shared<CConfigPacerRef>();
            else config = std::make_shared<CConfigPacerPar>();
            config->SetJacks(c.Jacks);
            config->SetPacerLoad(c.Load);
            callBack->events.clear();
            if (refractory) Open<XPacerRefConfig>(config);
            else Open<XPacerParConfig>(config);
            auto loads = Get<ui::ComboBox>("cboLoad");
            // Marked entries carry a space, as in "100 (not in the list)", and add one entry to
            // the offered count.
            bool marked = std::string(c.Shown).find(' ') != std::string::npos;
            EXPECT_EQ(loads->ListCount(), c.Offered + (marked ? 1 : 0)) << c.Jacks << c.Load;
            EXPECT_EQ(loads->Text(), c.Shown) << c.Jacks << c.Load;
            EXPECT_EQ(config->PacerLoad(), c.Load);
            // The command pads to four digits, so 75 gives PALOAD=0075: the stored load, not a
            // listed one.
            EXPECT_EQ(config->GenerateCommand(1), "PALOAD=" + std::string(4 - std::to_string(c.Load).size(), '0') +
                                                      std::to_string(c.Load));
            EXPECT_EQ(config->Jacks(), c.Jacks);
            // callBack was cleared before Open, so this checks the opening alone.
            EXPECT_TRUE(callBack->events.empty());
            if (!marked) continue;
            // Choosing the marked entry again keeps the stored load; an offered one replaces it.
            Choose(*loads, c.Shown);
            EXPECT_EQ(config->PacerLoad(), c.Load);
            // Jacks named in another language offer no loads, so there is no 50 to choose.
            if (c.Offered == 0) continue;
            Choose(*loads, "50");
            EXPECT_EQ(config->PacerLoad(), 50);
        }
    }
}

// Each setting is shown from the configuration. A width the list lacks leaves no selection, and
// Polarity false shows as the negative option.
TEST_F(XPacerConfigTest, InitializeShowsTheSettingsAndWritesNothing) {
    auto config = std::make_shared<CConfigPacerSen>();
    config->SetJacks("Pacer");
    config->SetPacerLoad(750);
    config->SetRate(72);
    config->SetWaveType("Square");
    config->SetWaveWidth(95);  // not offered: no selection, the setting kept
    config->SetPolarity(false);
    Open<XPacerSenConfig>(config);
    EXPECT_TRUE(callBack->events.empty());
    EXPECT_EQ(Get<ui::ComboBox>("cboLoad")->Text(), "750");
    EXPECT_EQ(Get<ui::TextBox>("txtRate")->Text(), "72");
    EXPECT_EQ(Get<ui::ComboBox>("cboType")->Text(), "Square");
    EXPECT_EQ(Get<ui::ComboBox>("cboWidth")->ListIndex(), -1);
    EXPECT_TRUE(Get<ui::OptionButton>("optNegative")->Chosen());
    EXPECT_FALSE(Get<ui::OptionButton>("optPositive")->Chosen());
    EXPECT_EQ(config->WaveWidth(), 95);
    EXPECT_EQ(config->PacerLoad(), 750);
    EXPECT_FALSE(config->Polarity());
}

// The list holds 43 widths from 1 to 300, with 60 shown by default. The width, the type and the
// two polarity clicks raise four notices, and with positive polarity the wave command ends in 0,
// as in PASRWAVE=SIN,125,0.
TEST_F(XPacerConfigTest, SensitivityWaveEditsAndTheFortyThreeWidths) {
    auto config = std::make_shared<CConfigPacerSen>();
    Open<XPacerSenConfig>(config);
    auto widths = Get<ui::ComboBox>("cboWidth");
    ASSERT_EQ(widths->ListCount(), 43);
    EXPECT_EQ(widths->List(0), "1");
    EXPECT_EQ(widths->List(42), "300");
    EXPECT_EQ(widths->Text(), "60");
    EXPECT_EQ(Get<ui::ComboBox>("cboType")->List(1), "Sine");
    Choose(*widths, "125");
    Choose(*Get<ui::ComboBox>("cboType"), "Sine");
    Get<ui::OptionButton>("optNegative")->Click();
    EXPECT_EQ(config->WaveWidth(), 125);
    EXPECT_EQ(config->WaveType(), "Sine");
    EXPECT_FALSE(config->Polarity());
    Get<ui::OptionButton>("optPositive")->Click();
    EXPECT_TRUE(config->Polarity());
    EXPECT_EQ(callBack->events.size(), 4u);
    EXPECT_EQ(config->GenerateCommand(3), "PASRWAVE=SIN,125,0");
}

// Both SetText calls raise a notice, the empty one too, though only "605" changes the rate.
TEST_F(XPacerConfigTest, RateTakesDigitsOnly) {
    auto config = std::make_shared<CConfigPacerPar>();
    Open<XPacerParConfig>(config);
    auto rate = Get<ui::TextBox>("txtRate");
    rate->SetText("605");
    EXPECT_FLOAT_EQ(config->Rate(), 605.0f);
    rate->SetText("");  // no number: the rate stays
    EXPECT_FLOAT_EQ(config->Rate(), 605.0f);
    EXPECT_EQ(callBack->events.size(), 2u);
}

// Locking must disable each input named for the editor, and unlocking must enable it again. The
// sensitivity editor adds width, type and polarity inputs to the five shared ones.
TEST_F(XPacerConfigTest, LockedDisablesEveryInput) {
    struct Case {
        std::function<bool()> Open;  // true when the editor took the configuration
        std::vector<const char*> Inputs;
    };
    std::vector<const char*> pacer = {"txtAmplitude", "txtRate", "cboJacks", "cboLoad", "cboBrand"};
    std::vector<const char*> sensitivity = {"txtAmplitude", "txtRate", "cboWidth", "cboType", "cboLoad",
                                            "cboJacks", "optPositive", "optNegative", "cboBrand"};
    Case cases[] = {
        {[this] { return Open<XPacerParConfig>(std::make_shared<CConfigPacerPar>())->Configuration() != nullptr; },
         pacer},
        {[this] { return Open<XPacerRefConfig>(std::make_shared<CConfigPacerRef>())->Configuration() != nullptr; },
         pacer},
        {[this] { return Open<XPacerSenConfig>(std::make_shared<CConfigPacerSen>())->Configuration() != nullptr; },
         sensitivity},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(c.Open());
        editor->SetLocked(true);
        for (const char* name : c.Inputs) EXPECT_FALSE(Get<ui::Control>(name)->Enabled()) << name;
        editor->SetLocked(false);
        for (const char* name : c.Inputs) EXPECT_TRUE(Get<ui::Control>(name)->Enabled()) << name;
    }
}

// Locked reaches the test-guide settings first, then the inputs in the form's order.
TEST_F(XPacerConfigTest, LockedTakesTheTestGuideSettingsFirstThenTheInputsInOrder) {
    // The spy replaces the editor. Both locking and unlocking must reach the guide settings first
    // and then the inputs in the listed order.
    auto expect = [this](auto spy, std::vector<std::string> order) {
        editor = spy;
        editor->EnsureCreated();
        for (bool lock : {true, false}) {
            editor->SetLocked(lock);
            EXPECT_TRUE(spy->guideFirst) << lock;
            EXPECT_EQ(spy->inputs, order) << lock;
        }
    };
    std::vector<std::string> pacer = {"txtAmplitude", "txtRate", "cboJacks", "cboLoad", "cboBrand"};
    expect(std::make_shared<testing::LockOrderSpy<XPacerParConfig>>(), pacer);
    expect(std::make_shared<testing::LockOrderSpy<XPacerRefConfig>>(), pacer);
    expect(std::make_shared<testing::LockOrderSpy<XPacerSenConfig>>(),
           {"txtAmplitude", "txtRate", "cboWidth", "cboType", "cboLoad", "cboJacks", "optPositive", "optNegative",
            "cboBrand"});
}

// An editor given another type's configuration keeps none, so Configuration stays null.
TEST_F(XPacerConfigTest, EachEditorTakesOnlyItsOwnConfiguration) {
    EXPECT_FALSE(Open<XPacerRefConfig>(std::make_shared<CConfigPacerPar>())->Configuration());
    EXPECT_FALSE(Open<XPacerParConfig>(std::make_shared<CConfigPacerSen>())->Configuration());
}

}  // namespace
}  // namespace vandrel
