#pragma once
// The editor of an energy configuration, hosted by the configuration's dialog: the preset
// energy, the ECG simulation before and after the shock, the load and the test-guide settings.
// The editor frame does the rest (edit-then-notify, loading, locking, layout).
#include <memory>

#include "testtypes/frame/XConfigEditorFrame.h"

namespace ui {
class CheckBox;
class PictureBox;
}  // namespace ui

namespace vandrel {

class CConfigEnergy;

class XEnergyConfig : public XConfigEditorFrame {
public:
    XEnergyConfig();

    // The configuration being edited (none before Initialize).
    std::shared_ptr<CConfigEnergy> Configuration() const { return mConfig; }

protected:
    // The charge-time editor's: unlocking enables the load list only while its check box is
    // checked (the energy editor enables it whatever the box shows).
    struct LoadListFollowsCheckBox {};
    explicit XEnergyConfig(LoadListFollowsCheckBox);

    void CreateEditorControls() override;
    bool TakeConfiguration(const com::Variant& vInData) override;
    void FillControls() override;
    std::vector<std::shared_ptr<ui::Control>> Inputs() override;
    std::shared_ptr<ui::Control> FirstInput() override;
    void AutoAdvanceChanged(bool on) override;
    std::shared_ptr<CConfigFrame> EditedConfiguration() const override;
    // The ECG waves the list offers (translated).
    virtual std::vector<std::string> OfferedWaves() const;

private:
    void FillLists();
    void ShowWaveControls(const std::string& wave);
    std::string RateText(int32_t position) const;

    std::shared_ptr<CConfigEnergy> mConfig;
    bool mfLoadListFollowsCheckBox = false;
    std::shared_ptr<ui::Frame> fraSetup, fraExternalLoad;
    std::shared_ptr<ui::Label> lblEnergy, lblJoules, lblECGAmplitude, lblmV, lblECGWave, lblPSWave, lblRate, lblBPM,
        lblPVType, lblExternalLoad;
    std::shared_ptr<ui::TextBox> txtEnergy, txtRate;
    std::shared_ptr<ui::ComboBox> cboECGAmplitude, cboECGWave, cboPSWave, cboPVType, cboExternalLoad;
    std::shared_ptr<ui::Slider> sldBPM;
    std::shared_ptr<ui::PictureBox> PicFrame;
    std::shared_ptr<ui::CheckBox> chkExternalLoad;
};

}  // namespace vandrel
