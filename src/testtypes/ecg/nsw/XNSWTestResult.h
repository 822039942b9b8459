#pragma once
// The result view of the normal-sinus test: one grid row with the description of "ECGM", the
// box in which the operator types the heart rate that the monitor shows, and the check cells
// PASS and FAIL. While verdict entry is enabled a click on PASS or FAIL judges the typed rate
// against the limits of "ECGM" in the standard chosen on the guide's toolbar, marks the
// measurement and raises "ItemClicked"; editing the rate after a verdict withdraws it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/IVandrelK40Result.h"
#include "platform/ui/Control.h"


namespace ui {
class Grid;
class TextBox;
}  // namespace ui

namespace vandrel {

class XNSWTestResult : public ui::Control, public IVandrelK40Result {
public:
    static constexpr int32_t kUnchecked = 0;  // picture numbers of the image list
    static constexpr int32_t kChecked = 1;
    // The grid's columns.
    static constexpr int32_t kRateColumn = 2;
    static constexpr int32_t kPassColumn = 3;
    static constexpr int32_t kFailColumn = 4;

    XNSWTestResult();

    // IVandrelK40Result
    void SetLimits(std::shared_ptr<tessig::ILimitData> ildLimits) override;
    void Clear() override;
    void ShowTestResult(std::shared_ptr<tessig::IResultData> irdResult) override;
    // Takes the standard's bounds of "ECGM"; a bound the standard does not have is no bound
    // on that side (none at all: the operator's click is the verdict).
    void SelectStandard(const std::string& sAName, const std::string& sCName, bool fCalc) override;

    void Move(float left, float top, float width, float height) override;

    std::shared_ptr<ui::Grid> Grid();
    std::shared_ptr<ui::TextBox> RateBox();
    std::optional<double> HighLimit() const { return mHighLimit; }
    std::optional<double> LowLimit() const { return mLowLimit; }

protected:
    void CreateControls() override;

private:
    void SetupGrid();
    void DrawCheck(int32_t column, int32_t picture);
    // verdict: none, passed (true) or failed (false).
    void ShowVerdict(int32_t row, std::optional<bool> verdict);
    void SetVerdict(int32_t row, int32_t column);
    // Draws the verdict of a click and remembers its pictures.
    void MarkVerdict(bool passed);
    bool HasLimits() const;
    void OnMouseDown(int32_t button);
    void OnRateChanged();
    void OnTimer();
    void OnColumnWidthChanging(int32_t column, int32_t width);

    std::shared_ptr<tessig::IResultData> mResult;
    std::optional<double> mHighLimit;
    std::optional<double> mLowLimit;
    int32_t mPassIcon = kUnchecked;
    int32_t mFailIcon = kUnchecked;
    std::shared_ptr<tessig::ILimitData> mLimits;
};

}  // namespace vandrel
