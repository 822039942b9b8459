#pragma once
// What the editors of the pacemaker configurations share on top of the editor frame: the
// pacemaker input (input jacks, load, brand) and the rate and amplitude to set on the pacemaker.
// Choosing the jacks refills the load list and chooses its first load, so the load is written
// and told first, then the jacks; the two boxes take digits and backspace only and select their
// whole text when they get the focus. An editor places the five controls where its form has
// them and says what each one writes.
#include <functional>
#include <memory>
#include <string>

#include "testtypes/frame/XConfigEditorFrame.h"

namespace vandrel {

class XPacerEditorFrame : public XConfigEditorFrame {
protected:
    using XConfigEditorFrame::XConfigEditorFrame;

    // What the pacemaker input writes into the configuration (each as an edit of the operator).
    struct PacerInputWrites {
        std::function<void(const std::string&)> Jacks;  // the chosen jacks' text
        std::function<void(const std::string&)> Load;   // the chosen load's text
        std::function<void(const std::string&)> Brand;  // the chosen brand's text
        std::function<void(float)> Rate;                // the box's leading number
        std::function<void(float)> Amplitude;
    };
    // Fills the jacks and brand lists and connects the five controls (placed by the editor).
    // With fRereadOnClick a mouse click into the rate or amplitude box writes it again, as a
    // change of its text does.
    void ConnectPacerInput(PacerInputWrites writes, bool fRereadOnClick);
    // Shows the stored load (its decimal text). A load that the list for the stored jacks does
    // not offer is added to the list as the stored value marked "not in the list" and chosen,
    // so the editor never shows another load than the one the test sends; filling the controls
    // writes nothing, so the stored value stays as it is.
    void ShowPacerLoad(const std::string& sLoad);

    std::shared_ptr<ui::ComboBox> cboJacks, cboLoad, cboBrand;
    std::shared_ptr<ui::TextBox> txtRate, txtAmplitude;
};

}  // namespace vandrel
