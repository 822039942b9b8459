#pragma once
// The editor of the sensitivity configuration: the measuring pacemaker form with the sensing
// wave's shape, width and polarity.
#include "testtypes/pacer/common/XPacerMeasureFrame.h"

namespace ui {
class OptionButton;
}

namespace vandrel {

class CConfigPacerSen;

class XPacerSenConfig : public XPacerMeasureEditor<CConfigPacerSen> {
public:
    XPacerSenConfig();

protected:
    void CreateEditorControls() override;
    void FillMoreControls() override;
    std::vector<std::shared_ptr<ui::Control>> Inputs() override;

private:
    void ChoosePolarity(bool positive);

    std::shared_ptr<ui::ComboBox> cboType, cboWidth;
    std::shared_ptr<ui::OptionButton> optPositive, optNegative;
};

}  // namespace vandrel
