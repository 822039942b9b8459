#pragma once
// The editor of a pulse-repetition configuration: the preset energy, the test time (1 to 60
// minutes) and the number of discharges (1 to 99) on up-down controls shown in labels, the load
// and the host's test-guide settings (Skip and N/A: this test does not advance by itself).
#include <memory>

#include "testtypes/frame/XConfigEditorFrame.h"

namespace ui {
class CheckBox;
class PictureBox;
}  // namespace ui

namespace tessig {
class XTestGuideSettings;
}

namespace vandrel {

class CConfigDefib;

class XDefibConfig : public XConfigEditorFrame {
public:
    XDefibConfig();
    std::shared_ptr<CConfigDefib> Configuration() const { return mConfig; }
    void SetLocked(bool fLock) override;

protected:
    void CreateEditorControls() override;
    bool TakeConfiguration(const com::Variant& vInData) override;
    void FillControls() override;
    std::vector<std::shared_ptr<ui::Control>> Inputs() override;
    std::shared_ptr<ui::Control> FirstInput() override;
    std::shared_ptr<CConfigFrame> EditedConfiguration() const override;

private:
    std::shared_ptr<CConfigDefib> mConfig;
    std::shared_ptr<ui::Frame> fraSetup, fraExternalLoad;
    std::shared_ptr<ui::Label> lblEnergy, lblJoules, lblMinutes, lblTotalMinutes, lblPulseCount, lblTotalPulses,
        lblExternalLoad;
    std::shared_ptr<ui::TextBox> txtEnergy;
    std::shared_ptr<ui::UpDown> updTotalMinutes, updTotalPulses;
    std::shared_ptr<ui::PictureBox> picFrame;
    std::shared_ptr<ui::ComboBox> cboExternalLoad;
    std::shared_ptr<ui::CheckBox> chkExternalLoad;
    std::shared_ptr<tessig::XTestGuideSettings> xtgTestGuideConfig;
};

}  // namespace vandrel
