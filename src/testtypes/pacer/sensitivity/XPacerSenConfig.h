#pragma once
// The editor of the sensitivity configuration: the pacemaker editor with the sensing wave's
// shape, width and polarity.
#include "testtypes/pacer/pulse/XPacerParConfig.h"

namespace vandrel {

class CConfigPacerSen;

class XPacerSenConfig : public XPacerParConfig {
public:
    XPacerSenConfig();

protected:
    void CreateEditorControls() override;
    bool Accepts(const std::shared_ptr<CConfigPacerMeasure>& config) const override;
    void FillMoreControls() override;
    void FillControls() override;
    std::vector<std::shared_ptr<ui::Control>> Inputs() override;

private:
    std::shared_ptr<CConfigPacerSen> Sensitivity() const;
    void ChoosePolarity(int index);

    std::shared_ptr<ui::Frame> fraWaveform;
    std::shared_ptr<ui::Label> lblWaveform, lblType, lblWidth, lblms, lblPolarity;
    std::shared_ptr<ui::ComboBox> cboType, cboWidth;
    std::shared_ptr<ui::PictureBox> picPolarity;
    std::shared_ptr<ui::OptionButton> optPositive, optNegative;
};

}  // namespace vandrel
