#pragma once
// The editor of a discharge test's settings (energy, charge-time and sync-time tests), hosted by
// the configuration's dialog: the preset energy, the ECG simulation before and after the shock
// with the rate on a slider (and, where the waves hold Poly VTach, its type), the load and the
// test-guide settings. A type gives its form and, when they are not every wave, the waves it
// offers.
#include <memory>
#include <string>
#include <vector>

#include "testtypes/defib/common/XDefibEditorFrame.h"

namespace vandrel {

class CDischargeConfig;

class XDischargeConfig : public XDefibEditorFrame {
public:
    // What differs between the types' forms.
    struct Form {
        float Height;       // at design
        float HelpTextTop;  // where the help text starts
        // The last slider position of each rate wave: Mono VTach runs from 120 BPM in fives,
        // Normal Sinus from 10 BPM in ones.
        int32_t MonoVTachReach;
        int32_t NormalSinusReach;
        bool OffersPVType;             // the Poly VTach type list, shown with that wave
        bool LoadListFollowsCheckBox;  // unlocking enables the load list only while it is checked
    };
    // The form of the editors that offer every wave (the energy and charge-time tests): Mono
    // VTach 120 to 300 BPM, Normal Sinus 10 to 300 BPM, and the Poly VTach type.
    static constexpr Form kEveryWaveForm{.Height = 4005,
                                         .HelpTextTop = 3270,
                                         .MonoVTachReach = 36,
                                         .NormalSinusReach = 290,
                                         .OffersPVType = true,
                                         .LoadListFollowsCheckBox = false};

protected:
    explicit XDischargeConfig(Form form);

    void CreateEditorControls() override;
    void FillControls() override;
    std::vector<std::shared_ptr<ui::Control>> Inputs() override;
    void AutoAdvanceChanged(bool on) override;

    // The configuration being edited (none before Initialize).
    virtual std::shared_ptr<CDischargeConfig> Discharge() const = 0;
    // The ECG waves the list offers (translated): by default every defibrillator wave.
    virtual std::vector<std::string> OfferedWaves() const;

private:
    void AddPVTypeList(ui::ControlCollection& setup);
    void FillLists();
    void ShowWaveControls(const std::string& wave);
    std::string RateText(int32_t position) const;

    const Form mForm;
    std::shared_ptr<ui::Label> lblECGAmplitude, lblmV, lblPSWave, lblRate, lblBPM, lblPVType;
    std::shared_ptr<ui::TextBox> txtRate;
    std::shared_ptr<ui::ComboBox> cboECGAmplitude, cboECGWave, cboPSWave, cboPVType;
    std::shared_ptr<ui::Slider> sldBPM;
};

// The discharge editor of one configuration class.
template <class Config>
class XDischargeEditor : public XDefibEditor<Config, XDischargeConfig> {
protected:
    using XDefibEditor<Config, XDischargeConfig>::XDefibEditor;

    std::shared_ptr<CDischargeConfig> Discharge() const override { return this->Configuration(); }
};

}  // namespace vandrel
