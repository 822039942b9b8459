// The normal-sinus result view: the typed rate judged against the chosen standard's limits,
// the marks, the withdrawal of a verdict when the rate is edited, and the rate box.
#include "testtypes/ecg/nsw/XNSWTestResult.h"

#include <optional>

#include "host/ILimit.h"
#include "host/ILimitData.h"
#include "host/IStandard.h"
#include "host/ITestElement.h"
#include "model/CMeasurement.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Operator.h"
#include "platform/ui/TextBox.h"
#include "testtypes/ecg/common/EcgFixture.h"
#include "testtypes/ecg/nsw/CResultNSW.h"

namespace vandrel {
namespace {

using Column = XNSWTestResult;

class XNSWTestResultTest : public testing::EcgFixture {
protected:
    void SetUp() override {
        EcgFixture::SetUp();
        ui::MessageLoop::Current().Reset();
        element = com::CreateObjectAs<tessig::ITestElement>("TessigVandrelK40Test.CTestNSW");
        element->Initialize("VandrelK40", 400, 400);
        result->Initialize(nullptr);
    }
    void TearDown() override {
        view.reset();
        ui::MessageLoop::Current().Reset();
        EcgFixture::TearDown();
    }
    // A view as the guide makes it: the result shown, then the limits given.
    void Open() {
        view = std::make_shared<XNSWTestResult>();
        view->EnsureCreated();
        view->Events().Connect([this](const std::string& name, com::VariantArray&) {
            if (name == "ItemClicked") ++clicks;
        });
        view->ShowTestResult(result);
        view->SetLimits(element->Limits());
    }
    // A standard of the test's limits with the bounds of "ECGM" given (none: not enabled).
    void AddStandard(const std::string& name, std::optional<float> high, std::optional<float> low) {
        auto standard = element->Limits()->CreateStandard(name, name + " limits");
        ASSERT_TRUE(standard);
        for (const auto& limit : standard->Limits()) {
            limit->SetBoundEnabled(0, high.has_value());
            limit->SetBoundValue(0, high.value_or(0));
            limit->SetBoundEnabled(1, low.has_value());
            limit->SetBoundValue(1, low.value_or(0));
        }
    }
    void Choose(const std::string& name) { view->SelectStandard(name, name + " limits", false); }
    void Type(const std::string& text) { view->RateBox()->SetText(text); }
    void Click(int32_t column, int16_t button = ui::vbLeftButton) { view->Grid()->MouseDownOnCell(1, column, button); }
    int32_t Icon(int32_t column) { return view->Grid()->CellAt(1, column).Icon; }
    std::shared_ptr<CMeasurement> Rate() {
        return std::dynamic_pointer_cast<CMeasurement>(result->Measurement(com::Variant("ECGM")));
    }

    std::shared_ptr<tessig::ITestElement> element;
    std::shared_ptr<CResultNSW> result = std::make_shared<CResultNSW>();
    std::shared_ptr<XNSWTestResult> view;
    int clicks = 0;
};

TEST_F(XNSWTestResultTest, TheGridAndTheRateBox) {
    TestLibrary().TypedHeartRate = 66;  // the last verdict of an earlier test
    Open();
    auto grid = view->Grid();
    ASSERT_EQ(grid->Columns(), 4);
    EXPECT_EQ(grid->ColumnAt(1).Header, "Description");
    EXPECT_EQ(grid->ColumnAt(2).Header, "BPM");
    EXPECT_EQ(grid->ColumnAt(3).Header, "Test Passed");
    EXPECT_EQ(grid->ColumnAt(4).Header, "Test Failed");
    EXPECT_EQ(grid->ColumnTag(3), "ECGM");
    EXPECT_EQ(grid->CellAt(1, 1).Text, com::Variant("ECG Monitor"));
    EXPECT_EQ(Icon(3), 0);
    EXPECT_EQ(Icon(4), 0);
    EXPECT_EQ(view->RateBox()->Text(), "");  // the shown result's (empty) value, not the 66
    EXPECT_FALSE(view->RateBox()->Visible());

    // Verdict entry opens: the box shows over the rate cell and follows the widened column.
    TestLibrary().VerdictEntryEnabled = true;
    ui::Operator::DragColumn(grid, 1, 200);
    ui::DoEvents();
    ui::DoEvents();
    auto box = view->RateBox();
    EXPECT_TRUE(box->Visible());
    auto cell = grid->CellBoundary(1, 2);
    EXPECT_FLOAT_EQ(box->Left(), grid->Left() + cell.Left);
    EXPECT_FLOAT_EQ(box->Width(), cell.Width);
    EXPECT_EQ(ui::Control::ActiveControl(), box);

    // Only digits and backspace can be typed.
    for (int32_t key : {int32_t('7'), int32_t('0'), 8, int32_t('a'), int32_t('.'), int32_t('-'), int32_t(' '), 13}) {
        com::VariantArray arguments{com::Variant(int16_t(key))};
        box->Events().RaiseEventRef("KeyPress", arguments);
        bool kept = (key >= '0' && key <= '9') || key == 8;
        EXPECT_EQ(arguments[0].ToLong(), kept ? key : 0) << key;
    }
}

// The box follows what it depends on as it changes, with nothing polling: verdict entry
// opening (shown, focused) and closing (hidden), and the grid's place when the view is moved.
TEST_F(XNSWTestResultTest, TheRateBoxFollowsVerdictEntryAndTheGridAtOnce) {
    Open();
    auto box = view->RateBox();
    auto grid = view->Grid();
    TestLibrary().VerdictEntryEnabled = true;
    EXPECT_TRUE(box->Visible());
    EXPECT_EQ(ui::Control::ActiveControl(), box);
    EXPECT_FLOAT_EQ(box->Left(), grid->Left() + grid->CellBoundary(1, 2).Left);
    view->Move(330, 2310, 8550, 2895);
    EXPECT_FLOAT_EQ(box->Left(), grid->CellBoundary(1, 2).Left);  // the grid fills the view
    EXPECT_FLOAT_EQ(box->Top(), grid->CellBoundary(1, 2).Top + 15);
    TestLibrary().VerdictEntryEnabled = false;
    EXPECT_FALSE(box->Visible());

    // A view that is gone follows nothing: the flag still changes without it.
    view.reset();
    TestLibrary().VerdictEntryEnabled = true;
    EXPECT_TRUE(TestLibrary().VerdictEntryEnabled);
}

// What a click on PASS or FAIL gives, by the chosen standard's bounds for "ECGM" and the text
// in the rate box ("-": no mark and no event; the focus goes into the box).
TEST_F(XNSWTestResultTest, TheVerdictOfAClick) {
    AddStandard("Range", 100.0f, 60.0f);
    AddStandard("Exact", 72.0f, 72.0f);
    AddStandard("Crossed", 50.0f, 60.0f);
    AddStandard("LowOnly", std::nullopt, 60.0f);
    AddStandard("HighOnly", 100.0f, std::nullopt);
    AddStandard("Zero", 0.0f, 0.0f);
    AddStandard("Unbounded", std::nullopt, std::nullopt);
    struct Case {
        const char* Standard;  // "": none chosen
        const char* Typed;
        int32_t Column;
        const char* Verdict;  // "PASS", "FAIL" or "-"
        int32_t TypedRate;
    };
    const Case cases[] = {
        {"", "", Column::kPassColumn, "PASS", 0},
        {"", "250", Column::kFailColumn, "FAIL", 250},
        {"Zero", "", Column::kPassColumn, "PASS", 0},
        {"Unbounded", "30", Column::kPassColumn, "PASS", 30},
        {"Range", "60", Column::kPassColumn, "PASS", 60},
        {"Range", "100", Column::kPassColumn, "PASS", 100},
        {"Range", "72", Column::kPassColumn, "PASS", 72},
        {"Range", "59", Column::kPassColumn, "FAIL", 59},
        {"Range", "101", Column::kPassColumn, "FAIL", 101},
        {"Range", "72", Column::kFailColumn, "FAIL", 72},
        {"Range", "", Column::kPassColumn, "-", 0},
        {"Range", "", Column::kFailColumn, "-", 0},
        {"Exact", "72", Column::kPassColumn, "PASS", 72},
        {"Exact", "73", Column::kPassColumn, "FAIL", 73},
        {"Crossed", "55", Column::kPassColumn, "FAIL", 55},
        {"HighOnly", " ", Column::kPassColumn, "PASS", 0},
        {"HighOnly", "101", Column::kPassColumn, "FAIL", 101},
        {"LowOnly", "72", Column::kPassColumn, "PASS", 72},
        {"LowOnly", "400", Column::kPassColumn, "PASS", 400},
        {"LowOnly", "59", Column::kPassColumn, "FAIL", 59},
        {"LowOnly", "72", Column::kFailColumn, "FAIL", 72},
    };
    TestLibrary().VerdictEntryEnabled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Standard) + " \"" + c.Typed + "\" " + std::to_string(c.Column));
        result->Initialize(nullptr);
        clicks = 0;
        TestLibrary().TypedHeartRate = -1;
        Open();
        if (*c.Standard) Choose(c.Standard);
        Type(c.Typed);
        Click(c.Column);
        std::string verdict = c.Verdict;
        EXPECT_EQ(TestLibrary().TypedHeartRate, c.TypedRate);
        EXPECT_EQ(Icon(3), verdict == "PASS" ? 1 : 0);
        EXPECT_EQ(Icon(4), verdict == "FAIL" ? 1 : 0);
        EXPECT_EQ(Rate()->Status(), verdict == "PASS" ? 1 : verdict == "FAIL" ? 2 : 0);
        EXPECT_EQ(clicks, verdict == "-" ? 0 : 1);
        if (verdict == "-") EXPECT_EQ(ui::Control::ActiveControl(), view->RateBox());
        else EXPECT_EQ(view->Grid()->CellForeColor(1, 1), verdict == "FAIL" ? ui::RGB(255, 0, 0) : ui::vbWindowText);
    }
}

// A standard chosen after another starts from no bounds: without a limit for "ECGM" (or not
// found) the click alone is the verdict, not the bounds chosen before.
TEST_F(XNSWTestResultTest, ChoosingAnotherStandardForgetsTheBoundsBefore) {
    AddStandard("Range", 100.0f, 60.0f);
    AddStandard("Unbounded", std::nullopt, std::nullopt);
    Open();
    TestLibrary().VerdictEntryEnabled = true;
    for (const char* next : {"Unbounded", "Missing"}) {
        Choose("Range");
        EXPECT_EQ(view->HighLimit(), 100.0);
        EXPECT_EQ(view->LowLimit(), 60.0);
        Choose(next);
        EXPECT_FALSE(view->HighLimit()) << next;
        EXPECT_FALSE(view->LowLimit()) << next;
        Type("150");
        Click(Column::kPassColumn);
        EXPECT_EQ(Rate()->Status(), 1) << next;
    }
}

// A number beyond any rate (pasted in) is refused: no verdict on it, and none on the rate
// typed before.
TEST_F(XNSWTestResultTest, ARateTooLargeToReadIsRefused) {
    AddStandard("Range", 100.0f, 60.0f);
    TestLibrary().VerdictEntryEnabled = true;
    Open();
    Choose("Range");
    Type("72");
    Click(Column::kPassColumn);
    ASSERT_EQ(clicks, 1);
    Type("99999999999");
    Click(Column::kPassColumn);
    EXPECT_EQ(clicks, 2);  // only the withdrawal of the verdict on 72
    EXPECT_EQ(Icon(3), 0);
    EXPECT_EQ(Icon(4), 0);
    EXPECT_EQ(Rate()->Status(), 0);
    EXPECT_EQ(TestLibrary().TypedHeartRate, 72);
    EXPECT_EQ(ui::Control::ActiveControl(), view->RateBox());
}

// Editing the rate after a verdict withdraws it in the view and in the result (the guide is
// told through "ItemClicked" with the cleared flag set); editing without a verdict does nothing.
TEST_F(XNSWTestResultTest, EditingTheRateAfterAVerdictWithdrawsIt) {
    TestLibrary().VerdictEntryEnabled = true;
    Open();
    Type("80");
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(TestLibrary().VerdictCleared);
    Click(Column::kFailColumn);
    result->StoreResult(TestLibrary().TypedHeartRate);
    result->SetStatus(2);
    ASSERT_EQ(Icon(4), 1);
    Type("8");
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(TestLibrary().VerdictCleared);
    EXPECT_EQ(Icon(3), 0);
    EXPECT_EQ(Icon(4), 0);
    EXPECT_EQ(Rate()->Status(), 0);
    EXPECT_TRUE(Rate()->Value().IsEmpty());
    EXPECT_EQ(result->Status(), 0);
}

// Clicks do nothing while verdict entry is closed, with the right button, or outside the check
// cells (there they put the focus into the box).
TEST_F(XNSWTestResultTest, ClicksThatGiveNoVerdict) {
    Open();
    Type("72");
    Click(Column::kPassColumn);
    TestLibrary().VerdictEntryEnabled = true;
    Click(Column::kPassColumn, ui::vbRightButton);
    Click(1);
    EXPECT_EQ(ui::Control::ActiveControl(), view->RateBox());
    Click(Column::kRateColumn);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Rate()->Status(), 0);
    EXPECT_EQ(view->Grid()->ReleaseCount(), 4);
}

// A stored verdict is drawn from its status; a narrowed check column loses its box, and widened
// again shows the mark of the last click on this view.
TEST_F(XNSWTestResultTest, StoredVerdictsAndColumnWidths) {
    Rate()->SetStatus(2);
    result->StoreResult(55);
    Open();
    EXPECT_EQ(view->RateBox()->Text(), "55");
    EXPECT_EQ(Icon(4), 1);
    EXPECT_EQ(view->Grid()->CellForeColor(1, 1), ui::RGB(255, 0, 0));
    view->Grid()->DragColumnWidth(4, 20);
    EXPECT_EQ(Icon(4), -1);
    view->Grid()->DragColumnWidth(4, 90);
    EXPECT_EQ(Icon(4), 0);  // the stored mark was not a click of this view
    TestLibrary().VerdictEntryEnabled = true;
    Type("55");
    Click(Column::kPassColumn);
    view->Grid()->DragColumnWidth(3, 20);
    view->Grid()->DragColumnWidth(3, 120);
    EXPECT_EQ(Icon(3), 1);
    EXPECT_EQ(view->Grid()->CellAt(1, 3).Indent, 60);

    view->ShowTestResult(nullptr);  // forgets the result, leaves the grid
    EXPECT_EQ(Icon(3), 1);
}

}  // namespace
}  // namespace vandrel
