/*
 * Drives the form controls of a loaded window and checks the events they raise, as EventLog
 * records them. Each test creates controls in a collection and changes them through program
 * setters or through ui::Operator actions followed by ui::DoEvents. It then compares the logged
 * event names and the controls' state; a setter given the value a control already has raises
 * nothing more. Values outside a control's range or list fail with com::Error. The fixture loads
 * the form before each test and afterwards unloads it and resets the current message loop, so
 * nothing a test left behind reaches the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/com/Error.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Operator.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "platform/ui/Window.h"

namespace {

// Records every event of a control as "name" or "name(arg,...)".
struct EventLog {
    // Entries in the order raised, shared by every watched control, e.g. "MouseDown(2,0,0,0)" for
    // an event with four arguments or a bare "Click" for one with none.
    std::vector<std::string> events;
    void Watch(ui::Control& control) {
        control.Events().Connect([this](const std::string& name, com::VariantArray& arguments) {
            std::string entry = name;
            if (!arguments.empty()) {
                entry += "(";
                // Each argument in its ToString form, separated by commas without spaces; i being
                // 0 skips the comma before the first.
                for (size_t i = 0; i < arguments.size(); ++i) entry += (i ? "," : "") + arguments[i].ToString();
                entry += ")";
            }
            events.push_back(entry);
        });
    }
};

// The form is a fresh window for each test, loaded in SetUp; only controls made through Add, or
// watched explicitly, reach the log.
class ControlsTest : public testing::Test {
protected:
    void SetUp() override { form->Load(); }
    void TearDown() override {
        form->Unload();
        // Clears whatever the current message loop still holds, so nothing a test left in it runs
        // during the next test.
        ui::MessageLoop::Current().Reset();
    }
    template <class T>
    std::shared_ptr<T> Add(const std::string& name) {
        // Creates the control in the form's own collection and then watches it; controls made
        // through Controls().Create directly, like the spinner and frames below, raise events the
        // log never sees.
        auto control = form->Controls().Create<T>(name);
        log.Watch(*control);
        return control;
    }
    std::shared_ptr<ui::Window> form = std::make_shared<ui::Window>();
    EventLog log;
};

TEST_F(ControlsTest, ProgrammaticSetsRaiseTheEventsOfTheWindowsControls) {
    auto text = Add<ui::TextBox>("txtEnergy");
    auto label = Add<ui::Label>("lblComms");
    auto check = Add<ui::CheckBox>("chkExternalLoad");
    auto combo = Add<ui::ComboBox>("cboECGWave");
    combo->AddItem("Off");
    combo->AddItem("Normal Sinus");

    text->SetText("100");
    text->SetText("100");  // unchanged: no event
    label->SetCaption("600");
    check->SetChecked(ui::vbChecked);
    check->SetChecked(ui::vbChecked);
    combo->SetListIndex(1);
    combo->SetListIndex(1);
    combo->SetText("Off");  // a drop-down list selects the entry with that text

    // Traced: the repeated text gives one Change and the caption another; the repeated check gives
    // one Click, the repeated index one Click, and choosing "Off" by its text a third Click.
    EXPECT_EQ(log.events, (std::vector<std::string>{"Change", "Change", "Click", "Click", "Click"}));
    EXPECT_EQ(combo->Text(), "Off");
    // "Asystole" is no entry of the drop-down, index 2 lies past its two entries, and 3 is no
    // check state, so each of these throws.
    EXPECT_THROW(combo->SetText("Asystole"), com::Error);
    EXPECT_THROW(combo->SetListIndex(2), com::Error);
    EXPECT_THROW(check->SetValue(com::Variant(int16_t(3))), com::Error);
}

TEST_F(ControlsTest, ListKeepsItsSelectionWhenEntriesAreInsertedOrRemoved) {
    auto list = Add<ui::ComboBox>("cboMtiType");
    list->AddItem("VANDREL K40DP");
    list->AddItem("VANDREL K30D", 0);
    // Inserting at 0 puts "VANDREL K30D" first, and NewIndex reports where the last added item
    // went.
    EXPECT_EQ(list->NewIndex(), 0);
    list->SetListIndex(1);
    // The selected K40DP moves from 1 to 2 when OTHER goes in before it, so the selection follows
    // the entry rather than the number.
    list->AddItem("OTHER", 0);
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(list->Text(), "VANDREL K40DP");
    list->RemoveItem(2);
    // Removing the selected entry leaves nothing selected, shown as -1.
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_THROW(list->List(5), com::Error);
    list->Clear();
    EXPECT_EQ(list->ListCount(), 0);
}

TEST_F(ControlsTest, CheckListRaisesItemCheckWithTheIndex) {
    auto list = Add<ui::ListBox>("lstSettings");
    list->SetStyle(ui::vbListBoxCheckbox);
    list->AddItem("Skip");
    list->AddItem("N/A");
    // The second identical set raises nothing, so only one ItemCheck(1) is logged; the operator's
    // check of entry 0 adds ItemCheck(0) once DoEvents runs it.
    list->SetSelected(1, true);
    list->SetSelected(1, true);
    ui::Operator::Check(list, 0, true);
    ui::DoEvents();
    EXPECT_TRUE(list->Selected(0));
    EXPECT_EQ(log.events, (std::vector<std::string>{"ItemCheck(1)", "ItemCheck(0)"}));
}

TEST_F(ControlsTest, ChoosingAnOptionButtonClearsItsSiblingsInTheSameContainerOnly) {
    auto frame = form->Controls().Create<ui::Frame>("fraA");
    auto a = frame->Controls().Create<ui::OptionButton>("optA");
    auto b = frame->Controls().Create<ui::OptionButton>("optB");
    auto outside = form->Controls().Create<ui::OptionButton>("optC");
    outside->SetValue(com::Variant(true));
    // Clicking b clears a because both sit in fraA, while optC, chosen in the form's own
    // collection, keeps its value.
    a->Click();
    b->Click();
    EXPECT_FALSE(a->Chosen());
    EXPECT_TRUE(b->Chosen());
    EXPECT_TRUE(outside->Chosen());
    // Parent gives the form even for a button made in the frame's collection, so grouping does not
    // follow Parent.
    EXPECT_EQ(b->Parent(), form);
}

TEST_F(ControlsTest, OperatorTypingIntoAFocusedTextBoxAndAReadOnlyOne) {
    auto energy = Add<ui::TextBox>("txtEnergy");
    auto rate = Add<ui::TextBox>("txtRate");
    rate->SetLocked(true);
    ui::Operator::Type(energy, "150");
    ui::Operator::Type(rate, "999");
    ui::DoEvents();
    EXPECT_EQ(energy->Text(), "150");
    EXPECT_EQ(rate->Text(), "");
    // The locked box neither changed nor took the focus, so the log holds only energy's GotFocus
    // and Change, and the active control stays energy.
    EXPECT_EQ(log.events, (std::vector<std::string>{"GotFocus", "Change"}));
    EXPECT_EQ(ui::Control::ActiveControl(), energy);
}

// Typing key by key: each key is offered to the box's KeyPress handler, which may drop it (code
// 0) or change it; a key left standing replaces the whole old text first, then goes in at the
// caret, one Change a key; backspace takes back the character before the caret.
TEST_F(ControlsTest, KeysTypedIntoATextBoxPassItsKeyPressFilter) {
    auto rate = Add<ui::TextBox>("txtRate");
    rate->SetText(" ");
    // Filters the keys: digits, backspace (8) and U pass, u is turned into U, and anything else is
    // set to 0 and so dropped.
    rate->Events().Connect([](const std::string& name, com::VariantArray& arguments) {
        if (name != "KeyPress") return;
        int32_t key = arguments[0].ToLong();
        if (key == 'u') arguments[0] = com::Variant(int16_t('U'));  // a handler may change the key
        else if (!(key >= '0' && key <= '9') && key != 8 && key != 'U') arguments[0] = com::Variant(int16_t(0));
    });
    // Drops the Change that SetText(" ") raised, so the count below covers only the typed keys.
    log.events.clear();
    // Traced: '-' dropped, '7' replaces the old " " to give "7", 'x' dropped, '2' gives "72", '.'
    // dropped, '5' gives "725", 'u' turned into 'U' gives "725U"; four keys stood, so there are
    // four Changes.
    ui::Operator::TypeKeys(rate, "-7x2.5u");
    ui::DoEvents();
    EXPECT_EQ(rate->Text(), "725U");
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "Change"), 4);
    // The 9 replaces all of "725U" rather than joining it, so a single backspace already empties
    // the box before the 8 goes in.
    ui::Operator::TypeKeys(rate, std::string("9\b\b8", 4));  // 9, backspace twice (once on nothing), 8
    ui::DoEvents();
    EXPECT_EQ(rate->Text(), "8");
    // A locked box takes no key at all.
    rate->SetLocked(true);
    ui::Operator::TypeKeys(rate, "1");
    ui::DoEvents();
    EXPECT_EQ(rate->Text(), "8");
}

TEST_F(ControlsTest, ActionsInsideADisabledContainerDoNothing) {
    auto frame = form->Controls().Create<ui::Frame>("fraSetup");
    auto check = frame->Controls().Create<ui::CheckBox>("chkExternalLoad");
    frame->SetEnabled(false);
    // Disabling only the frame is enough to stop the operator's click on the check box inside it.
    ui::Operator::Click(check);
    ui::DoEvents();
    EXPECT_EQ(check->Checked(), ui::vbUnchecked);
}

TEST_F(ControlsTest, UpDownStepsFromItsBuddysTextWithinTheRange) {
    auto label = Add<ui::Label>("lblComms");
    // The spinner is not watched, so the log below holds the label's Changes for 600, 700, 2950
    // and 3000, and none for the step that stayed at the top.
    auto spin = form->Controls().Create<ui::UpDown>("updCommTimeOut");
    // Range 300 to 3000, in steps of 100.
    spin->SetRange(300, 3000);
    spin->SetIncrement(100);
    spin->SetBuddyControl(label);
    label->SetCaption("600");  // written by the program, not through the spinner
    // Steps from the buddy's text, 600, set by the program, giving 700.
    spin->StepUp();
    EXPECT_EQ(label->Caption(), "700");
    label->SetCaption("2950");
    // 2950 + 100 would be 3050, so the step stops at the top of the range, 3000.
    spin->StepUp();
    EXPECT_EQ(label->Caption(), "3000");
    spin->StepUp();  // at the top: stays
    EXPECT_EQ(spin->Position(), 3000);
    // 200 lies below the range's lower end of 300, so it throws.
    EXPECT_THROW(spin->SetValue(com::Variant(int32_t(200))), com::Error);
    EXPECT_EQ(log.events, (std::vector<std::string>{"Change", "Change", "Change", "Change"}));  // the label's
}

TEST_F(ControlsTest, SliderMovedByTheOperatorScrollsAndSetByTheProgramOnlyChanges) {
    auto slider = Add<ui::Slider>("sldBPM");
    slider->SetMax(36);
    slider->SetValue(com::Variant(int32_t(6)));
    // 99 lies past the maximum of 36 and ends at 36; the operator's move raises Scroll then
    // Change, after the Change from the program's SetValue to 6.
    ui::Operator::Slide(slider, 99);
    ui::DoEvents();
    EXPECT_EQ(slider->Position(), 36);
    EXPECT_EQ(log.events, (std::vector<std::string>{"Change", "Scroll", "Change"}));
    // 37 is one past the maximum set above.
    EXPECT_THROW(slider->SetValue(com::Variant(int32_t(37))), com::Error);
}

TEST_F(ControlsTest, ListViewRowsAndSubItemsByKeyInAnyLetterCase) {
    auto list = Add<ui::ListView>("lvwResult");
    list->SetView(ui::lvwReport);
    list->AddColumn("", "Settings", 2450);
    // Row numbers start at 1, as the first row added after ClearItems below comes back as 1.
    int32_t row = list->AddItem("EPKV", "Peak voltage");
    list->AddSubItem(row, "val", " ");
    // Keys match in any letter case, so "epkv" finds "EPKV", and "EpKv" counts as a duplicate that
    // throws.
    EXPECT_EQ(list->FindItem("epkv"), row);
    EXPECT_THROW(list->AddItem("EpKv", "again"), com::Error);
    // Sub-item keys ignore case too, and SubItem hands back the stored sub-item, so these
    // assignments change what is kept.
    list->SubItem(row, "VAL").Text = "150.2 J";
    list->SubItem(row, "val").Bold = true;
    EXPECT_EQ(list->SubItem(row, "val").Text, "150.2 J");
    EXPECT_THROW(list->SubItem(row, "hi"), com::Error);
    list->SetSelectedIndex(row);
    // An empty key may be used more than once; each such row just takes the next number.
    EXPECT_EQ(list->AddItem("", "no key"), row + 1);
    EXPECT_EQ(list->AddItem("", "no key either"), row + 2);
    // No row is found by the empty key; 0 is the answer for a key not found, as for "EPKV" after
    // ClearItems.
    EXPECT_EQ(list->FindItem(""), 0);
    list->ClearItems();
    // Clearing the rows also drops the selection made above, leaving 0.
    EXPECT_EQ(list->SelectedIndex(), 0);
    // A cleared list forgets its keys: they may be used again, counted from the first row.
    EXPECT_EQ(list->FindItem("EPKV"), 0);
    EXPECT_EQ(list->AddItem("ePkV", "again"), 1);
    EXPECT_EQ(list->FindItem("EPKV"), 1);
    ui::Operator::MouseDown(list, ui::vbRightButton);
    ui::DoEvents();
    // Only the right-button press is logged: its button arrives as 2 and the other three arguments
    // are 0.
    EXPECT_EQ(log.events, (std::vector<std::string>{"MouseDown(2,0,0,0)"}));
}

TEST_F(ControlsTest, GridDrawsOnceWhenResumedAndReportsClicksOnCells) {
    auto grid = Add<ui::Grid>("sgResult");
    grid->AddColumn("DESP", "Description", 0, -1, 150);
    grid->AddColumn("PASS", "Test Passed", 2, -1, 90);
    grid->SetColumnTag(2, "ARR");
    int drawn = grid->DrawCount();
    // While redraw is off the two cell changes are held back; turning it on draws once for both,
    // rather than once per change.
    grid->SetRedraw(false);
    grid->CellDetails(1, 1, com::Variant("Arrhythmia"), 0);
    grid->CellDetails(1, 2, com::Variant(), 1, 0, ui::kDefaultColour, ui::kDefaultColour, std::nullopt, 45);
    grid->SetRedraw(true);
    EXPECT_EQ(grid->DrawCount(), drawn + 1);
    EXPECT_EQ(grid->CellAt(1, 2).Icon, 0);
    // Without the optional arguments the cell goes back to its defaults, and its icon reads -1
    // again.
    grid->CellDetails(1, 2);
    EXPECT_EQ(grid->CellAt(1, 2).Icon, -1);
    EXPECT_EQ(grid->ColumnWidth("PASS"), 90);
    EXPECT_EQ(grid->ColumnTag(2), "ARR");
    // The grid has only two columns, so column 3 throws.
    EXPECT_THROW(grid->CellDetails(1, 3), com::Error);

    // Clicking a cell makes its column current and logs a MouseDown; dragging the column logs
    // ColumnWidthChanging with the column and the new width, which the grid then keeps.
    ui::Operator::ClickCell(grid, 1, 2);
    ui::Operator::DragColumn(grid, 2, 120);
    ui::DoEvents();
    EXPECT_EQ(grid->CurrentColumn(), 2);
    EXPECT_EQ(grid->ColumnWidth("PASS"), 120);
    EXPECT_EQ(log.events, (std::vector<std::string>{"MouseDown(1,0,0,0)", "ColumnWidthChanging(2,120)"}));
}

TEST_F(ControlsTest, GraphRefusesPointsBeyondItsCountAndClearsOnPointMinusOne) {
    auto graph = Add<ui::Graph>("pegGraph");
    // Four points means indices 0 to 3; index 4 is refused for both data and labels.
    graph->SetPoints(4);
    graph->SetYData(0, 3, -1e-11);
    EXPECT_THROW(graph->SetYData(0, 4, 1.0), com::Error);
    EXPECT_THROW(graph->SetPointLabel(4, "x"), com::Error);
    // Point -1 clears the whole of set 0, so the -1e-11 stored at index 3 reads 0.
    graph->SetYData(0, -1, 0);
    EXPECT_EQ(graph->YData(0, 3), 0.0);
    // Each peRedraw draws once, and nothing had drawn before it.
    graph->Action(ui::peRedraw);
    EXPECT_EQ(graph->DrawCount(), 1);
}

TEST_F(ControlsTest, PopupMenuClosesWhenTheOperatorChoosesAnItem) {
    auto menu = form->Controls().Create<ui::Menu>("mnuStdList");
    menu->SetVisible(false);
    auto caption = menu->Controls().Create<ui::Menu>("mnuCaption");
    auto bar = menu->Controls().Create<ui::Menu>("mnuStandard2");
    // Only this item is watched, so the log holds its Click and nothing from the menu itself.
    log.Watch(*bar);
    // Opens the hidden menu as a popup, with caption as its default item.
    ui::PopupMenu(menu, caption);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->DefaultItem(), caption);
    ui::Operator::Click(bar);
    ui::DoEvents();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(log.events, std::vector<std::string>{"Click"});
}

TEST_F(ControlsTest, TabStripSelectsTheFirstTabAndRaisesClickOnAnother) {
    auto tabs = Add<ui::TabStrip>("tbsTabStrip");
    tabs->AddTab("", "General");
    tabs->AddTab("", "Extra");
    // Tabs count from 1, and the first tab added is selected without raising any event.
    EXPECT_EQ(tabs->SelectedIndex(), 1);
    tabs->SetTabCaption(1, "Allgemein");
    // The operator's choice of tab 2 gives the one Click in the log; renaming tab 1 raised none.
    ui::Operator::SelectTab(tabs, 2);
    ui::DoEvents();
    EXPECT_EQ(tabs->SelectedIndex(), 2);
    EXPECT_EQ(tabs->TabCaption(1), "Allgemein");
    // Only two tabs exist, so index 3 throws.
    EXPECT_THROW(tabs->TabCaption(3), com::Error);
    EXPECT_EQ(log.events, std::vector<std::string>{"Click"});
}

}  // namespace
