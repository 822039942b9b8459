#pragma once
// The default result view of the test guide: one row per measurement with the measured value
// and the high and low limits of the standard chosen on the guide's toolbar.
// Raises "MouseDown"(Button, Shift, x, y) for every mouse press on its list.
#include <memory>
#include <string>

#include "model/IVandrelK40Result.h"
#include "platform/ui/Control.h"

namespace tessig {
class IMeasurement;
class IStandardCollection;
}  // namespace tessig

namespace ui {
class ListView;
}

namespace vandrel {

class XChargeResult : public ui::Control, public IVandrelK40Result {
public:
    XChargeResult();

    // IVandrelK40Result
    void SetLimits(std::shared_ptr<tessig::ILimitData> ildLimits) override;
    void Clear() override;
    void ShowTestResult(std::shared_ptr<tessig::IResultData> irdResult) override;
    void SelectStandard(const std::string& sAName, const std::string& sCName, bool fCalc) override;

    void Move(float left, float top, float width, float height) override;

protected:
    void CreateControls() override;

private:
    std::shared_ptr<ui::ListView> List();
    void ShowMeasurement(const std::shared_ptr<tessig::IMeasurement>& measurement);
    void SetSubItem(const com::Variant& value, int32_t row, const std::string& key, const std::string& toolTip);
    void SetRowStyle(int32_t row, int32_t status);

    std::shared_ptr<tessig::IResultData> mResult;
    std::shared_ptr<tessig::IStandardCollection> mStandards;
    std::string msAName;
    std::string msCName;
};

}  // namespace vandrel
