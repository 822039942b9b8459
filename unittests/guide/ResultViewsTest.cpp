// The result views of the guide: the verdict grid, the result list, the comment view.
#include <gtest/gtest.h>

#include "GuideFakes.h"
#include "GuideFixture.h"
#include "guide/XChargeResult.h"
#include "guide/XDetailedResult.h"
#include "guide/XTestResult.h"
#include "host/CErrorService.h"
#include "host/ILimit.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/Services.h"
#include "model/CMeasurement.h"
#include "model/CLimitData.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Operator.h"
#include "platform/ui/TextBox.h"

namespace vandrel {
namespace {

using guidetest::FakeResult;
using guidetest::MarkingTranslator;

// Builds an initialised measurement. The tests below treat status 0 as not judged, 1 as passed and
// 2 as failed. A description such as "20120::Energy" is shown by the views as the text after "::".
std::shared_ptr<CMeasurement> Measurement(const std::string& key, const std::string& desc, const std::string& unit,
                                          int32_t type, const com::Variant& value, int32_t status) {
    auto measurement = std::make_shared<CMeasurement>();
    measurement->Initialize(key, desc, unit, type);
    measurement->SetValue(value);
    measurement->SetStatus(status);
    return measurement;
}

// Counts the view's "ItemClicked" events and prepares one measurement, key "PDA" of type 5, with
// no value and status 0. In row 1 of "sgResult", column 1 holds the description, column 2 the pass
// check and column 3 the fail check.
class VerdictGridTest : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        mView = std::make_shared<XTestResult>();
        mView->EnsureCreated();
        mGrid = std::dynamic_pointer_cast<ui::Grid>(mView->Controls().Item("sgResult"));
        mView->Events().Connect([this](const std::string& name, com::VariantArray&) {
            if (name == "ItemClicked") ++mClicks;
        });
        mResult = std::make_shared<FakeResult>();
        mMeasurement = Measurement("PDA", "20560::Asynchronous mode", "", 5, com::Variant(), 0);
        mResult->mMeasurements.push_back(mMeasurement);
    }

    // The icon index of row 1 in the given column; a column too narrow for a picture reads -1.
    int32_t Picture(int32_t column) const { return mGrid->CellAt(1, column).Icon; }
    void ClickCell(int32_t column, int16_t button = ui::vbLeftButton) {
        ui::Operator::ClickCell(mGrid, 1, column, button);
        ui::DoEvents();
    }

    std::shared_ptr<XTestResult> mView;
    std::shared_ptr<ui::Grid> mGrid;
    std::shared_ptr<FakeResult> mResult;
    std::shared_ptr<CMeasurement> mMeasurement;
    int mClicks = 0;
};

TEST_F(VerdictGridTest, StoredVerdictShowsItsCheckAndColour) {
    struct Case {
        com::Variant value;
        int32_t pass, fail;
        bool red;
    };
    // "Fail" alone ticks the fail column and reddens the description. "Pass" and boolean true tick
    // the pass column. An absent value and an empty string tick neither.
    const Case cases[] = {
        {com::Variant("Fail"), 0, 1, true},
        {com::Variant("Pass"), 1, 0, false},
        {com::Variant(), 0, 0, false},
        {com::Variant(""), 0, 0, false},
        {com::Variant(true), 1, 0, false},
    };
    for (const Case& c : cases) {
        mMeasurement->SetValue(c.value);
        mView->ShowTestResult(mResult);
        EXPECT_EQ(Picture(2), c.pass) << c.value.ToString();
        EXPECT_EQ(Picture(3), c.fail) << c.value.ToString();
        EXPECT_EQ(mGrid->CellForeColor(1, 1) == ui::RGB(255, 0, 0), c.red) << c.value.ToString();
    }
    EXPECT_EQ(mGrid->CellAt(1, 1).Text.ToString(), "Asynchronous mode");
    EXPECT_EQ(mGrid->ColumnTag(2), "PDA");
}

// A click stores the translated verdict; shown again later it must still be recognised.
TEST_F(VerdictGridTest, TranslatedVerdictIsRecognisedWhenShownAgain) {
    // The marking translator turns the stored "Fail" into "Durchgefallen". A fresh view must map
    // that word back to the fail check, and "Bestanden" back to the pass check.
    tessig::SetTranslator(std::make_shared<MarkingTranslator>());
    TestLibrary().VerdictEntryEnabled = true;
    mView->ShowTestResult(mResult);
    ClickCell(3);
    EXPECT_EQ(mMeasurement->Value().ToString(), "Durchgefallen");
    auto again = std::make_shared<XTestResult>();
    again->ShowTestResult(mResult);
    auto grid = std::dynamic_pointer_cast<ui::Grid>(again->Controls().Item("sgResult"));
    EXPECT_EQ(grid->CellAt(1, 3).Icon, XTestResult::kChecked);
    EXPECT_EQ(grid->CellAt(1, 2).Icon, XTestResult::kUnchecked);
    EXPECT_EQ(grid->CellForeColor(1, 1), ui::RGB(255, 0, 0));
    mMeasurement->SetValue(com::Variant("Bestanden"));
    again->ShowTestResult(mResult);
    EXPECT_EQ(grid->CellAt(1, 2).Icon, XTestResult::kChecked);
}

// With verdict entry enabled, a left click on a check column sets both status and value and raises
// ItemClicked once per click. Column 3 gives status 2 and "Fail"; column 2 gives status 1 and
// "Pass".
TEST_F(VerdictGridTest, LeftClickOnFailedSetsTheMeasurementAndRaisesItemClickedOnce) {
    TestLibrary().VerdictEntryEnabled = true;
    mView->ShowTestResult(mResult);
    ClickCell(3);
    EXPECT_EQ(mMeasurement->Status(), 2);
    EXPECT_EQ(mMeasurement->Value().ToString(), "Fail");
    EXPECT_EQ(Picture(3), XTestResult::kChecked);
    EXPECT_EQ(Picture(2), XTestResult::kUnchecked);
    EXPECT_EQ(mGrid->CellForeColor(1, 1), ui::RGB(255, 0, 0));
    EXPECT_EQ(mClicks, 1);
    ClickCell(2);
    EXPECT_EQ(mMeasurement->Status(), 1);
    EXPECT_EQ(mMeasurement->Value().ToString(), "Pass");
    EXPECT_EQ(mClicks, 2);
}

// Three clicks are all ignored: one before verdict entry is enabled, one on the description
// column, and one with the right button. Status stays 0 and no ItemClicked is raised.
TEST_F(VerdictGridTest, ClicksChangeNothingUnlessVerdictEntryIsEnabledWithTheLeftButtonOnACheck) {
    mView->ShowTestResult(mResult);
    ClickCell(2);  // entry not enabled
    TestLibrary().VerdictEntryEnabled = true;
    ClickCell(1);                      // the description column
    ClickCell(3, ui::vbRightButton);  // another button
    EXPECT_EQ(mMeasurement->Status(), 0);
    EXPECT_EQ(mClicks, 0);
}

TEST_F(VerdictGridTest, NoResultKeepsTheGridAndLaterClicksChangeNoMeasurement) {
    mMeasurement->SetValue(com::Variant("Pass"));
    mView->ShowTestResult(mResult);
    // ShowTestResult(nullptr) leaves the grid as drawn but lets go of the result, so a later click
    // on a check alters no measurement.
    mView->ShowTestResult(nullptr);
    EXPECT_EQ(Picture(2), XTestResult::kChecked);
    TestLibrary().VerdictEntryEnabled = true;
    ClickCell(3);
    EXPECT_EQ(mMeasurement->Value().ToString(), "Pass");
}

TEST_F(VerdictGridTest, NarrowColumnLosesItsPictureAndWideningBringsItBackCentred) {
    mMeasurement->SetValue(com::Variant("Pass"));
    mView->ShowTestResult(mResult);
    // Dragging column 2 to a width of 23 drops its picture. Widening it to 120 brings the picture
    // back with an indent of 60, half the width.
    ui::Operator::DragColumn(mGrid, 2, 23);
    ui::DoEvents();
    EXPECT_EQ(Picture(2), -1);
    ui::Operator::DragColumn(mGrid, 2, 120);
    ui::DoEvents();
    EXPECT_EQ(Picture(2), XTestResult::kChecked);
    EXPECT_EQ(mGrid->CellAt(1, 2).Indent, 60);
}

// A host that lacks the check pictures: the host hears why the grid shows no checks, and the
// verdict can still be given.
TEST_F(VerdictGridTest, CheckPicturesTheHostLacksAreReportedAndTheVerdictStillCounts) {
    // With resources lacking the check pictures, showing a result reports exactly one error, from
    // "TessigVandrelK40Test.XTestResult" and naming "CHK:UNCHECK". A click on the fail column
    // still sets status 2.
    tessig::SetResources(std::make_shared<guidetest::NoPictures>());
    auto errors = std::dynamic_pointer_cast<tessig::CErrorService>(tessig::ErrorService());
    ASSERT_TRUE(errors);
    auto view = std::make_shared<XTestResult>();
    view->ShowTestResult(mResult);
    ASSERT_EQ(errors->Reported().size(), 1u);
    EXPECT_EQ(errors->Reported()[0].ReportedBy, "TessigVandrelK40Test.XTestResult");
    EXPECT_NE(errors->Reported()[0].Description.find("CHK:UNCHECK"), std::string::npos);
    TestLibrary().VerdictEntryEnabled = true;
    auto grid = std::dynamic_pointer_cast<ui::Grid>(view->Controls().Item("sgResult"));
    ui::Operator::ClickCell(grid, 1, 3, ui::vbLeftButton);
    ui::DoEvents();
    EXPECT_EQ(mMeasurement->Status(), 2);
}

class ResultListTest : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        mView = std::make_shared<XChargeResult>();
        mView->EnsureCreated();
        mList = std::dynamic_pointer_cast<ui::ListView>(mView->Controls().Item("lvwResult"));
        mResult = std::make_shared<FakeResult>();
    }
    // Reads the text of one row's sub-item by column key: "val", "hi" or "lo".
    std::string Cell(int32_t row, const char* key) { return mList->SubItem(row, key).Text; }

    std::shared_ptr<XChargeResult> mView;
    std::shared_ptr<ui::ListView> mList;
    std::shared_ptr<FakeResult> mResult;
};

// Each measurement becomes a row of four columns. A passed value of type 1 shows as value, space
// and unit, for example "150.2 J". A not-judged value shows a single space. A failed string value
// shows without its unit. The type-5 row shows a blank value and its description as written. "hi"
// and "lo" stay blank while no standard is chosen.
TEST_F(ResultListTest, ValueTextFollowsStatusUnitAndKey) {
    mResult->mMeasurements = {
        Measurement("ENGY", "20120::Energy", "J", 1, com::Variant(150.2), 1),
        Measurement("PAVE", "20121::Peak voltage", "V", 1, com::Variant(1800.0), 0),
        Measurement("SYNC", "20300::Sync time", "ms", 1, com::Variant("NO SYNC"), 2),
        Measurement("TYPE", "Type = Monophasic", "", 5, com::Variant("Monophasic"), 1),
    };
    mView->ShowTestResult(mResult);
    ASSERT_EQ(mList->ItemCount(), 4);
    EXPECT_EQ(mList->ColumnCount(), 4);
    EXPECT_EQ(mList->Item(1).Text, "Energy");
    EXPECT_EQ(Cell(1, "val"), "150.2 J");
    EXPECT_EQ(Cell(2, "val"), " ");  // not judged yet
    EXPECT_EQ(Cell(3, "val"), "NO SYNC");
    EXPECT_EQ(Cell(4, "val"), " ");
    EXPECT_EQ(mList->Item(4).Text, "Type = Monophasic");
    EXPECT_EQ(Cell(1, "hi"), " ");
    EXPECT_EQ(Cell(1, "lo"), " ");
}

TEST_F(ResultListTest, FailedRowIsBoldRedAndARerunThatPassesIsBlack) {
    // A failed row is bold with a red value. Showing the same measurement again with status 1
    // clears the bold and turns the value black, and the first row is selected.
    auto energy = Measurement("ENGY", "20120::Energy", "J", 1, com::Variant(90.0), 2);
    mResult->mMeasurements = {energy};
    mView->ShowTestResult(mResult);
    EXPECT_TRUE(mList->Item(1).Bold);
    EXPECT_EQ(mList->SubItem(1, "val").ForeColor, ui::RGB(255, 0, 0));
    energy->SetStatus(1);
    mView->ShowTestResult(mResult);
    EXPECT_FALSE(mList->Item(1).Bold);
    EXPECT_EQ(mList->SubItem(1, "val").ForeColor, ui::vbBlack);
    EXPECT_EQ(mList->SelectedIndex(), 0);
}

TEST_F(ResultListTest, UnknownStandardChangesNoRowButIsKept) {
    mResult->mMeasurements = {Measurement("ENGY", "20120::Energy", "J", 1, com::Variant(150.0), 1)};
    // An empty CLimitData is accepted, but SetLimits(nullptr) throws. Choosing a standard it does
    // not hold, "XX", leaves both limit columns blank, also after the result is shown again.
    mView->SetLimits(std::make_shared<CLimitData>());
    mView->ShowTestResult(mResult);
    mView->SelectStandard("XX", "No such standard", false);
    EXPECT_EQ(Cell(1, "hi"), " ");
    mView->ShowTestResult(mResult);
    EXPECT_EQ(Cell(1, "lo"), " ");
    EXPECT_THROW(mView->SetLimits(nullptr), com::Error);
}

TEST_F(ResultListTest, ChosenStandardFillsTheLimitColumnsAndIsAppliedAgainAfterARerun) {
    auto energy = Measurement("ENGY", "20120::Energy", "J", 1, com::Variant(150.2), 1);
    energy->SetValueFormat("0.0");
    mResult->mMeasurements = {energy};
    // The limit gives "ENGY" a high bound of 165 and a low bound of 135, under the standard "IEC".
    auto limits = std::make_shared<guidetest::FakeLimits>();
    limits->mStandards = tessig::CreateStandardCollection();
    auto standard = tessig::CreateStandard();
    standard->Initialize("IEC", "IEC 60601-2-4", 0);
    auto limit = tessig::CreateLimit();
    limit->Initialize("ENGY", "J", "", "");
    limit->SetBoundEnabled(tessig::ILimit::lbHigh, true);
    limit->SetBoundValue(tessig::ILimit::lbHigh, 165);
    limit->SetBoundEnabled(tessig::ILimit::lbLow, true);
    limit->SetBoundValue(tessig::ILimit::lbLow, 135);
    standard->AppendLimit(limit);
    limits->Standards()->Add(standard);
    mView->ShowTestResult(mResult);
    mView->SetLimits(limits);
    EXPECT_EQ(Cell(1, "hi"), " ");  // blank until a standard is chosen
    // Once the standard is chosen, the bounds are formatted with the measurement's "0.0" format
    // plus its unit, so 165 shows as "165.0 J". The standard's description becomes the tooltip.
    // Showing the result again applies the standard once more.
    mView->SelectStandard("IEC", "IEC 60601-2-4", false);
    EXPECT_EQ(Cell(1, "val"), "150.2 J");
    EXPECT_EQ(Cell(1, "hi"), "165.0 J");
    EXPECT_EQ(Cell(1, "lo"), "135.0 J");
    EXPECT_EQ(mList->SubItem(1, "hi").ToolTipText, "IEC 60601-2-4");
    mView->ShowTestResult(mResult);
    EXPECT_EQ(Cell(1, "hi"), "165.0 J");
}

TEST_F(ResultListTest, RightMouseButtonOnTheListIsRaisedByTheView) {
    std::vector<int32_t> buttons;
    // A mouse-down on the list is raised as the view's own "MouseDown", with the button as its
    // first argument: 2 for the right button.
    mView->Events().Connect([&](const std::string& name, com::VariantArray& arguments) {
        if (name == "MouseDown") buttons.push_back(arguments.at(0).ToLong());
    });
    mList->MouseDown(ui::vbRightButton);
    EXPECT_EQ(buttons, std::vector<int32_t>{2});
}

TEST(CommentViewTest, ShowsTheCommentReadOnlyAndNothingForOtherObjects) {
    // The view shows a result's comment in a locked box. An object carrying no comment, here a
    // CMeasurement, empties the box, which stays locked. SetLocked changes what Locked reports.
    auto view = std::make_shared<XDetailedResult>();
    auto result = std::make_shared<FakeResult>();
    result->SetComment("Paddles worn");
    view->Initialize(com::Variant(result));
    auto box = std::dynamic_pointer_cast<ui::TextBox>(view->Controls().Item("txtComment"));
    EXPECT_EQ(box->Text(), "Paddles worn");
    EXPECT_TRUE(box->Locked());
    view->Initialize(com::Variant(std::make_shared<CMeasurement>()));
    EXPECT_EQ(box->Text(), "");
    EXPECT_TRUE(box->Locked());
    view->SetLocked(false);
    EXPECT_FALSE(view->Locked());
}

}  // namespace
}  // namespace vandrel
