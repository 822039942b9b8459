/*
 * Builds a view of a waveform curve on a graph, with a title, a print-on-report check, a comment
 * box and a hidden context menu whose items restyle the graph. CreateControls must run first: it
 * wires the graph, menu and check events through weak references and sets the graph's defaults.
 * ShowWaveform then loads the points and the check, and Initialize does the same for a host result
 * and also fills the comment. Layout sizes the children from three flags (detailed view, has
 * waveform, has comment) and runs after every load and move.
 */
#include "guide/XDischargeWaveform.h"

#include "model/PlugInIds.h"

#include "guide/CPrinterXY.h"
#include "guide/IWaveform.h"
#include "host/ICallBack.h"
#include "host/IResultData.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TextBox.h"
#include "host/IResultData.h"
#include "model/IVandrelK40Test.h"

namespace vandrel {
namespace {

// The value that ends the curve at zero on the graph (an exact 0 would not be drawn).
constexpr double kCurveEnd = -1E-11;

// Context-menu groups: plot style, grid, screen; item texts are shown as they stand.
constexpr const char* kGroupNames[] = {"mnuStandard", "mnuGrid", "mnuScreen"};
// Captions of each group's visible items in menu order; caption i of group g belongs to the item
// named ItemName(g, i + 1).
const std::vector<std::vector<const char*>> kGroupItems = {
    {"Line", "Bar", "Area"},
    {"Grid X and Y", "Y grid only", "X grid only", "No grid"},
    {"Full screen mode"},
};
// Indexed by menu item index minus one: item 1 is line, item 2 bar, item 3 area; the grid table
// follows the grid captions in the same way.
constexpr int32_t kPlotStyles[] = {ui::pePlotLine, ui::pePlotBar, ui::pePlotArea};
constexpr int32_t kGridStyles[] = {ui::peGridBoth, ui::peGridYOnly, ui::peGridXOnly, ui::peGridNone};

// Builds a menu item name from group and index, e.g. group 1 and index 2 give "mnuGrid(2)".
std::string ItemName(int32_t group, int32_t index) {
    return std::string(kGroupNames[group]) + "(" + std::to_string(index) + ")";
}

// Finds a direct child of owner by name and casts it; yields null when the name is absent or the
// child has another type.
template <class T>
std::shared_ptr<T> Child(ui::Control& owner, const std::string& name) {
    return std::dynamic_pointer_cast<T>(owner.Controls().Item(name));
}

std::string Translate(const std::string& text) { return tessig::Translator()->Translate(kSection, text, {}); }

}  // namespace

// Calls the base Move directly, so Layout does not run before the child controls exist.
XDischargeWaveform::XDischargeWaveform() { ui::Control::Move(0, 0, 8100, 5655); }

// With the newer firmware the count is a fixed sample count, independent of the waveform;
// otherwise it is the waveform's own value count.
int32_t XDischargeWaveform::PointCount(const IWaveform& waveform) {
    return CPrinterXY::IsNewFirmware() ? CPrinterXY::NewFirmwareSampleCount() : waveform.ValueCount();
}

void XDischargeWaveform::CreateControls() {
    auto& controls = Controls();
    auto title = controls.Create<ui::Label>("lblTitle");
    title->SetCaption("20602::Peak I [A]");
    title->SetFont(ui::Font{"Arial Black", 14.25f, true, false});
    title->SetTransparent(true);
    title->SetAutoSize(true);
    title->Move(0, 0, 2000, 390);
    auto graph = controls.Create<ui::Graph>("pegGraph");
    graph->Move(0, 480, 7815, 3375);
    graph->SetToolTipText("Right click to configure...");
    auto check = controls.Create<ui::CheckBox>("chkPrintOnReport");
    check->SetCaption("20603::Print on report");
    check->Move(120, 3960, 2500, 255);
    auto commentLabel = controls.Create<ui::Label>("lblComment");
    commentLabel->SetCaption("T1708::Comment");
    commentLabel->SetFont(ui::Font{"Arial", 9.75f, true, true});
    commentLabel->SetForeColor(ui::vbHighlight);
    commentLabel->SetAutoSize(true);
    commentLabel->Move(120, 4320, 1000, 240);
    auto comment = controls.Create<ui::TextBox>("txtComment");
    comment->SetMultiLine(true);
    comment->SetBorderStyle(0);

    // The context menu.
    auto menu = controls.Create<ui::Menu>("mnuStdList");
    menu->SetVisible(false);
    auto caption = menu->Controls().Create<ui::Menu>("mnuCaption");
    caption->SetCaption("Wave settings");
    int separator = 0;
    for (int32_t group = 0; group < 3; ++group) {
        menu->Controls().Create<ui::Menu>("mnuSep" + std::to_string(++separator))->SetCaption("-");
        // Index 0 of each group is an invisible placeholder, so the visible items start at 1 and
        // line up with mLastChoice and with the style tables at index minus one.
        auto hidden = menu->Controls().Create<ui::Menu>(ItemName(group, 0));
        hidden->SetVisible(false);
        for (size_t i = 0; i < kGroupItems[group].size(); ++i) {
            auto item = menu->Controls().Create<ui::Menu>(ItemName(group, static_cast<int32_t>(i + 1)));
            item->SetCaption(kGroupItems[group][i]);
        }
    }
    // Line style starts checked, matching SetupGraph's line plotting and the initial 1 in
    // mLastChoice.
    Child<ui::Menu>(*menu, ItemName(0, 1))->SetChecked(true);

    // Handlers hold only a weak reference, so the graph and menus never keep the view alive; once
    // the view is gone, each handler does nothing.
    std::weak_ptr<ui::Control> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<XDischargeWaveform>(weak.lock()); };
    graph->Events().Connect([self](const std::string& name, com::VariantArray& arguments) {
        auto view = self();
        if (!view || name != "MouseDown") return;
        // The graph passes the button first.
        if (arguments.empty() || arguments[0].ToLong() != ui::vbRightButton) return;
        auto list = Child<ui::Menu>(*view, "mnuStdList");
        ui::PopupMenu(list, Child<ui::Menu>(*list, "mnuCaption"));
    });
    // Each visible item reports its own group and index to ChooseMenuItem; the hidden index-0
    // items get no handler.
    for (int32_t group = 0; group < 3; ++group) {
        for (size_t i = 1; i <= kGroupItems[group].size(); ++i) {
            auto item = Child<ui::Menu>(*menu, ItemName(group, static_cast<int32_t>(i)));
            int32_t index = static_cast<int32_t>(i);
            item->Events().Connect([self, group, index](const std::string& name, com::VariantArray&) {
                if (auto view = self(); view && name == "Click") view->ChooseMenuItem(group, index);
            });
        }
    }
    check->Events().Connect([self](const std::string& name, com::VariantArray&) {
        if (auto view = self(); view && name == "Click") view->PrintOnReportChanged();
    });

    // Graph defaults are set before translation and layout, and Layout needs all five children,
    // which exist by now.
    SetupGraph();
    tessig::Translator()->TranslateControls(kSection, Controls());
    Layout();
}

void XDischargeWaveform::SetupGraph() {
    auto graph = Child<ui::Graph>(*this, "pegGraph");
    graph->MainTitle.clear();
    graph->SubTitle.clear();
    graph->XAxisLabel = Translate("20601::Time [ms]");
    graph->YAxisLabel = Translate("20602::Peak I [A]");
    graph->PlottingMethod = ui::pePlotLine;
    graph->GridLineControl = ui::peGridBoth;
    // Checks the first grid item to match the peGridBoth set above.
    Child<ui::Menu>(*Controls().Item("mnuStdList"), ItemName(1, 1))->SetChecked(true);
    graph->SetLeft(0);
    graph->SetHeight(2475);
    graph->SetSubsetColor(0, ui::vbWhite);
    // At least four points must exist so that points 0 to 3 can be zeroed.
    if (graph->Points() < 4) graph->SetPoints(4);
    for (int32_t point = 0; point <= 3; ++point) graph->SetYData(0, point, 0);
    graph->Action(ui::peRedraw);
}

void XDischargeWaveform::LabelTimeAxis(int32_t points) {
    auto graph = Child<ui::Graph>(*this, "pegGraph");
    // Gives about ten labels across the axis: 1000 points label every 100th point, while 25 points
    // give 2.5, which rounds half to even to 2.
    graph->SetSetting("LabelEvery", com::Variant(static_cast<int32_t>(com::RoundHalfEven(points / 10.0))));
    graph->SetSetting("LabelSkip", com::Variant(int32_t{1}));
    // Point i is labelled i divided by step, e.g. step 1000 and point 250 give 0.25. A step of
    // zero or less leaves the labels as they were and skips the redraw.
    int32_t step = mWaveform->Resolution() - (CPrinterXY::IsNewFirmware() ? 200 : 0);
    if (step <= 0) return;
    for (int32_t i = 0; i < points; ++i) graph->SetPointLabel(i, com::NumberText(static_cast<double>(i) / step));
    graph->Action(ui::peRedraw);
}

void XDischargeWaveform::ShowWaveform(const std::shared_ptr<IWaveform>& iwf, bool fDetResView) {
    // The view mode and the waveform are stored even when the waveform is null; a null waveform
    // then returns before the check or the layout is touched.
    EnsureCreated();
    mWaveform = iwf;
    mfDetResView = fDetResView;
    if (!iwf) return;
    auto graph = Child<ui::Graph>(*this, "pegGraph");
    if (iwf->ValueCount() > 0) {
        int32_t points = PointCount(*iwf);
        graph->SetSetting("EmptyValue", com::Variant(int32_t{-9999}));
        graph->SetPoints(points);
        graph->SetPointsToGraph(points);
        LabelTimeAxis(points);
        std::vector<float> samples = iwf->Values();
        // Point 0 keeps the 0 of the set-up: the curve starts at zero. Every point written is
        // one of the graph's.
        for (int32_t i = 1; i < points && i < static_cast<int32_t>(samples.size()); ++i)
            graph->SetYData(0, i, samples[i]);
        if (CPrinterXY::IsNewFirmware()) graph->SetYData(0, points - 1, kCurveEnd);
        graph->Action(ui::peRedraw);
    }
    // Setting the check raises its Click; while mfLoading is set, PrintOnReportChanged ignores
    // that Click, so loading neither writes back to the waveform nor notifies the callback. The
    // previous flag is restored rather than cleared.
    bool loading = mfLoading;
    mfLoading = true;
    Child<ui::CheckBox>(*this, "chkPrintOnReport")->SetChecked(iwf->IncludeInReport() ? ui::vbChecked : ui::vbUnchecked);
    mfLoading = loading;
    Layout();
}

void XDischargeWaveform::ResetWaveForm() {
    EnsureCreated();
    Child<ui::Graph>(*this, "pegGraph")->SetYData(0, -1, 0);
}

void XDischargeWaveform::FullScreenWave() {
    EnsureCreated();
    Child<ui::Graph>(*this, "pegGraph")->Action(ui::peFullScreen);
}

void XDischargeWaveform::ChooseMenuItem(int32_t group, int32_t index) {
    auto menu = Child<ui::Menu>(*this, "mnuStdList");
    // The check mark moves from the item chosen last to this one.
    Child<ui::Menu>(*menu, ItemName(group, mLastChoice[group]))->SetChecked(false);
    Child<ui::Menu>(*menu, ItemName(group, index))->SetChecked(true);
    mLastChoice[group] = index;
    auto graph = Child<ui::Graph>(*this, "pegGraph");
    if (group == 0) {
        // index is 1-based, e.g. group 0 with index 2 selects kPlotStyles[1], bar plotting.
        graph->PlottingMethod = kPlotStyles[index - 1];
        graph->Action(ui::peRedraw);
    } else if (group == 1) {
        graph->GridLineControl = kGridStyles[index - 1];
        graph->Action(ui::peRedraw);
    } else {
        // The screen group has one item; here maximization is allowed before the full-screen
        // action.
        graph->AllowMaximization = true;
        graph->Action(ui::peFullScreen);
    }
}

void XDischargeWaveform::PrintOnReportChanged() {
    // Set only while code itself sets the check, as in ShowWaveform.
    if (mfLoading) return;
    // The result counts as changed once it has taken the choice; without a callback (the guide
    // tab) nobody is told.
    bool checked = Child<ui::CheckBox>(*this, "chkPrintOnReport")->Checked() == ui::vbChecked;
    if (mWaveform) mWaveform->SetIncludeInReport(checked);
    if (mCallBack) mCallBack->Notify("Change", {});
}

void XDischargeWaveform::SetLocked(bool locked) {
    if (locked != mfLocked) mfLocked = locked;
}

void XDischargeWaveform::Initialize(const com::Variant& vInData) {
    // Every call resets the flags, so a result without a waveform or a comment hides those parts;
    // this path always shows the detailed view.
    EnsureCreated();
    mfDetResView = true;
    mfHasWaveform = false;
    mfHasComment = false;
    std::shared_ptr<tessig::IResultData> result;
    // Anything but a result leaves the view empty; data that is no object fails to be one.
    com::IgnoreErrors([&] { result = vInData.As<tessig::IResultData>(); });
    if (result) {
        // Only results that carry a waveform show a curve; all others show the comment alone.
        auto withCurve = std::dynamic_pointer_cast<IVandrelK40WaveformResult>(result);
        if (auto waveform = withCurve ? withCurve->Waveform() : nullptr) {
            ShowWaveform(waveform, true);
            mfHasWaveform = true;
        }
        auto box = Child<ui::TextBox>(*this, "txtComment");
        box->SetText(result->Comment());
        // mfHasComment follows the box's text, so an empty comment hides both the label and the
        // box.
        box->SetLocked(true);
        box->SetBackColor(ui::vbButtonFace);
        mfHasComment = !box->Text().empty();
    }
    Layout();
}

void XDischargeWaveform::Move(float left, float top, float width, float height) {
    // The base move comes first, so Width and Height in Layout are already the new size.
    ui::Control::Move(left, top, width, height);
    Layout();
}

void XDischargeWaveform::Layout() {
    auto title = Child<ui::Label>(*this, "lblTitle");
    auto graph = Child<ui::Graph>(*this, "pegGraph");
    auto check = Child<ui::CheckBox>(*this, "chkPrintOnReport");
    auto label = Child<ui::Label>(*this, "lblComment");
    auto box = Child<ui::TextBox>(*this, "txtComment");
    // Layout can run from Move and from the loaders before CreateControls has run; until all five
    // children exist it does nothing.
    if (!title || !graph || !check || !label || !box) return;
    float W = Width(), H = Height();
    float graphTop = title->Top() + title->Height() + 45;
    auto clamp = [](float v) { return v < 0 ? 0 : v; };
    // Outside the detailed view only the title and the graph show, and the graph fills everything
    // below the title.
    if (!mfDetResView) {
        check->SetVisible(false);
        label->SetVisible(false);
        box->SetVisible(false);
        title->SetVisible(true);
        graph->SetVisible(true);
        graph->Move(0, graphTop, W, clamp(H - graphTop));
        return;
    }
    float spaceBottom = H;
    // With both parts, e.g. H 5655, label height 240, check height 255 and title height 390: the
    // box spans 5040 to 5655, the label starts at 4800, the check at 4425, and the graph runs from
    // 435 with height 3870.
    if (mfHasComment && mfHasWaveform) {
        box->Move(120, H - 615, clamp(W - 120), 615);
        label->Move(120, H - 615 - label->Height(), label->Width(), label->Height());
        spaceBottom = label->Top();
    } else if (mfHasComment) {
        label->Move(120, 0, label->Width(), label->Height());
        box->Move(120, label->Height(), clamp(W - 120), clamp(H - label->Height()));
    }
    // Without a comment spaceBottom is the full height, so the check sits 120 above the bottom
    // edge.
    if (mfHasWaveform) {
        check->Move(check->Left(), spaceBottom - check->Height() - 120, check->Width(), check->Height());
        graph->Move(0, graphTop, W, clamp(check->Top() - 120 - graphTop));
    }
    // With neither part, every child ends up hidden.
    label->SetVisible(mfHasComment);
    box->SetVisible(mfHasComment);
    title->SetVisible(mfHasWaveform);
    check->SetVisible(mfHasWaveform);
    graph->SetVisible(mfHasWaveform);
}

}  // namespace vandrel

// Enters the class in the class table under this name.
TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XDischargeWaveform", vandrel::XDischargeWaveform)
