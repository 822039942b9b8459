#pragma once
// What the defibrillator editors share on top of the editor frame: the preset-energy box and the
// external-load group. The energy box takes whole joules (digits and backspace only) and selects
// its whole text when it gets the focus; the load group is a check box and a list of 25 to 200
// ohms in a borderless picture box. Checking the box writes the load flag and its 16-bit twin and
// enables the list; choosing a load writes its ohms.
#include <cstdint>
#include <memory>

#include "testtypes/frame/XConfigEditorFrame.h"

namespace vandrel {

class XDefibEditorFrame : public XConfigEditorFrame {
protected:
    using XConfigEditorFrame::XConfigEditorFrame;

    // The energy box is the first input of every defibrillator editor.
    std::shared_ptr<ui::Control> FirstInput() override;

    // Where the energy box stands on a form: its caption's size and its unit's width.
    struct EnergyBoxForm {
        float CaptionWidth;
        float CaptionHeight;
        float UnitWidth;
    };
    // The energy box at the top left of the setup frame.
    void AddEnergyBox(ui::ControlCollection& setup, EnergyBoxForm form);
    // The load group in its picture box (named as the form names it) at the left, that high.
    void AddExternalLoadGroup(ui::ControlCollection& setup, const char* pictureName, float top);
    // Unlocking enables the load list only while its check box is checked (else whatever the box
    // shows).
    void LoadListFollowsCheckBox();

    // Show a stored value (under the loading flag: nothing is written back).
    void ShowEnergy(float joules);
    void ShowExternalLoad(bool useExternalLoad, int32_t ohms);

    // What the two groups write into the configuration.
    virtual void WriteEnergy(float joules) = 0;
    virtual void WriteUseExternalLoad(bool useExternalLoad) = 0;
    virtual void WriteExternalLoad(int32_t ohms) = 0;

    std::shared_ptr<ui::TextBox> txtEnergy;
    std::shared_ptr<ui::CheckBox> chkExternalLoad;
    std::shared_ptr<ui::ComboBox> cboExternalLoad;
};

// A defibrillator editor of one configuration class (on `Base`, the defibrillator editor frame
// or a family editor derived from it): the energy box and the load group write into it.
template <class Config, class Base = XDefibEditorFrame>
class XDefibEditor : public XConfigEditorOf<Config, Base> {
protected:
    using XConfigEditorOf<Config, Base>::XConfigEditorOf;

    void WriteEnergy(float joules) override { this->Configuration()->SetPresetEnergy(joules); }
    void WriteUseExternalLoad(bool useExternalLoad) override {
        this->Configuration()->SetUseExternalLoad(useExternalLoad);
        this->Configuration()->SetLoadCheckValue(useExternalLoad ? 1 : 0);
    }
    void WriteExternalLoad(int32_t ohms) override { this->Configuration()->SetExternalLoad(ohms); }
};

}  // namespace vandrel
