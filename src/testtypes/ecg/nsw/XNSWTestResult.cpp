#include "testtypes/ecg/nsw/XNSWTestResult.h"

#include <cmath>
#include <limits>

#include "guide/MGuideBitmaps.h"
#include "host/ILimitData.h"
#include "host/IMeasurement2.h"
#include "host/IPicture.h"
#include "host/IResultData.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "model/CMeasurement.h"
#include "model/MMiscUtils.h"
#include "model/PlugInIds.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "testtypes/ecg/nsw/CResultNSW.h"

namespace vandrel {
namespace {

constexpr int32_t kFailedColour = ui::RGB(255, 0, 0);
constexpr int32_t kCheckAlignment = 1;
// Alignment of a picture put back after its column was widened.
constexpr int32_t kRedrawnAlignment = 0x40020;
constexpr int32_t kRateIndent = 35;
// Twips of one screen pixel.
constexpr float kPixel = 15;

std::string Translate(const std::string& text) {
    std::string shown = text;
    com::IgnoreErrors([&] { shown = tessig::Translator()->Translate(kSection, text, {}); });
    return shown;
}

int32_t HalfOf(int32_t width) { return static_cast<int32_t>(com::RoundHalfEven(width / 2.0)); }

// A bound as the standard gives it ("100 BPM"): its leading number; none when the standard
// has no such bound.
std::optional<double> BoundOf(const com::Variant& bound) {
    if (bound.IsEmpty() || bound.IsNull()) return std::nullopt;
    return com::Val(bound.ToString());
}

}  // namespace

XNSWTestResult::XNSWTestResult() { SetBackColor(ui::vbWindowBackground); }

std::shared_ptr<ui::Grid> XNSWTestResult::Grid() {
    return std::dynamic_pointer_cast<ui::Grid>(Controls().Item("sgResult"));
}

std::shared_ptr<ui::TextBox> XNSWTestResult::RateBox() {
    return std::dynamic_pointer_cast<ui::TextBox>(Controls().Item("txtBPM"));
}

void XNSWTestResult::CreateControls() {
    auto timer = Controls().Create<ui::Timer>("tmrBPM");
    auto box = Controls().Create<ui::TextBox>("txtBPM");
    box->Move(2640, 2280, 1335, 285);
    auto grid = Controls().Create<ui::Grid>("sgResult");
    grid->Move(120, 120, 7695, 2175);
    grid->SetFont(ui::Font{"MS Sans Serif", 8.25f, false, false});
    Controls().Create<ui::ImageList>("imgResult");

    std::weak_ptr<ui::Control> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<XNSWTestResult>(weak.lock()); };
    grid->Events().Connect([self](const std::string& name, com::VariantArray& arguments) {
        auto view = self();
        if (!view) return;
        if (name == "MouseDown") {
            int32_t button = 0;
            com::IgnoreErrors([&] { button = arguments.at(0).ToLong(); });
            view->OnMouseDown(button);
        } else if (name == "ColumnWidthChanging") {
            int32_t column = 0, width = 0;
            com::IgnoreErrors([&] {
                column = arguments.at(0).ToLong();
                width = arguments.at(1).ToLong();
            });
            view->OnColumnWidthChanging(column, width);
        }
    });
    box->Events().Connect([self](const std::string& name, com::VariantArray& arguments) {
        auto view = self();
        if (!view) return;
        if (name == "Change") view->OnRateChanged();
        else if (name == "KeyPress") KeepDigitKeysOnly(arguments);
    });
    timer->Events().Connect([self](const std::string& name, com::VariantArray&) {
        if (auto view = self(); view && name == "Timer") com::IgnoreErrors([&] { view->OnTimer(); });
    });

    com::IgnoreErrors([&] { tessig::Translator()->TranslateControls(kSection, Controls()); });
    SetupGrid();
    auto& state = TestLibrary();
    box->SetVisible(state.VerdictEntryEnabled);
    // The rate of the last verdict in this process, until the shown result writes its own.
    box->SetText(state.TypedHeartRate != 0 ? std::to_string(state.TypedHeartRate) : " ");
    // The box follows the BPM cell (column widths, the grid's place) and appears as soon as
    // verdict entry opens, also while the run's wait processes messages.
    timer->SetInterval(1);
    timer->SetEnabled(true);
}

void XNSWTestResult::SetupGrid() {
    auto grid = Grid();
    com::IgnoreErrors([&] {
        auto images = std::dynamic_pointer_cast<ui::ImageList>(Controls().Item("imgResult"));
        images->Add(LibraryPicture("CHK:UNCHECK")->Key());
        images->Add(LibraryPicture("CHK:CHECK")->Key());
        grid->SetImageList(images);
    });
    grid->SetBackColor(ui::vbWindowBackground);
    grid->SetForeColor(ui::vbWindowText);
    grid->AddColumn("DESP", Translate("311::Description"), 0, -1, 120);
    grid->AddColumn("BPM", Translate("20139::BPM"), 2, -1, 90);
    grid->AddColumn("PASS", Translate("2051::Test Passed"), 2, -1, 90);
    grid->AddColumn("FAIL", Translate("2052::Test Failed"), 2, -1, 90);
}

// The standards are read at each choice: the limit data makes its collection with its first
// standard, which may come after the view was given the limits.
void XNSWTestResult::SetLimits(std::shared_ptr<tessig::ILimitData> ildLimits) { mLimits = std::move(ildLimits); }

void XNSWTestResult::Clear() {
    EnsureCreated();
    com::IgnoreErrors([&] { Grid()->Clear(); });
}

// Every choice starts from no limits: a standard without bounds for "ECGM" (or none found)
// must not keep the bounds of the standard chosen before.
void XNSWTestResult::SelectStandard(const std::string& sAName, const std::string& sCName, bool fCalc) {
    mHighLimit.reset();
    mLowLimit.reset();
    com::IgnoreErrors([&] {
        auto standards = mLimits ? mLimits->Standards() : nullptr;
        if (!standards || !mResult) return;
        auto standard = standards->Item(0, sAName, sCName);
        if (!standard) return;
        int32_t flags = fCalc ? effCalculate | effText | effUnit : effText | effUnit;
        auto measurement = std::dynamic_pointer_cast<tessig::IMeasurement2>(mResult->Measurement(com::Variant(CResultNSW::kKey)));
        if (!measurement) return;
        mHighLimit = BoundOf(measurement->GetLimitValue(standard, 0, flags));
        if (auto low = BoundOf(measurement->GetLimitValue(standard, 1, flags))) mLowLimit = com::RoundHalfEven(*low);
    });
}

// Bounds of 0 are no bounds: the operator's click alone is the verdict.
bool XNSWTestResult::HasLimits() const {
    return (mHighLimit && *mHighLimit != 0) || (mLowLimit && *mLowLimit != 0);
}

void XNSWTestResult::DrawCheck(int32_t column, int32_t picture) {
    auto grid = Grid();
    int32_t width = grid->ColumnWidth(column == kPassColumn ? "PASS" : "FAIL");
    grid->CellDetails(1, column, com::Variant(), kCheckAlignment, picture, ui::kDefaultColour, ui::kDefaultColour,
                      std::nullopt, HalfOf(width));
}

void XNSWTestResult::ShowTestResult(std::shared_ptr<tessig::IResultData> irdResult) {
    EnsureCreated();
    mResult = irdResult;
    if (!irdResult) return;
    auto grid = Grid();
    com::IgnoreErrors([&] { grid->SetRedraw(false); });
    com::IgnoreErrors([&] { grid->Clear(); });
    int32_t count = 0;
    com::IgnoreErrors([&] { count = irdResult->MeasurementCount(); });
    for (int32_t i = 1; i <= count; ++i) {
        std::shared_ptr<tessig::IMeasurement> measurement;
        com::IgnoreErrors([&] { measurement = irdResult->Measurement(com::Variant(i)); });
        if (!measurement) continue;
        com::IgnoreErrors([&] {
            grid->SetColumnTag(kPassColumn, measurement->Key());
            grid->SetColumnTag(kFailColumn, measurement->Key());
        });
        com::IgnoreErrors([&] { grid->CellDetails(1, 1, com::Variant(measurement->Description()), 0); });
        com::IgnoreErrors([&] {
            grid->CellDetails(1, kRateColumn, com::Variant(), kCheckAlignment, -1, ui::kDefaultColour,
                              ui::kDefaultColour, std::nullopt, kRateIndent);
        });
        com::IgnoreErrors([&] { DrawCheck(kPassColumn, kUnchecked); });
        com::IgnoreErrors([&] { DrawCheck(kFailColumn, kUnchecked); });
        // Both check cells are empty now: writing the stored rate withdraws no verdict.
        com::IgnoreErrors([&] {
            com::Variant value = measurement->Value();
            RateBox()->SetText(value.IsEmpty() || value.IsNull() ? std::string() : value.ToString());
        });
        int32_t status = 0;
        com::IgnoreErrors([&] { status = measurement->Status(); });
        if (status == emsPassed) ShowVerdict(1, true);
        else if (status == emsFailed) ShowVerdict(1, false);
    }
    com::IgnoreErrors([&] { grid->SetRedraw(true); });
}

void XNSWTestResult::ShowVerdict(int32_t, std::optional<bool> verdict) {
    bool passed = verdict && *verdict;
    bool failed = verdict && !*verdict;
    com::IgnoreErrors([&] { DrawCheck(kPassColumn, passed ? kChecked : kUnchecked); });
    com::IgnoreErrors([&] { DrawCheck(kFailColumn, failed ? kChecked : kUnchecked); });
    com::IgnoreErrors([&] { Grid()->SetCellForeColor(1, 1, failed ? kFailedColour : ui::vbWindowText); });
}

void XNSWTestResult::SetVerdict(int32_t row, int32_t column) {
    if (row <= 0 || (column != kPassColumn && column != kFailColumn) || !mResult) return;
    std::shared_ptr<CMeasurement> measurement;
    com::IgnoreErrors([&] {
        measurement = std::dynamic_pointer_cast<CMeasurement>(mResult->Measurement(com::Variant(Grid()->ColumnTag(column))));
    });
    if (!measurement) return;
    bool passed = column == kPassColumn;
    com::IgnoreErrors([&] { measurement->SetValue(com::Variant(passed)); });
    com::IgnoreErrors([&] { measurement->SetStatus(passed ? emsPassed : emsFailed); });
    ShowVerdict(row, passed);
}

void XNSWTestResult::MarkVerdict(bool passed) {
    mPassIcon = passed ? kChecked : kUnchecked;
    mFailIcon = passed ? kUnchecked : kChecked;
    com::IgnoreErrors([&] { DrawCheck(kPassColumn, mPassIcon); });
    com::IgnoreErrors([&] { DrawCheck(kFailColumn, mFailIcon); });
    SetVerdict(1, passed ? kPassColumn : kFailColumn);
}

void XNSWTestResult::OnMouseDown(int32_t button) {
    auto grid = Grid();
    auto box = RateBox();
    if (button == ui::vbLeftButton && TestLibrary().VerdictEntryEnabled) {
        int32_t column = grid->CurrentColumn();
        std::string text = box->Text();
        // The rate as typed, rounded to a whole number; a number beyond any rate (digits pasted
        // in) is refused rather than judged with a rate typed before.
        double rate = com::RoundHalfEven(com::Val(text));
        bool readable = std::isfinite(rate) && rate >= std::numeric_limits<int32_t>::min() &&
                        rate <= std::numeric_limits<int32_t>::max();
        if ((column != kPassColumn && column != kFailColumn) || !readable) {
            com::IgnoreErrors([&] { box->SetFocus(); });
        } else {
            int32_t typed = static_cast<int32_t>(rate);
            TestLibrary().TypedHeartRate = typed;
            if (!HasLimits()) {
                MarkVerdict(column == kPassColumn);
                RaiseEvent("ItemClicked");
            } else if (text.empty()) {
                com::IgnoreErrors([&] { box->SetFocus(); });
            } else {
                // A rate equal to a bound passes; a click on FAIL always ends in FAIL.
                bool fails = (mHighLimit && typed > *mHighLimit) || (mLowLimit && typed < *mLowLimit);
                MarkVerdict(!fails && column == kPassColumn);
                RaiseEvent("ItemClicked");
            }
        }
    }
    grid->ReleaseMouse();
}

// The rate edited while a verdict is shown: the verdict is withdrawn, in the view and in the
// result, so that what is stored is never a verdict on another rate than the one shown.
void XNSWTestResult::OnRateChanged() {
    auto grid = Grid();
    auto box = RateBox();
    if (!grid || !box || grid->Rows() < 1 || !box->Visible()) return;
    bool marked = false;
    com::IgnoreErrors([&] {
        marked = grid->CellAt(1, kPassColumn).Icon == kChecked || grid->CellAt(1, kFailColumn).Icon == kChecked;
    });
    if (!marked) return;
    com::IgnoreErrors([&] { DrawCheck(kPassColumn, kUnchecked); });
    com::IgnoreErrors([&] { DrawCheck(kFailColumn, kUnchecked); });
    if (auto result = std::dynamic_pointer_cast<CResultNSW>(mResult)) com::IgnoreErrors([&] { result->ClearVerdict(); });
    TestLibrary().VerdictCleared = true;
    RaiseEvent("ItemClicked");
}

void XNSWTestResult::OnTimer() {
    auto grid = Grid();
    auto box = RateBox();
    ui::Grid::Boundary cell = grid->CellBoundary(1, kRateColumn);
    box->Move(grid->Left() + cell.Left, grid->Top() + cell.Top + kPixel, cell.Width, cell.Height);
    if (!TestLibrary().VerdictEntryEnabled) {
        box->SetVisible(false);
    } else if (!box->Visible()) {
        box->SetVisible(true);
        box->SetFocus();
    }
}

void XNSWTestResult::OnColumnWidthChanging(int32_t column, int32_t width) {
    if (column != kPassColumn && column != kFailColumn) return;
    com::IgnoreErrors([&] {
        auto grid = Grid();
        if (width / 2.0 < 12) {
            grid->CellDetails(1, column);
        } else {
            grid->CellDetails(1, column, com::Variant(), kRedrawnAlignment,
                              column == kPassColumn ? mPassIcon : mFailIcon, ui::kDefaultColour, ui::kDefaultColour,
                              std::nullopt, HalfOf(width));
        }
    });
}

void XNSWTestResult::Move(float left, float top, float width, float height) {
    ui::Control::Move(left, top, width, height);
    com::IgnoreErrors([&] {
        if (auto grid = Grid()) grid->Move(0, 0, width, height);
    });
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XNSWTestResult", vandrel::XNSWTestResult)
