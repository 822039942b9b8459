#include "testtypes/ecg/nsw/XNSWTestResult.h"

#include <cmath>
#include <limits>

#include "guide/MTextBoxInput.h"
#include "host/ILimitData.h"
#include "host/IMeasurement2.h"
#include "host/IResultData.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "model/CMeasurement.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/TextBox.h"
#include "testtypes/ecg/nsw/CResultNSW.h"

namespace vandrel {
namespace {

constexpr int32_t kRateAlignment = 1;
constexpr int32_t kRateIndent = 35;
// Twips of one screen pixel.
constexpr float kPixel = 15;

// A bound as the standard gives it ("100 BPM"): its leading number; none when the standard
// has no such bound.
std::optional<double> BoundOf(const com::Variant& bound) {
    if (bound.IsEmpty() || bound.IsNull()) return std::nullopt;
    return com::Val(bound.ToString());
}

}  // namespace

XNSWTestResult::XNSWTestResult() : XTestResult(120, {{"BPM", "20139::BPM", 90}}) {}

XNSWTestResult::~XNSWTestResult() {
    if (mVerdictEntryFollower) TestLibrary().VerdictEntryEnabled.Unfollow(*mVerdictEntryFollower);
}

std::shared_ptr<ui::TextBox> XNSWTestResult::RateBox() {
    return std::dynamic_pointer_cast<ui::TextBox>(Controls().Item("txtBPM"));
}

void XNSWTestResult::CreateControls() {
    auto box = Controls().Create<ui::TextBox>("txtBPM");
    box->Move(2640, 2280, 1335, 285);
    XTestResult::CreateControls();
    Grid()->Move(120, 120, 7695, 2175);

    std::weak_ptr<ui::Control> weak = weak_from_this();
    box->Events().Connect([weak](const std::string& name, com::VariantArray& arguments) {
        auto view = std::dynamic_pointer_cast<XNSWTestResult>(weak.lock());
        if (!view) return;
        if (name == "Change") view->OnRateChanged();
        else if (name == "KeyPress") KeepDigitKeysOnly(arguments);
    });
    mVerdictEntryFollower = TestLibrary().VerdictEntryEnabled.Follow([weak] {
        if (auto view = std::dynamic_pointer_cast<XNSWTestResult>(weak.lock()))
            view->FollowVerdictEntry();
    });

    auto& state = TestLibrary();
    box->SetVisible(state.VerdictEntryEnabled);
    // The rate of the last verdict in this process, until the shown result writes its own.
    box->SetText(state.TypedHeartRate != 0 ? std::to_string(state.TypedHeartRate) : " ");
    PlaceRateBox();
}

void XNSWTestResult::PlaceRateBox() {
    auto grid = Grid();
    auto box = RateBox();
    if (!grid || !box) return;
    ui::Grid::Boundary cell = grid->CellBoundary(1, kRateColumn);
    box->Move(grid->Left() + cell.Left, grid->Top() + cell.Top + kPixel, cell.Width, cell.Height);
}

// The box appears as soon as verdict entry opens, also while the run's wait processes
// messages, and takes the focus only as it appears.
void XNSWTestResult::FollowVerdictEntry() {
    auto box = RateBox();
    if (!box) return;
    PlaceRateBox();
    if (!TestLibrary().VerdictEntryEnabled) {
        box->SetVisible(false);
    } else if (!box->Visible()) {
        box->SetVisible(true);
        box->SetFocus();
    }
}

// The standards are read at each choice: the limit data makes its collection with its first
// standard, which may come after the view was given the limits.
void XNSWTestResult::SetLimits(std::shared_ptr<tessig::ILimitData> ildLimits) { mLimits = std::move(ildLimits); }

// Every choice starts from no limits: a standard without bounds for "ECGM" (or none found)
// must not keep the bounds of the standard chosen before.
void XNSWTestResult::SelectStandard(const std::string& sAName, const std::string& sCName, bool fCalc) {
    mHighLimit.reset();
    mLowLimit.reset();
    auto standards = mLimits ? mLimits->Standards() : nullptr;
    if (!standards || !ShownResult()) return;
    auto standard = standards->Item(0, sAName, sCName);
    if (!standard) return;
    int32_t flags = fCalc ? effCalculate | effText | effUnit : effText | effUnit;
    auto measurement =
        std::dynamic_pointer_cast<tessig::IMeasurement2>(ShownResult()->Measurement(com::Variant(CResultNSW::kKey)));
    if (!measurement) return;
    mHighLimit = BoundOf(measurement->GetLimitValue(standard, 0, flags));
    if (auto low = BoundOf(measurement->GetLimitValue(standard, 1, flags))) mLowLimit = com::RoundHalfEven(*low);
}

// Bounds of 0 are no bounds: the operator's click alone is the verdict.
bool XNSWTestResult::HasLimits() const {
    return (mHighLimit && *mHighLimit != 0) || (mLowLimit && *mLowLimit != 0);
}

// The verdict is drawn from the stored status only; the checks a widened column draws again
// stay those of this view's last click.
void XNSWTestResult::ShowMeasurement(const std::shared_ptr<tessig::IMeasurement>& measurement) {
    Grid()->CellDetails(1, kRateColumn, com::Variant(), kRateAlignment, -1, ui::kDefaultColour, ui::kDefaultColour,
                        std::nullopt, kRateIndent);
    // Both check cells are empty now: writing the stored rate withdraws no verdict.
    com::Variant value = measurement->Value();
    RateBox()->SetText(value.IsEmpty() || value.IsNull() ? std::string() : value.ToString());
    int32_t status = measurement->Status();
    if (status == emsPassed) DrawVerdict(true);
    else if (status == emsFailed) DrawVerdict(false);
}

void XNSWTestResult::VerdictClick(int32_t column) {
    auto box = RateBox();
    std::string text = box->Text();
    // The rate as typed, rounded to a whole number; a number beyond any rate (digits pasted
    // in) is refused rather than judged with a rate typed before.
    double rate = com::RoundHalfEven(com::Val(text));
    bool readable = std::isfinite(rate) && rate >= std::numeric_limits<int32_t>::min() &&
                    rate <= std::numeric_limits<int32_t>::max();
    if (!IsCheckColumn(column) || !readable) {
        box->SetFocus();
        return;
    }
    int32_t typed = static_cast<int32_t>(rate);
    TestLibrary().TypedHeartRate = typed;
    if (!HasLimits()) {
        MarkVerdict(column == kPassColumn);
    } else if (text.empty()) {
        box->SetFocus();
        return;
    } else {
        // A rate equal to a bound passes; a click on FAIL always ends in FAIL.
        bool fails = (mHighLimit && typed > *mHighLimit) || (mLowLimit && typed < *mLowLimit);
        MarkVerdict(!fails && column == kPassColumn);
    }
    RaiseEvent("ItemClicked");
}

// The rate edited while a verdict is shown: the verdict is withdrawn, in the view and in the
// result, so that what is stored is never a verdict on another rate than the one shown.
void XNSWTestResult::OnRateChanged() {
    auto grid = Grid();
    auto box = RateBox();
    if (!grid || !box || grid->Rows() < 1 || !box->Visible()) return;
    bool marked = grid->CellAt(1, kPassColumn).Icon == kChecked || grid->CellAt(1, kFailColumn).Icon == kChecked;
    if (!marked) return;
    DrawCheck(kPassColumn, kUnchecked);
    DrawCheck(kFailColumn, kUnchecked);
    if (auto result = std::dynamic_pointer_cast<CResultNSW>(ShownResult())) result->ClearVerdict();
    TestLibrary().VerdictCleared = true;
    RaiseEvent("ItemClicked");
}

// The grid takes the new width after telling it: the box follows once it has.
void XNSWTestResult::OnColumnWidthChanging(int32_t column, int32_t width) {
    XTestResult::OnColumnWidthChanging(column, width);
    std::weak_ptr<ui::Control> weak = weak_from_this();
    ui::MessageLoop::Current().Post([weak] {
        if (auto view = std::dynamic_pointer_cast<XNSWTestResult>(weak.lock()))
            view->PlaceRateBox();
    });
}

void XNSWTestResult::Move(float left, float top, float width, float height) {
    XTestResult::Move(left, top, width, height);
    PlaceRateBox();
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XNSWTestResult", vandrel::XNSWTestResult)
