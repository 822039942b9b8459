#pragma once
// The editor of a battery-capacity configuration, hosted by the configuration's dialog: the
// preset energy, the discharges per minute and in total (each on an up-down beside the label
// that shows it), the load and the test-guide settings. There is no auto-advance and no ECG
// simulation to set. The editor frame does the rest (edit-then-notify, loading, locking, layout).
#include <memory>

#include "testtypes/frame/XConfigEditorFrame.h"

namespace ui {
class CheckBox;
class PictureBox;
}  // namespace ui

namespace vandrel {

class CConfigBatCap;

class XBatCapConfig : public XConfigEditorFrame {
public:
    // The counts the up-downs offer: at least one discharge, so that every configuration the
    // editor makes can run.
    static constexpr int32_t kMaxDiscPerMin = 5;
    static constexpr int32_t kMaxDischarges = 20;

    XBatCapConfig();

    std::shared_ptr<CConfigBatCap> Configuration() const { return mConfig; }

protected:
    void CreateEditorControls() override;
    bool TakeConfiguration(const com::Variant& vInData) override;
    void FillControls() override;
    std::vector<std::shared_ptr<ui::Control>> Inputs() override;
    std::shared_ptr<ui::Control> FirstInput() override;
    std::shared_ptr<CConfigFrame> EditedConfiguration() const override;

private:
    std::shared_ptr<CConfigBatCap> mConfig;
    std::shared_ptr<ui::Frame> fraSetup, fraExternalLoad;
    std::shared_ptr<ui::Label> lblEnergy, lblJoules, lblDischargePerMin, lblDiscPerMin, lblTotalDischarge,
        lblDischarges, lblExternalLoad;
    std::shared_ptr<ui::TextBox> txtEnergy;
    std::shared_ptr<ui::UpDown> updDiscPerMin, updDischarges;
    std::shared_ptr<ui::PictureBox> picFrame;
    std::shared_ptr<ui::CheckBox> chkExternalLoad;
    std::shared_ptr<ui::ComboBox> cboExternalLoad;
};

}  // namespace vandrel
