#pragma once
// The editor of an R-wave detection configuration: the rate, width and amplitude of the R wave
// from their lists, whether the width or the amplitude steps up by itself, and the time of one
// step. A list position is an index of the configuration's tables.
#include <array>
#include <memory>

#include "testtypes/ecg/common/XEcgConfigFrame.h"

namespace ui {
class ComboBox;
class OptionButton;
}  // namespace ui

namespace vandrel {

class CConfigECGR;

class XECGRConfig : public XConfigEditorOf<CConfigECGR, XEcgConfigFrame> {
public:
    XECGRConfig();
    std::shared_ptr<ui::ComboBox> RateList() const { return cboRate; }
    std::shared_ptr<ui::ComboBox> WidthList() const { return cboWidth; }
    std::shared_ptr<ui::ComboBox> AmplitudeList() const { return cboAmplitude; }
    // 0 no steps, 1 width steps, 2 amplitude steps.
    std::shared_ptr<ui::OptionButton> AutoIncrementOption(size_t index) const { return optAutoInc.at(index); }

protected:
    void CreateOwnControls(ui::ControlCollection& content) override;
    void ShowSettings() override;
    std::vector<std::shared_ptr<ui::Control>> OwnInputs() override;

private:
    void FillLists();
    void AutoIncrementChosen(int32_t index);

    std::shared_ptr<ui::ComboBox> cboRate, cboWidth, cboAmplitude;
    std::array<std::shared_ptr<ui::OptionButton>, 3> optAutoInc;
};

}  // namespace vandrel
