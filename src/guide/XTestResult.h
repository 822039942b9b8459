#pragma once
// The pass/fail verdict grid of the operator-verdict test types: the description of the
// result's measurement and two check pictures, "Test Passed" and "Test Failed". While verdict
// entry is enabled a left click on either sets the measurement's status and value and raises
// "ItemClicked" (no arguments).
//
// A view that judges more than the click (the normal-sinus view and its typed rate) derives
// from it: it names its own columns between the description and the checks, fills them for the
// shown measurement and decides what a click gives; the grid, its pictures, the marks, the
// stored verdict and the column widths stay here.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/IVandrelK40Result.h"
#include "platform/ui/Control.h"

namespace tessig {
class IMeasurement;
}

namespace ui {
class Grid;
}

namespace vandrel {

class XTestResult : public ui::Control, public IVandrelK40Result {
public:
    static constexpr int32_t kUnchecked = 0;  // picture numbers of the image list
    static constexpr int32_t kChecked = 1;

    XTestResult();

    // IVandrelK40Result
    void SetLimits(std::shared_ptr<tessig::ILimitData>) override {}
    void Clear() override;
    void ShowTestResult(std::shared_ptr<tessig::IResultData> irdResult) override;
    void SelectStandard(const std::string&, const std::string&, bool) override {}

    void Move(float left, float top, float width, float height) override;

    std::shared_ptr<ui::Grid> Grid();

protected:
    // A column between the description and the two checks.
    struct Column {
        const char* Key;
        const char* Title;  // text id
        int32_t Width;
    };
    XTestResult(int32_t descriptionWidth, std::vector<Column> ownColumns);

    void CreateControls() override;

    bool IsCheckColumn(int32_t column) const { return column == mPassColumn || column == mFailColumn; }
    const std::shared_ptr<tessig::IResultData>& ShownResult() const { return mResult; }

    // The shown measurement's own cells and its stored verdict, after the description and the
    // two empty checks are drawn. Here: the verdict its value tells ("Pass", "Fail", a flag;
    // else its status), which a widened check column draws again.
    virtual void ShowMeasurement(const std::shared_ptr<tessig::IMeasurement>& measurement);
    // A left click while verdict entry is enabled, on any column. Here: a click on a check is
    // the verdict.
    virtual void VerdictClick(int32_t column);
    // What a verdict stores as the measurement's value. Here: the translated "Pass" or "Fail".
    virtual com::Variant VerdictValue(bool passed) const;
    virtual void OnColumnWidthChanging(int32_t column, int32_t width);

    // Draws row 1 with a verdict (none: both unchecked), the description red for a failure.
    void DrawVerdict(std::optional<bool> verdict);
    // Draws the two checks as given and keeps them for a column that is widened again.
    void DrawAndKeepChecks(int32_t pass, int32_t fail);
    void DrawCheck(int32_t column, int32_t picture);
    // The operator's verdict: drawn, kept, written into the measurement.
    void MarkVerdict(bool passed);

private:
    void SetupGrid();
    void SetVerdict(int32_t row, int32_t column);
    void OnMouseDown(int32_t button);

    int32_t mDescriptionWidth = 150;
    std::vector<Column> mOwnColumns;
    int32_t mPassColumn = 2;
    int32_t mFailColumn = 3;
    std::shared_ptr<tessig::IResultData> mResult;
    // The pictures last kept for the PASS and the FAIL cell of row 1.
    std::array<int32_t, 2> mRowPictures{kUnchecked, kUnchecked};
};

}  // namespace vandrel
