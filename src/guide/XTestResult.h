#pragma once
// The pass/fail verdict grid of the operator-verdict test types: the description of the
// result's measurement and two check pictures, "Test Passed" and "Test Failed". While verdict
// entry is enabled a left click on either sets the measurement's status and value and raises
// "ItemClicked" (no arguments).
#include <array>
#include <memory>
#include <string>

#include "model/IVandrelK40Result.h"
#include "platform/ui/Control.h"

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

protected:
    void CreateControls() override;

private:
    std::shared_ptr<ui::Grid> Grid();
    void SetupGrid();
    void SetPicture(int32_t row, int32_t column, int32_t picture, int32_t alignment);
    void ShowVerdict(int32_t row, const com::Variant& value, int32_t status);
    void SetVerdict(int32_t row, int32_t column);
    void OnMouseDown(int32_t button);
    void OnColumnWidthChanging(int32_t column, int32_t width);

    std::shared_ptr<tessig::IResultData> mResult;
    // The pictures last drawn in cells (1, 2) and (1, 3).
    std::array<int32_t, 2> mRowPictures{kUnchecked, kUnchecked};
};

}  // namespace vandrel
