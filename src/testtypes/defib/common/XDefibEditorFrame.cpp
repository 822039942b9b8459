/*
 * Builds the energy box and the external-load group that the defibrillator editors share, and
 * routes their edits to the Write methods a derived editor supplies. Values loaded from a
 * configuration come in through ShowEnergy and ShowExternalLoad; the load list's text is set under
 * ShowStored.
 */
#include "testtypes/defib/common/XDefibEditorFrame.h"


#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

std::shared_ptr<ui::Control> XDefibEditorFrame::FirstInput() { return txtEnergy; }

void XDefibEditorFrame::AddEnergyBox(ui::ControlCollection& setup, EnergyBoxForm form) {
    Place<ui::Label>(setup, "lblEnergy", 225, 240, form.CaptionWidth, form.CaptionHeight, "20081::Preset Energy");
    txtEnergy = Place<ui::TextBox>(setup, "txtEnergy", 225, 555, 735, 295);
    // The box starts at 100 with its first five characters selected, so typing replaces the
    // default.
    txtEnergy->SetText("100");
    txtEnergy->SetAlignment(ui::vbRightJustify);
    Place<ui::Label>(setup, "lblJoules", 1050, 600, form.UnitWidth, 255, "20200::J");
    txtEnergy->SetSelStart(0);
    txtEnergy->SetSelLength(5);
    // Digits beyond a single's range would make an energy that cannot be stored and read back.
    OnNumberEdit(txtEnergy, {"Change"}, "PresetEnergy", [this](double energy) { WriteEnergy(static_cast<float>(energy)); });
    AcceptDigitsOnly(txtEnergy);
    SelectAllOnFocus(txtEnergy);
}

void XDefibEditorFrame::AddExternalLoadGroup(ui::ControlCollection& setup, const char* pictureName, float top) {
    auto picture = Place<ui::PictureBox>(setup, pictureName, 240, top, 1935, 1455);
    picture->SetBorderStyle(0);
    auto group = Place<ui::Frame>(picture->Controls(), "fraExternalLoad", 0, 0, 1900, 1425, "20610::External load");
    auto& load = group->Controls();
    chkExternalLoad = Place<ui::CheckBox>(load, "chkExternalLoad", 240, 240, 1575, 375, "20610::External load");
    Place<ui::Label>(load, "lblExternalLoad", 240, 720, 1575, 225, "20106::Load");
    cboExternalLoad = Place<ui::ComboBox>(load, "cboExternalLoad", 240, 960, 1215, 315);
    // Eight entries: 25, 50, 75 and so on up to 200 ohms.
    for (int ohms = 25; ohms <= 200; ohms += 25) cboExternalLoad->AddItem(std::to_string(ohms));

    // Both picking an item and typing write; the text is read with Val and rounded to whole ohms
    // before it reaches the configuration.
    OnEdit(cboExternalLoad, {"Click", "Change"},
           [this] { WriteExternalLoad(com::ToLongRounded(com::Val(cboExternalLoad->Text()))); });
    On(chkExternalLoad, {"Click"}, [this](com::VariantArray&) {
        // The list's enabled state follows the box at once; only the write goes through Edit.
        bool checked = chkExternalLoad->Checked() == ui::vbChecked;
        cboExternalLoad->SetEnabled(checked);
        Edit([&] { WriteUseExternalLoad(checked); });
    });
}

void XDefibEditorFrame::LoadListFollowsCheckBox() { EnableWithCheckBox(cboExternalLoad, chkExternalLoad); }

void XDefibEditorFrame::ShowEnergy(float joules) { txtEnergy->SetText(FormatLocal(joules, "")); }

void XDefibEditorFrame::ShowExternalLoad(bool useExternalLoad, int32_t ohms) {
    // The list is enabled from the box's state as just set, so the list and the box cannot
    // disagree after a load.
    chkExternalLoad->SetChecked(useExternalLoad ? ui::vbChecked : ui::vbUnchecked);
    ShowStored([&] { cboExternalLoad->SetText(std::to_string(ohms)); });
    cboExternalLoad->SetEnabled(chkExternalLoad->Checked() == ui::vbChecked);
}

}  // namespace vandrel
