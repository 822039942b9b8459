#include "guide/XTestResult.h"

#include "model/PlugInIds.h"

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

constexpr const char* kPass = "20595::Pass";
constexpr const char* kFail = "20596::Fail";
constexpr int32_t kFailedColour = ui::RGB(255, 0, 0);
constexpr int32_t kPictureAlignment = 1;
// Alignment of a picture put back after its column was widened.
constexpr int32_t kRedrawnAlignment = 0x40020;

std::string Translate(const std::string& text) {
    std::string shown = text;
    com::IgnoreErrors([&] { shown = tessig::Translator()->Translate(kSection, text, {}); });
    return shown;
}

int32_t HalfOf(int32_t width) { return static_cast<int32_t>(com::RoundHalfEven(width / 2.0)); }

}  // namespace

XTestResult::XTestResult() {
    SetBackColor(ui::vbWindowBackground);
    SetFont(ui::Font{"MS Sans Serif", 8.25f, false, false});
}

std::shared_ptr<ui::Grid> XTestResult::Grid() { return std::dynamic_pointer_cast<ui::Grid>(Controls().Item("sgResult")); }

void XTestResult::CreateControls() {
    auto grid = Controls().Create<ui::Grid>("sgResult");
    Controls().Create<ui::ImageList>("imgResult");
    grid->SetFont(ui::Font{"MS Sans Serif", 8.25f, false, false});
    std::weak_ptr<ui::Control> weak = weak_from_this();
    grid->Events().Connect([weak](const std::string& name, com::VariantArray& arguments) {
        auto self = std::dynamic_pointer_cast<XTestResult>(weak.lock());
        if (!self) return;
        if (name == "MouseDown") {
            int32_t button = 0;
            com::IgnoreErrors([&] { button = arguments.at(0).ToLong(); });
            self->OnMouseDown(button);
        } else if (name == "ColumnWidthChanging") {
            int32_t column = 0, width = 0;
            com::IgnoreErrors([&] {
                column = arguments.at(0).ToLong();
                width = arguments.at(1).ToLong();
            });
            self->OnColumnWidthChanging(column, width);
        }
    });
    com::IgnoreErrors([&] { tessig::Translator()->TranslateControls(kSection, Controls()); });
    SetupGrid();
}

void XTestResult::SetupGrid() {
    auto grid = Grid();
    com::IgnoreErrors([&] {
        auto images = std::dynamic_pointer_cast<ui::ImageList>(Controls().Item("imgResult"));
        images->Add(LibraryPicture("CHK:UNCHECK")->Key());
        images->Add(LibraryPicture("CHK:CHECK")->Key());
        grid->SetImageList(images);
    });
    grid->SetBackColor(ui::vbWindowBackground);
    grid->SetForeColor(ui::vbWindowText);
    com::IgnoreErrors([&] { grid->AddColumn("DESP", Translate("311::Description"), 0, -1, 150); });
    com::IgnoreErrors([&] { grid->AddColumn("PASS", Translate("2051::Test Passed"), 2, -1, 90); });
    com::IgnoreErrors([&] { grid->AddColumn("FAIL", Translate("2052::Test Failed"), 2, -1, 90); });
}

void XTestResult::Clear() {
    EnsureCreated();
    com::IgnoreErrors([&] { Grid()->Clear(); });
}

void XTestResult::SetPicture(int32_t row, int32_t column, int32_t picture, int32_t alignment) {
    auto grid = Grid();
    int32_t width = grid->ColumnWidth(column == 2 ? "PASS" : "FAIL");
    grid->CellDetails(row, column, com::Variant(), alignment, picture, ui::kDefaultColour, ui::kDefaultColour,
                      std::nullopt, HalfOf(width));
}

void XTestResult::ShowTestResult(std::shared_ptr<tessig::IResultData> irdResult) {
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
            grid->SetColumnTag(2, measurement->Key());
            grid->SetColumnTag(3, measurement->Key());
        });
        com::IgnoreErrors([&] { grid->CellDetails(1, 1, com::Variant(measurement->Description()), 0); });
        com::IgnoreErrors([&] { SetPicture(1, 2, kUnchecked, kPictureAlignment); });
        com::IgnoreErrors([&] { SetPicture(1, 3, kUnchecked, kPictureAlignment); });
        com::Variant value;
        int32_t status = 0;
        com::IgnoreErrors([&] { value = measurement->Value(); });
        com::IgnoreErrors([&] { status = measurement->Status(); });
        ShowVerdict(1, value, status);
    }
    com::IgnoreErrors([&] { grid->SetRedraw(true); });
}

void XTestResult::ShowVerdict(int32_t row, const com::Variant& value, int32_t status) {
    // 1 passed, 0 failed, -1 no verdict. A click stores the translated verdict text, so the
    // translated texts count as well as the English ones.
    int verdict = -1;
    std::string text;
    bool isText = value.Type() == com::VarType::String;
    if (isText) text = value.ToString();
    if (value.IsEmpty() || value.IsNull() || (isText && text.empty())) {
        verdict = -1;
    } else if (isText && (text == "Pass" || text == Translate(kPass))) {
        verdict = 1;
    } else if (isText && (text == "Fail" || text == Translate(kFail))) {
        verdict = 0;
    } else if (!com::IgnoreErrors([&] { verdict = value.ToBool() ? 1 : 0; })) {
        // A value of another kind: the measurement's own status tells the verdict.
        verdict = status == 1 ? 1 : status == 2 ? 0 : -1;
    }
    int32_t pass = verdict == 1 ? kChecked : kUnchecked;
    int32_t fail = verdict == 0 ? kChecked : kUnchecked;
    int32_t colour = verdict == 0 ? kFailedColour : ui::vbWindowText;
    com::IgnoreErrors([&] { SetPicture(row, 2, pass, kPictureAlignment); });
    com::IgnoreErrors([&] { SetPicture(row, 3, fail, kPictureAlignment); });
    com::IgnoreErrors([&] { Grid()->SetCellForeColor(row, 1, colour); });
    mRowPictures = {pass, fail};
}

void XTestResult::SetVerdict(int32_t row, int32_t column) {
    if (row <= 0 || (column != 2 && column != 3) || !mResult) return;
    std::shared_ptr<CMeasurement> measurement;
    com::IgnoreErrors([&] {
        measurement = std::dynamic_pointer_cast<CMeasurement>(mResult->Measurement(com::Variant(Grid()->ColumnTag(column))));
    });
    if (!measurement) return;
    bool passed = column == 2;
    com::IgnoreErrors([&] { measurement->SetStatus(passed ? 1 : 2); });
    com::IgnoreErrors([&] { measurement->SetValue(com::Variant(Translate(passed ? kPass : kFail))); });
    ShowVerdict(row, com::Variant(passed), passed ? 1 : 2);
}

void XTestResult::OnMouseDown(int32_t button) {
    auto grid = Grid();
    int32_t column = grid->CurrentColumn();
    if ((column == 2 || column == 3) && button == ui::vbLeftButton && TestLibrary().VerdictEntryEnabled) {
        com::IgnoreErrors([&] { grid->SetRedraw(false); });
        int32_t pass = column == 2 ? kChecked : kUnchecked;
        int32_t fail = column == 2 ? kUnchecked : kChecked;
        com::IgnoreErrors([&] { SetPicture(1, 2, pass, kPictureAlignment); });
        com::IgnoreErrors([&] { SetPicture(1, 3, fail, kPictureAlignment); });
        mRowPictures = {pass, fail};
        SetVerdict(1, column);
        grid->ReleaseMouse();
        com::IgnoreErrors([&] { grid->SetRedraw(true); });
        RaiseEvent("ItemClicked");
    }
    grid->ReleaseMouse();
}

void XTestResult::OnColumnWidthChanging(int32_t column, int32_t width) {
    if (column != 2 && column != 3) return;
    com::IgnoreErrors([&] {
        auto grid = Grid();
        if (width / 2.0 < 12) {
            grid->CellDetails(1, column);
        } else {
            grid->CellDetails(1, column, com::Variant(), kRedrawnAlignment, mRowPictures[column - 2], ui::kDefaultColour,
                              ui::kDefaultColour, std::nullopt, HalfOf(width));
        }
    });
}

void XTestResult::Move(float left, float top, float width, float height) {
    ui::Control::Move(left, top, width, height);
    if (auto grid = Grid()) grid->Move(0, 0, width, height);
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XTestResult", vandrel::XTestResult)
