#pragma once
// The result view of the normal-sinus test: the verdict grid with, between the description of
// "ECGM" and the checks PASS and FAIL, the box in which the operator types the heart rate that
// the monitor shows. While verdict entry is enabled a click on PASS or FAIL judges the typed
// rate against the limits of "ECGM" in the standard chosen on the guide's toolbar, marks the
// measurement and raises "ItemClicked"; editing the rate after a verdict withdraws it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guide/XTestResult.h"

namespace ui {
class TextBox;
}  // namespace ui

namespace vandrel {

class XNSWTestResult : public XTestResult {
public:
    // The grid's columns.
    static constexpr int32_t kRateColumn = 2;
    static constexpr int32_t kPassColumn = 3;
    static constexpr int32_t kFailColumn = 4;

    XNSWTestResult();
    ~XNSWTestResult() override;

    // IVandrelK40Result
    void SetLimits(std::shared_ptr<tessig::ILimitData> ildLimits) override;
    // Takes the standard's bounds of "ECGM"; a bound the standard does not have is no bound
    // on that side (none at all: the operator's click is the verdict).
    void SelectStandard(const std::string& sAName, const std::string& sCName, bool fCalc) override;

    void Move(float left, float top, float width, float height) override;

    std::shared_ptr<ui::TextBox> RateBox();
    std::optional<double> HighLimit() const { return mHighLimit; }
    std::optional<double> LowLimit() const { return mLowLimit; }

protected:
    void CreateControls() override;
    void ShowMeasurement(const std::shared_ptr<tessig::IMeasurement>& measurement) override;
    void VerdictClick(int32_t column) override;
    com::Variant VerdictValue(bool passed) const override { return com::Variant(passed); }
    void OnColumnWidthChanging(int32_t column, int32_t width) override;

private:
    bool HasLimits() const;
    void OnRateChanged();
    // The box lies over the rate cell and is shown while verdict entry is open: placed again
    // whenever the grid's layout changes, shown or hidden whenever verdict entry does.
    void PlaceRateBox();
    void FollowVerdictEntry();

    std::optional<double> mHighLimit;
    std::optional<double> mLowLimit;
    std::shared_ptr<tessig::ILimitData> mLimits;
    std::optional<uint64_t> mVerdictEntryFollower;
};

}  // namespace vandrel
