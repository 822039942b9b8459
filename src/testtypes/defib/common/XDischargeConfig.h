#pragma once
// The editor of a discharge test's settings (energy, charge-time and sync-time tests), hosted by
// the configuration's dialog: the preset energy, the ECG simulation before and after the shock
// with the rate on a slider, the load and the test-guide settings. A type gives its size, the
// waves it offers and the slider's reach, and adds its own controls through the hooks; the
// editor frame does the rest (edit-then-notify, loading, locking, layout).
#include <memory>
#include <string>
#include <vector>

#include "testtypes/frame/XConfigEditorFrame.h"

namespace ui {
class CheckBox;
class PictureBox;
}  // namespace ui

namespace vandrel {

class CDischargeConfig;

class XDischargeConfig : public XConfigEditorFrame {
public:
    // The last slider position of each rate wave: Mono VTach runs from 120 BPM in fives, Normal
    // Sinus from 10 BPM in ones.
    struct RateReach {
        int32_t MonoVTach;
        int32_t NormalSinus;
    };

    // The configuration being edited (none before Initialize).
    std::shared_ptr<CDischargeConfig> Configuration() const { return mConfig; }

protected:
    // The editor's height at design and where its help text starts.
    XDischargeConfig(float height, float helpTextTop, RateReach reach);

    void CreateEditorControls() override;
    void FillControls() override;
    std::vector<std::shared_ptr<ui::Control>> Inputs() override;
    std::shared_ptr<ui::Control> FirstInput() override;
    void AutoAdvanceChanged(bool on) override;
    std::shared_ptr<CConfigFrame> EditedConfiguration() const override;

    // Takes the configuration when there is one (a type passes its own class only); the one
    // held so far stays otherwise.
    bool TakeDischargeConfig(const std::shared_ptr<CDischargeConfig>& config);
    // The ECG waves the list offers (translated).
    virtual std::vector<std::string> OfferedWaves() const = 0;
    // A wave was chosen or shown: a type's own controls of that wave.
    virtual void ShowOwnWaveControls(const std::string&) {}
    // Where a type places its own controls.
    ui::ControlCollection& SetupControls();
    // Unlocking enables the load list only while its check box is checked (by default it is
    // enabled whatever the box shows). Called before the controls are created.
    void LoadListFollowsCheckBox() { mfLoadListFollowsCheckBox = true; }

private:
    void FillLists();
    void ShowWaveControls(const std::string& wave);
    std::string RateText(int32_t position) const;

    const RateReach mReach;
    const float mHelpTextTop;
    bool mfLoadListFollowsCheckBox = false;
    std::shared_ptr<CDischargeConfig> mConfig;
    std::shared_ptr<ui::Frame> fraSetup, fraExternalLoad;
    std::shared_ptr<ui::Label> lblEnergy, lblJoules, lblECGAmplitude, lblmV, lblECGWave, lblPSWave, lblRate, lblBPM,
        lblExternalLoad;
    std::shared_ptr<ui::TextBox> txtEnergy, txtRate;
    std::shared_ptr<ui::ComboBox> cboECGAmplitude, cboECGWave, cboPSWave, cboExternalLoad;
    std::shared_ptr<ui::Slider> sldBPM;
    std::shared_ptr<ui::PictureBox> PicFrame;
    std::shared_ptr<ui::CheckBox> chkExternalLoad;
};

}  // namespace vandrel
