/*
 * Builds and drives the verdict grid. CreateControls makes the grid and its image list, hooks the
 * grid's mouse and column-width events, and adds the columns in this order: DESP, the derived
 * view's own columns, PASS and FAIL. ShowTestResult draws each measurement into row 1 and tags
 * both check columns with that measurement's key. A click later finds the measurement by that tag,
 * writes the verdict's status and value into it and redraws. mRowPictures keeps the last check
 * pictures so that a check column widened again can draw them back.
 */
#include "guide/XTestResult.h"

#include "model/PlugInIds.h"
#include "model/ReportErrors.h"

#include "guide/MGuideBitmaps.h"
#include "host/IMeasurement.h"
#include "host/IPicture.h"
#include "host/IResultData.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "model/CMeasurement.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ImageList.h"

namespace vandrel {
namespace {

constexpr const char* kSource = "TessigVandrelK40Test.XTestResult";
constexpr const char* kPass = "20595::Pass";
constexpr const char* kFail = "20596::Fail";
constexpr int32_t kFailedColour = ui::RGB(255, 0, 0);
constexpr int32_t kPictureAlignment = 1;
// Alignment of a picture put back after its column was widened.
constexpr int32_t kRedrawnAlignment = 0x40020;

std::string Translate(const std::string& text) { return tessig::Translator()->Translate(kSection, text, {}); }

// Rounds half to even: a width of 90 gives 45, 91 gives 46 (45.5) and 93 gives 46 (46.5).
int32_t HalfOf(int32_t width) { return static_cast<int32_t>(com::RoundHalfEven(width / 2.0)); }

}  // namespace

// Default view: a description 150 wide and no own columns, so PASS is column 2 and FAIL column 3.
XTestResult::XTestResult() : XTestResult(150, {}) {}

XTestResult::XTestResult(int32_t descriptionWidth, std::vector<Column> ownColumns)
    : mDescriptionWidth(descriptionWidth), mOwnColumns(std::move(ownColumns)) {
    // The description is column 1 and the own columns follow it, so with two own columns PASS is 4
    // and FAIL 5.
    mPassColumn = 2 + static_cast<int32_t>(mOwnColumns.size());
    mFailColumn = mPassColumn + 1;
    SetBackColor(ui::vbWindowBackground);
    SetFont(ui::Font{"MS Sans Serif", 8.25f, false, false});
}

std::shared_ptr<ui::Grid> XTestResult::Grid() { return std::dynamic_pointer_cast<ui::Grid>(Controls().Item("sgResult")); }

void XTestResult::CreateControls() {
    auto grid = Controls().Create<ui::Grid>("sgResult");
    Controls().Create<ui::ImageList>("imgResult");
    grid->SetFont(ui::Font{"MS Sans Serif", 8.25f, false, false});
    // The handler holds only a weak reference, so a grid event after the control is gone is
    // dropped.
    std::weak_ptr<ui::Control> weak = weak_from_this();
    grid->Events().Connect([weak](const std::string& name, com::VariantArray& arguments) {
        auto self = std::dynamic_pointer_cast<XTestResult>(weak.lock());
        if (!self) return;
        // The grid passes the button, and the column with its width, as numbers.
        if (name == "MouseDown" && !arguments.empty()) {
            self->OnMouseDown(arguments[0].ToLong());
        } else if (name == "ColumnWidthChanging" && arguments.size() >= 2) {
            self->OnColumnWidthChanging(arguments[0].ToLong(), arguments[1].ToLong());
        }
    });
    tessig::Translator()->TranslateControls(kSection, Controls());
    SetupGrid();
}

void XTestResult::SetupGrid() {
    auto grid = Grid();
    // The check pictures come from the host's resources; without them the operator sees no
    // verdict in the grid, so the host hears why.
    ReportErrors(kSource, [&] {
        auto images = std::dynamic_pointer_cast<ui::ImageList>(Controls().Item("imgResult"));
        images->Add(LibraryPicture("CHK:UNCHECK")->Key());
        images->Add(LibraryPicture("CHK:CHECK")->Key());
        grid->SetImageList(images);
    });
    grid->SetBackColor(ui::vbWindowBackground);
    grid->SetForeColor(ui::vbWindowText);
    // This order fixes the column numbers computed in the constructor: description, own columns,
    // then the two checks, each 90 wide.
    grid->AddColumn("DESP", Translate("311::Description"), 0, -1, mDescriptionWidth);
    for (const Column& column : mOwnColumns) grid->AddColumn(column.Key, Translate(column.Title), 2, -1, column.Width);
    grid->AddColumn("PASS", Translate("2051::Test Passed"), 2, -1, 90);
    grid->AddColumn("FAIL", Translate("2052::Test Failed"), 2, -1, 90);
}

void XTestResult::Clear() {
    EnsureCreated();
    Grid()->Clear();
}

void XTestResult::DrawCheck(int32_t column, int32_t picture) {
    auto grid = Grid();
    // Any column other than PASS takes its width from FAIL; the last argument is half that width,
    // e.g. 45 for the default 90.
    int32_t width = grid->ColumnWidth(column == mPassColumn ? "PASS" : "FAIL");
    grid->CellDetails(1, column, com::Variant(), kPictureAlignment, picture, ui::kDefaultColour, ui::kDefaultColour,
                      std::nullopt, HalfOf(width));
}

void XTestResult::ShowTestResult(std::shared_ptr<tessig::IResultData> irdResult) {
    EnsureCreated();
    mResult = irdResult;
    // A null result is still kept, so later clicks write nothing, and the grid keeps what it
    // showed.
    if (!irdResult) return;
    auto grid = Grid();
    grid->SetRedraw(false);
    grid->Clear();
    int32_t count = irdResult->MeasurementCount();
    // Every measurement lands in row 1; the last one stays shown.
    for (int32_t i = 1; i <= count; ++i) {
        auto measurement = irdResult->Measurement(com::Variant(i));
        if (!measurement) continue;
        // The tags are how SetVerdict finds this measurement again from the clicked column.
        grid->SetColumnTag(mPassColumn, measurement->Key());
        grid->SetColumnTag(mFailColumn, measurement->Key());
        grid->CellDetails(1, 1, com::Variant(measurement->Description()), 0);
        DrawCheck(mPassColumn, kUnchecked);
        DrawCheck(mFailColumn, kUnchecked);
        ShowMeasurement(measurement);
    }
    grid->SetRedraw(true);
}

void XTestResult::ShowMeasurement(const std::shared_ptr<tessig::IMeasurement>& measurement) {
    com::Variant value = measurement->Value();
    int32_t status = measurement->Status();
    // A click stores the translated verdict text, so the translated texts count as well as the
    // English ones.
    std::optional<bool> verdict;
    std::string text;
    bool isText = value.Type() == com::VarType::String;
    if (isText) text = value.ToString();
    // A value of "Pass" or its translation checks PASS; an empty string, Empty or Null leaves both
    // checks unchecked.
    if (value.IsEmpty() || value.IsNull() || (isText && text.empty())) {
        verdict.reset();
    } else if (isText && (text == "Pass" || text == Translate(kPass))) {
        verdict = true;
    } else if (isText && (text == "Fail" || text == Translate(kFail))) {
        verdict = false;
    } else if (!com::IgnoreErrors([&] { verdict = value.ToBool(); })) {
        // A value of another kind: the measurement's own status tells the verdict.
        if (status == emsPassed) verdict = true;
        else if (status == emsFailed) verdict = false;
    }
    DrawVerdict(verdict);
    // Kept as picture numbers: a pass gives {1, 0}, a failure {0, 1}, no verdict {0, 0}.
    mRowPictures = {verdict == true ? kChecked : kUnchecked, verdict == false ? kChecked : kUnchecked};
}

void XTestResult::DrawVerdict(std::optional<bool> verdict) {
    bool passed = verdict && *verdict;
    bool failed = verdict && !*verdict;
    DrawCheck(mPassColumn, passed ? kChecked : kUnchecked);
    DrawCheck(mFailColumn, failed ? kChecked : kUnchecked);
    // The description cell turns red only for a failure; a pass or no verdict uses the window text
    // colour.
    Grid()->SetCellForeColor(1, 1, failed ? kFailedColour : ui::vbWindowText);
}

void XTestResult::DrawAndKeepChecks(int32_t pass, int32_t fail) {
    DrawCheck(mPassColumn, pass);
    DrawCheck(mFailColumn, fail);
    mRowPictures = {pass, fail};
}

com::Variant XTestResult::VerdictValue(bool passed) const { return com::Variant(Translate(passed ? kPass : kFail)); }

void XTestResult::SetVerdict(int32_t row, int32_t column) {
    // Only rows from 1 and only the two check columns count, and without a shown result nothing is
    // written.
    if (row <= 0 || !IsCheckColumn(column) || !mResult) return;
    auto measurement =
        std::dynamic_pointer_cast<CMeasurement>(mResult->Measurement(com::Variant(Grid()->ColumnTag(column))));
    // Only a measurement of the library's CMeasurement type takes the verdict; any other is left
    // untouched and nothing is redrawn here.
    if (!measurement) return;
    bool passed = column == mPassColumn;
    measurement->SetStatus(passed ? emsPassed : emsFailed);
    // VerdictValue is virtual, so a derived view decides what the value holds.
    measurement->SetValue(VerdictValue(passed));
    DrawVerdict(passed);
}

void XTestResult::MarkVerdict(bool passed) {
    auto grid = Grid();
    grid->SetRedraw(false);
    // The checks are drawn and kept first, then SetVerdict writes the measurement and draws the
    // verdict again with the description colour; if no measurement is found, only these checks
    // remain.
    DrawAndKeepChecks(passed ? kChecked : kUnchecked, passed ? kUnchecked : kChecked);
    SetVerdict(1, passed ? mPassColumn : mFailColumn);
    grid->SetRedraw(true);
}

void XTestResult::VerdictClick(int32_t column) {
    if (!IsCheckColumn(column)) return;
    MarkVerdict(column == mPassColumn);
    RaiseEvent("ItemClicked");
}

void XTestResult::OnMouseDown(int32_t button) {
    auto grid = Grid();
    // Only a left click while the library allows verdict entry counts; the mouse is released in
    // every case.
    if (button == ui::vbLeftButton && TestLibrary().VerdictEntryEnabled) VerdictClick(grid->CurrentColumn());
    grid->ReleaseMouse();
}

void XTestResult::OnColumnWidthChanging(int32_t column, int32_t width) {
    if (!IsCheckColumn(column)) return;
    auto grid = Grid();
    // Below a width of 24 (half below 12) the cell is set with only its row and column, without
    // the kept picture; a width of 60 draws the kept picture with 30.
    if (width / 2.0 < 12) {
        grid->CellDetails(1, column);
    } else {
        grid->CellDetails(1, column, com::Variant(), kRedrawnAlignment, mRowPictures[column == mPassColumn ? 0 : 1],
                          ui::kDefaultColour, ui::kDefaultColour, std::nullopt, HalfOf(width));
    }
}

void XTestResult::Move(float left, float top, float width, float height) {
    ui::Control::Move(left, top, width, height);
    // The grid fills the whole control; before CreateControls there is no grid to move.
    if (auto grid = Grid()) grid->Move(0, 0, width, height);
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XTestResult", vandrel::XTestResult)
