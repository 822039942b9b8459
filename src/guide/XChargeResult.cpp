/*
 * Shows a result's measurements in a report-style list, one row per measurement key, with the
 * measured value and the high and low limits under a chosen standard. SetLimits keeps the
 * standards of the limit data. ShowTestResult refills the rows from a result and keeps that
 * result. SelectStandard then asks the kept result's measurements for their limits under the named
 * standard. The chosen names outlive a new result: each ShowTestResult applies them again, so the
 * limit columns follow whichever result is shown.
 */
#include "guide/XChargeResult.h"

#include "model/ValueFormat.h"

#include "model/PlugInIds.h"

#include "host/ILimitData.h"
#include "host/IMeasurement.h"
#include "host/IMeasurement2.h"
#include "host/IResultData.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ListView.h"

namespace vandrel {
namespace {

// An empty cell always holds one blank.
constexpr const char* kBlank = " ";
constexpr int32_t kFailedColour = ui::RGB(255, 0, 0);

// Looks up a text id such as "230::Measurement" in the library's section, with no arguments; the
// column titles use it.
std::string Translate(const std::string& text) { return tessig::Translator()->Translate(kSection, text, {}); }

}  // namespace

// The starting size only; Move later stretches the list over the whole control.
XChargeResult::XChargeResult() {
    SetBackColor(ui::vbWindowBackground);
    ui::Control::Move(0, 0, 9270, 3375);
}

std::shared_ptr<ui::ListView> XChargeResult::List() {
    return std::dynamic_pointer_cast<ui::ListView>(Controls().Item("lvwResult"));
}

void XChargeResult::CreateControls() {
    auto list = Controls().Create<ui::ListView>("lvwResult");
    list->Move(120, 120, 9015, 2895);
    // The handler holds the view weakly so that the list does not keep its owner alive; presses
    // that arrive after the view is gone are dropped.
    std::weak_ptr<ui::Control> weak = weak_from_this();
    list->Events().Connect([weak](const std::string& name, com::VariantArray& arguments) {
        auto self = weak.lock();
        if (self && name == "MouseDown") self->RaiseEvent("MouseDown", arguments);
    });
    tessig::Translator()->TranslateControls(kSection, Controls());
    // SetupList
    list->SetVisible(false);
    list->SetView(ui::lvwReport);
    list->AddColumn("", Translate("20590::Settings"), 2450);
    list->AddColumn("", Translate("230::Measurement"), 1550);
    list->AddColumn("", Translate("232::High limit"), 1550);
    list->AddColumn("", Translate("233::Low limit"), 1550);
    list->SetVisible(true);
}

void XChargeResult::SetLimits(std::shared_ptr<tessig::ILimitData> ildLimits) {
    // A null limit data is refused, and the standards kept earlier stay in place.
    if (!ildLimits) throw com::Error(com::errors::eeInvalidArgument, "XChargeResult", "No limit data.");
    mStandards = ildLimits->Standards();
}

void XChargeResult::Clear() {
    EnsureCreated();
    List()->ClearItems();
}

void XChargeResult::ShowTestResult(std::shared_ptr<tessig::IResultData> irdResult) {
    EnsureCreated();
    // Kept so that SelectStandard can ask this result's measurements for their limits.
    mResult = irdResult;
    List()->ClearItems();
    if (irdResult) {
        int32_t count = irdResult->MeasurementCount();
        // Measurements are indexed from 1, and an index that yields no measurement is skipped. Two
        // measurements with the same key share one row, and the later value overwrites the earlier
        // one.
        for (int32_t i = 1; i <= count; ++i)
            if (auto measurement = irdResult->Measurement(com::Variant(i))) ShowMeasurement(measurement);
    }
    // Shown again computed from the preset values, whatever flag the earlier choice had.
    if (!msAName.empty() && !msCName.empty()) SelectStandard(msAName, msCName, true);
    List()->Refresh();
}

void XChargeResult::ShowMeasurement(const std::shared_ptr<tessig::IMeasurement>& measurement) {
    auto list = List();
    std::string key = measurement->Key();
    int32_t row = list->FindItem(key);
    // FindItem gives 0 for a key that is not yet in the list; a new row starts with blank value,
    // high and low cells.
    if (row == 0) {
        row = list->AddItem(key, measurement->Description());
        list->AddSubItem(row, "val", kBlank);
        list->AddSubItem(row, "hi", kBlank);
        list->AddSubItem(row, "lo", kBlank);
    }
    int32_t status = measurement->Status();
    std::string text = kBlank;
    // A measurement with status 0 keeps a blank value cell. For example, a value with text "12.5"
    // and unit "A" shows as the LocalDecimal text of "12.5" followed by " A". "NO SYNC" is shown
    // without a unit.
    if (status != 0) {
        // A value without a text (Null, an object) shows as a blank cell.
        com::IgnoreErrors([&] {
            text = LocalDecimal(measurement->Value().ToString());
            if (!text.empty() && text != "NO SYNC") text += " " + measurement->Unit();
        });
        // The pulse type row names its type in its description.
        if (key.find("TYPE") != std::string::npos) text = kBlank;
    }
    if (text.empty()) text = kBlank;
    list->SubItem(row, "val").Text = text;
    // The style is set on every show, so a row that failed before and passes now loses its bold
    // red.
    SetRowStyle(row, status);
    list->SetSelectedIndex(0);
}

void XChargeResult::SelectStandard(const std::string& sAName, const std::string& sCName, bool fCalc) {
    EnsureCreated();
    // The names are stored before any check. If no standards are set yet or the standard is not
    // found, the next ShowTestResult tries them again.
    msCName = sCName;
    msAName = sAName;
    if (!mStandards) return;
    auto standard = mStandards->Item(0, sAName, sCName);
    if (!standard) return;
    // The two flag values differ only in the lowest bit, and fCalc sets it.
    int32_t flags = fCalc ? 7 : 6;
    auto list = List();
    for (int32_t row = 1; row <= list->ItemCount(); ++row) {
        std::string key = list->Item(row).Key;
        if (key.empty()) continue;
        // A row without a measurement that gives limits keeps its cells.
        auto measurement = com::QueryInterface<tessig::IMeasurement2>(mResult->Measurement(com::Variant(key)));
        if (!measurement) continue;
        // Limit index 0 fills the high column and index 1 the low column. The tooltip of both
        // cells is sCName.
        SetSubItem(measurement->GetLimitValue(standard, 0, flags), row, "hi", sCName);
        SetSubItem(measurement->GetLimitValue(standard, 1, flags), row, "lo", sCName);
    }
}

void XChargeResult::SetSubItem(const com::Variant& value, int32_t row, const std::string& key,
                               const std::string& toolTip) {
    auto& cell = List()->SubItem(row, key);
    // An Empty or Null limit, or one whose text is empty, leaves the blank. A standard without
    // that limit therefore clears what an earlier standard put in the cell.
    std::string text = value.IsEmpty() || value.IsNull() ? std::string() : value.ToString();
    cell.Text = text.empty() ? kBlank : text;
    cell.ToolTipText = toolTip;
}

void XChargeResult::SetRowStyle(int32_t row, int32_t status) {
    // Only status 2 counts as failed; every other status, 0 included, is drawn plain black.
    bool failed = status == 2;
    int32_t colour = failed ? kFailedColour : ui::vbBlack;
    auto list = List();
    auto& cell = list->Item(row);
    cell.Bold = failed;
    cell.ForeColor = colour;
    for (const char* key : {"val", "hi", "lo"}) {
        auto& sub = list->SubItem(row, key);
        sub.Bold = failed;
        sub.ForeColor = colour;
    }
}

void XChargeResult::Move(float left, float top, float width, float height) {
    ui::Control::Move(left, top, width, height);
    // Before the controls exist there is no list, and only the control moves. The list then covers
    // the control from 0,0, not inset at 120 as it was created.
    if (auto list = List()) list->Move(0, 0, width, height);
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XChargeResult", vandrel::XChargeResult)
