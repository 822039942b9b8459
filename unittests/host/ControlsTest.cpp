/*
 * Exercises the host's custom controls one at a time. The areas covered are creation through prog
 * ids, toolbar modes and items, toolbar clicks reaching a window through its extender, the status
 * and standard selector, content-pane layout and tabs, the step list's highlighting, the
 * guide-settings check boxes, help-text height fitting and the limit view's bound editing. Heard
 * and Listen record every event's name and arguments in matching order, so tests can check both
 * the sequence and the payloads.
 */
#include <gtest/gtest.h>

#include "support/HostFixture.h"
#include "host/CCallBack.h"
#include "host/CContentTab.h"
#include "host/CTestGuideConfig.h"
#include "host/CTestSetup.h"
#include "host/ILimit.h"
#include "host/ILimitData.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/Services.h"
#include "host/XHelpText.h"
#include "host/XLimitView.h"
#include "host/XTestGuideSettings.h"
#include "host/XTestWizard.h"
#include "host/XTgContentPane.h"
#include "host/XTgToolbar.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlExtender.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace tessig {
namespace {

using HostControls = tessig::test::HostFixture;

// names[i] and arguments[i] always come from the same event.
struct Heard {
    std::vector<std::string> names;
    std::vector<com::VariantArray> arguments;
};

// The handler captures heard by reference, so heard must stay alive for as long as the source can
// still raise events.
void Listen(com::EventSource& events, Heard& heard) {
    events.Connect([&heard](const std::string& name, com::VariantArray& arguments) {
        heard.names.push_back(name);
        heard.arguments.push_back(arguments);
    });
}

TEST_F(HostControls, EveryHostControlIsCreatedByItsProgIds) {
    // Both the "tessigView" and "TessigView" spellings are listed, and each is expected to produce
    // a ui::Control.
    for (const char* progId : {"tessigTGCL2.XTgToolbar", "tessigTGCL2.XTgContentPane", "tessigView.XTestWizard",
                               "tessigView.XHelpText", "tessigView.XTestGuideSettings", "tessigView.XLimitView",
                               "TessigView.XLimitView", "TessigView.XHelpText"}) {
        auto object = com::CreateObject(progId);
        EXPECT_TRUE(std::dynamic_pointer_cast<ui::Control>(object)) << progId;
    }
    // The same class must be reachable through both its own IXLimitView interface and the generic
    // ICustomControl.
    EXPECT_TRUE(com::CreateObjectAs<IXLimitView>("TessigView.XLimitView"));
    EXPECT_TRUE(com::CreateObjectAs<ICustomControl>("tessigView.XLimitView"));
}

// The complete name is the alpha name plus " complete", so "AAMI" becomes "AAMI complete", which
// the selector test checks.
std::shared_ptr<IStandard> NamedStandard(const std::string& alpha) {
    auto standard = CreateStandard();
    standard->Initialize(alpha, alpha + " complete", 1);
    return standard;
}

TEST_F(HostControls, ToolbarModesEnableTheNextItemOnlyWithAResult) {
    auto toolbar = std::make_shared<XTgToolbar>();
    toolbar->Configure(7, 3);
    struct Case {
        int32_t mode;
        bool next, stop, startState, skip;
    };
    // Mode 0 has Next off and Skip on. Mode 1 enables Stop (201), shows Start (202) pressed and
    // disables Skip. Mode 2 enables Next (103) and Skip.
    const Case cases[] = {{0, false, false, false, true}, {1, false, true, true, false}, {2, true, false, false, true}};
    for (const Case& c : cases) {
        toolbar->SetMode(c.mode);
        EXPECT_EQ(toolbar->Item(103)->Enabled(), c.next) << c.mode;
        EXPECT_EQ(toolbar->Item(201)->Enabled(), c.stop) << c.mode;
        EXPECT_EQ(toolbar->Item(202)->State(), c.startState) << c.mode;
        EXPECT_EQ(toolbar->Item(302)->Enabled(), c.skip) << c.mode;
    }
    toolbar->Configure(4, 3);
    toolbar->SetMode(0);
    EXPECT_FALSE(toolbar->Item(301)->Enabled()) << "N/A offered without its flag";
    EXPECT_FALSE(toolbar->Item(302)->Enabled()) << "Skip offered without its flag";
    // Running with both flags true presses 202 and disables 102. Running false releases 202 again.
    toolbar->SetRunning(com::Variant(), true, true);
    EXPECT_TRUE(toolbar->Running());
    EXPECT_TRUE(toolbar->Item(202)->State());
    EXPECT_FALSE(toolbar->Item(102)->Enabled());
    toolbar->SetRunning(com::Variant(), false, false);
    EXPECT_FALSE(toolbar->Item(202)->State());
    // An unknown id yields nullptr rather than an error.
    EXPECT_EQ(toolbar->Item(999), nullptr);
    // The guide enables Next by itself.
    toolbar->Item(103)->SetEnabled(true);
    EXPECT_TRUE(toolbar->Item(103)->Enabled());
}

TEST_F(HostControls, ToolbarClicksReachTheWindowThroughItsExtender) {
    auto window = std::make_shared<ui::Window>();
    window->Load();
    // Adding by prog id returns an extender that wraps the control, and the click events are heard
    // on the extender.
    auto extender = window->Controls().Add("tessigTGCL2.XTgToolbar", "xtbToolbar");
    auto toolbar = std::dynamic_pointer_cast<XTgToolbar>(extender->Control());
    ASSERT_TRUE(toolbar);
    Heard heard;
    Listen(extender->Events(), heard);
    toolbar->SetMode(2);
    toolbar->ClickItem(103);
    // ClickItem's second argument is passed on as the event's second argument, and it is false
    // when omitted, as checked for 103.
    toolbar->ClickItem(202, true);
    // Only two events are expected because mode 2 leaves 201 disabled.
    toolbar->ClickItem(201);  // disabled in mode 2: nothing
    ASSERT_EQ(heard.names.size(), 2u);
    EXPECT_EQ(heard.names[0], "ItemClick");
    EXPECT_EQ(heard.arguments[0][0].As<IToolbarItem>()->ID(), 103);
    EXPECT_EQ(heard.arguments[0][1], com::Variant(false));
    EXPECT_EQ(heard.arguments[1][0].As<IToolbarItem>()->ID(), 202);
    EXPECT_EQ(heard.arguments[1][1], com::Variant(true));
    // Moving the extender raises Resized after the click events.
    extender->Move(0, 0, 9000, 630);
    EXPECT_EQ(heard.names.back(), "Resized");
    window->Unload();
}

TEST_F(HostControls, ToolbarStatusAndStandardSelector) {
    auto toolbar = std::make_shared<XTgToolbar>();
    toolbar->Status()->SetText("Charging");
    toolbar->Status()->SetStatus(2);
    EXPECT_EQ(toolbar->Status()->Text(), "Charging");
    EXPECT_EQ(toolbar->Status()->Status(), 2);
    // With no setup attached there is no current standard.
    EXPECT_EQ(toolbar->Standard(), nullptr);

    auto setup = std::make_shared<CTestSetup>();
    setup->SelectedStandards()->Add(NamedStandard("IEC"));
    setup->SelectedStandards()->Add(NamedStandard("AAMI"));
    // After Attach, the first selected standard (IEC) becomes current. ChooseStandard(2) picks the
    // second one added, so indices count from 1.
    toolbar->Attach(nullptr, setup);
    Heard heard;
    Listen(toolbar->Events(), heard);
    EXPECT_EQ(toolbar->Standard()->AlphaName(), "IEC");
    toolbar->ChooseStandard(2);
    toolbar->SetCalcLimits(true);
    toolbar->ChooseStandard(3);  // no such entry
    // Two StandardChanged events are heard across the three calls, and the selection stays on AAMI
    // after the call with index 3.
    EXPECT_EQ(heard.names, (std::vector<std::string>{"StandardChanged", "StandardChanged"}));
    EXPECT_EQ(toolbar->Standard()->CompleteName(), "AAMI complete");
    EXPECT_TRUE(toolbar->Standard()->CalcLimits());
    // RightClick and Refresh are only counted here, once each.
    toolbar->RightClick();
    toolbar->Refresh();
    EXPECT_EQ(toolbar->RightClickCount(), 1);
    EXPECT_EQ(toolbar->RefreshCount(), 1);
}

TEST_F(HostControls, ContentPaneLaysOutBoundWindowsAndKeepsTabs) {
    auto window = std::make_shared<ui::Window>();
    window->Load();
    auto pane = std::make_shared<XTgContentPane>();
    auto details = std::make_shared<XTestWizard>();
    auto result = std::make_shared<ui::Label>();
    auto graph = std::make_shared<ui::Label>();
    Heard heard;
    // Only LayoutChanged is kept, so the counts below measure layouts alone.
    pane->Events().Connect([&heard](const std::string& name, com::VariantArray&) {
        if (name == "LayoutChanged") heard.names.push_back(name);
    });
    // Controls set before binding cause no layout. The events stay empty until BindForm.
    pane->SetDetailsControl(details);
    pane->SetResultControl(result);
    auto tab = CreateContentTab();
    tab->SetCaption("Discharge curve");
    tab->SetMaskColor(255);
    // AddTab returns 1-based positions, 1 then 2, and accepts a tab without a control.
    int16_t index = pane->AddTab(tab, graph);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(pane->AddTab(CreateContentTab(), nullptr), 2);
    EXPECT_TRUE(heard.names.empty());
    // Binding lays out once, placing the result below the details with a positive width.
    pane->BindForm(window);
    EXPECT_EQ(heard.names, (std::vector<std::string>{"LayoutChanged"}));
    EXPECT_GT(result->Top(), details->Top());
    EXPECT_GT(result->Width(), 0);
    // A move on a bound pane lays out again, which makes two layouts.
    pane->Move(0, 0, 10000, 6000);
    EXPECT_EQ(heard.names.size(), 2u);
    int32_t wanted = index;
    // SelectTab takes its index by reference. Selecting 1 shows that tab's control.
    pane->SelectTab(wanted);
    EXPECT_EQ(pane->SelectedTab(), 1);
    EXPECT_TRUE(graph->Visible());
    int32_t unknown = 9;
    // An unknown index is rewritten in place: 9 comes back as 1.
    pane->SelectTab(unknown);
    EXPECT_EQ(unknown, 1);
    EXPECT_EQ(pane->Tab(1)->Caption(), "Discharge curve");
    // After unbinding and Clear, the tabs and the result control are gone, and moves no longer lay
    // out.
    pane->UnbindForm(window);
    pane->Clear();
    EXPECT_EQ(pane->TabCount(), 0);
    EXPECT_EQ(pane->ResultControl(), nullptr);
    pane->Move(0, 0, 5000, 5000);
    EXPECT_EQ(heard.names.size(), 2u) << "an unbound pane does not lay out";
}

TEST_F(HostControls, StepListTakesItemsAndHighlights) {
    XTestWizard wizard;
    wizard.SetItems(com::Variant(com::VariantArray{"Connect the paddles", "Set 200 J", "Discharge"}));
    EXPECT_EQ(wizard.Items().size(), 3u);
    // Index 7 is beyond the three items and is dropped, so only 2 stays highlighted.
    wizard.HighlightItems(com::Variant(com::VariantArray{com::Variant(int32_t(2)), com::Variant(int32_t(7))}));
    EXPECT_EQ(wizard.Highlighted(), (std::vector<int32_t>{2}));
    // A scalar int16 index replaces the earlier highlight instead of adding to it.
    wizard.HighlightItems(com::Variant(int16_t(3)));
    EXPECT_TRUE(wizard.IsHighlighted(3));
    EXPECT_FALSE(wizard.IsHighlighted(2));
    wizard.HighlightAll();
    EXPECT_EQ(wizard.Highlighted().size(), 3u);
    wizard.SetItems(com::Variant("Only step"));
    EXPECT_EQ(wizard.Items(), (std::vector<std::string>{"Only step"}));
    EXPECT_TRUE(wizard.Highlighted().empty());
}

TEST_F(HostControls, TestGuideSettingsEditTheFlagsAndRaiseChange) {
    auto control = std::make_shared<XTestGuideSettings>();
    auto settings = std::make_shared<CTestGuideConfig>();
    // Flags 1 means Skip is checked and NA is not.
    settings->SetFlags(1);
    Heard heard;
    Listen(control->Events(), heard);
    control->Initialize(settings);
    EXPECT_TRUE(heard.names.empty()) << "showing is not an edit";
    EXPECT_EQ(control->SkipBox()->Checked(), ui::vbChecked);
    EXPECT_EQ(control->NABox()->Checked(), ui::vbUnchecked);
    EXPECT_EQ(control->SkipBox()->Caption(), "Enable Skip button");
    // Clicking NA sets bit 2 (1 → 3), and clicking Skip then clears bit 1 (3 → 2). Each click
    // raises one Change.
    control->NABox()->Click();
    EXPECT_EQ(settings->Flags(), 3);
    control->SkipBox()->Click();
    EXPECT_EQ(settings->Flags(), 2);
    EXPECT_EQ(heard.names, (std::vector<std::string>{"Change", "Change"}));
    // Locking disables the boxes. Unlocking and then initializing with null disables them again.
    control->SetLocked(true);
    EXPECT_FALSE(control->NABox()->Enabled());
    control->SetLocked(false);
    control->Initialize(nullptr);
    EXPECT_FALSE(control->SkipBox()->Enabled());
}

TEST_F(HostControls, HelpTextGrowsWithItsCaption) {
    XHelpText help;
    // The same 300 argument gives 315 for a one-word caption. A 60-word caption wraps to more than
    // 500, and the result is also applied as the control's Height.
    help.Move(0, 2880, 6855, 975);
    help.SetCaption("Short.");
    EXPECT_EQ(help.AdjustHeight(300), 315);
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "word" + std::to_string(i) + " ";
    help.SetCaption(longText);
    float height = help.AdjustHeight(300);
    EXPECT_GT(height, 500);
    EXPECT_EQ(help.Height(), height);
}

TEST_F(HostControls, LimitViewKeepsRowsAndEditsTheStandardsLimits) {
    auto view = std::make_shared<XLimitView>();
    // Operators are stored verbatim, even when empty, as for "PAVE".
    view->AddRow("ENGY", "Energy", "J", "X+(X*Y%)");
    view->AddRow("PAVE", "Peak Voltage", "V", "");
    ASSERT_EQ(view->Rows().size(), 2u);
    EXPECT_EQ(view->Rows()[0].Operators, "X+(X*Y%)");

    // Only Standards matters to the view. The other members return empties.
    class Limits : public ILimitData {
    public:
        std::shared_ptr<IStandardCollection> collection = CreateStandardCollection();
        std::string Description() override { return ""; }
        void SetDescription(const std::string&) override {}
        bool HasDialog() override { return true; }
        std::shared_ptr<IStandardCollection> Standards() override { return collection; }
        std::shared_ptr<ITestElement> Owner() override { return nullptr; }
        std::shared_ptr<ILimitData> Clone() override { return nullptr; }
        std::shared_ptr<IDialog> CreateDialog() override { return nullptr; }
        std::shared_ptr<IStandard> CreateStandard(const std::string&, const std::string&) override { return nullptr; }
        void Load(const std::shared_ptr<IXmlElement>&, const std::shared_ptr<IProtocol>&) override {}
        std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>&) override { return nullptr; }
        void PrintReport(const std::shared_ptr<IReport>&, const std::shared_ptr<ITestSetup>&) override {}
        void UpdateLimits(const std::shared_ptr<IProtocol>&) override {}
        std::shared_ptr<IStandardCollection> FindFailedStandards(const std::shared_ptr<IMeasurement>&,
                                                                 const std::shared_ptr<IStandardCollection>&) override {
            return nullptr;
        }
    };
    auto limits = std::make_shared<Limits>();
    auto standard = NamedStandard("IEC");
    auto limit = CreateLimit();
    limit->Initialize("ENGY", "J", "", "");
    standard->AppendLimit(limit);
    limits->collection->Add(standard);
    auto callBack = std::make_shared<CCallBack>();
    view->SetCallBack(callBack);
    // The limit data is passed as a variant holding the ILimitData pointer.
    view->Initialize(com::Variant(std::static_pointer_cast<ILimitData>(limits)));
    // EditBound addresses standard 1 (1-based) and a limit key, and writes both the enable flag
    // and the value into the real limit.
    EXPECT_TRUE(view->EditBound(1, "ENGY", ILimit::lbHigh, true, 15));
    EXPECT_TRUE(limit->BoundEnabled(ILimit::lbHigh));
    EXPECT_FLOAT_EQ(limit->BoundValue(ILimit::lbHigh), 15);
    // "PAVE" has a row in the view but no limit in the standard, so the edit is refused.
    EXPECT_FALSE(view->EditBound(1, "PAVE", ILimit::lbHigh, true, 1));
    view->SetLocked(true);
    // While locked, every edit is refused. Only the single successful edit reached the callback as
    // Change.
    EXPECT_FALSE(view->EditBound(1, "ENGY", ILimit::lbLow, true, 1));
    EXPECT_EQ(callBack->Count("Change"), 1);
}

}  // namespace
}  // namespace tessig
