#pragma once
// The editor of a measuring pacemaker configuration: the input jacks (which decide the loads
// offered), the load, the brand, the rate and amplitude to set on the pacemaker and the
// test-guide settings. XPacerRefConfig is the same editor for the refractory-period test;
// XPacerSenConfig adds the sensing wave. The pacemaker editor frame does the rest.
#include <memory>
#include <string>
#include <vector>

#include "testtypes/pacer/common/XPacerEditorFrame.h"

namespace ui {
class OptionButton;
class PictureBox;
}  // namespace ui

namespace vandrel {

class CConfigPacerMeasure;

class XPacerParConfig : public XPacerEditorFrame {
public:
    XPacerParConfig();

    std::shared_ptr<CConfigPacerMeasure> Configuration() const { return mConfig; }

protected:
    // What differs between the three editors' forms.
    struct Form {
        float Width, Height;
        float SetupWidth;
        float OhmsWidth, LoadLabelWidth, mAWidth;
        const char* HelpText;
        float HelpTop;
    };
    explicit XPacerParConfig(Form form);

    void CreateEditorControls() override;
    bool TakeConfiguration(const com::Variant& vInData) override;
    void FillControls() override;
    std::vector<std::shared_ptr<ui::Control>> Inputs() override;
    std::shared_ptr<ui::Control> FirstInput() override;
    std::shared_ptr<CConfigFrame> EditedConfiguration() const override;

    // The configuration class this editor edits (exactly).
    virtual bool Accepts(const std::shared_ptr<CConfigPacerMeasure>& config) const;
    // Fills the controls of the settings beyond the pacemaker input, between the load and the
    // amplitude (the sensitivity editor's wave).
    virtual void FillMoreControls() {}

    std::shared_ptr<CConfigPacerMeasure> mConfig;
    std::shared_ptr<ui::Frame> fraSetup, fraSettings;
    std::shared_ptr<ui::Label> lblJacks, lblLoad, lblOhms, lblBrand, lblSettings, lblRate, lblPPM, lblAmplitude, lblmA;

private:
    Form mForm;
};

class XPacerRefConfig : public XPacerParConfig {
public:
    XPacerRefConfig();

protected:
    bool Accepts(const std::shared_ptr<CConfigPacerMeasure>& config) const override;
};

}  // namespace vandrel
