/*
 * Builds the battery-capacity editor: a set-up frame with the energy box, two count labels each
 * driven by an up-down, and the load group, beside the test-guide settings and help text. The
 * bindings write every up-down change to its label and to the configuration. FillControls later
 * brings the stored configuration into the controls, and Inputs lists the controls that take
 * input.
 */
#include "testtypes/defib/batcap/XBatCapConfig.h"

#include <algorithm>

#include "platform/com/ClassTable.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "testtypes/defib/batcap/CConfigBatCap.h"

namespace vandrel {
namespace {

// The font of the two bordered count labels.
const ui::Font kCountFont{"Arial", 9.75f, false, false};

std::string Whole(int32_t value) { return std::to_string(value); }

}  // namespace

XBatCapConfig::XBatCapConfig() : XDefibEditor(7635, 3405, 2055) {}

void XBatCapConfig::CreateEditorControls() {
    auto& top = Controls();
    auto fraSetup = Place<ui::Frame>(top, "fraSetup", 0, 0, 4110, 2655);
    auto& setup = fraSetup->Controls();
    AddEnergyBox(setup, {.CaptionWidth = 1335, .CaptionHeight = 255, .UnitWidth = 495});

    // A count is shown in a bordered label and changed only through the up-down beside it.
    auto count = [&](const char* name, float top, const char* caption) {
        auto label = Place<ui::Label>(setup, name, 2320, top, 585, 285, caption);
        label->SetBorderStyle(1);
        label->SetAlignment(ui::vbRightJustify);
        label->SetFont(kCountFont);
        return label;
    };
    Place<ui::Label>(setup, "lblDischargePerMin", 2320, 240, 1680, 285, "20571::Discharges/Minute");
    // The caption is replaced by the stored count in FillControls.
    lblDiscPerMin = count("lblDiscPerMin", 555, "1");
    updDiscPerMin = Place<ui::UpDown>(setup, "updDiscPerMin", 2890, 555, 255, 285);
    // Per minute goes from 1 to kMaxDiscPerMin, the total below from 1 to kMaxDischarges.
    updDiscPerMin->SetRange(1, kMaxDiscPerMin);
    updDiscPerMin->SetValue(com::Variant(kMaxDiscPerMin));
    Place<ui::Label>(setup, "lblTotalDischarge", 2325, 1080, 1695, 495, "20570::Total Discharges");
    lblDischarges = count("lblDischarges", 1500, "15");
    updDischarges = Place<ui::UpDown>(setup, "updDischarges", 2890, 1500, 255, 285);
    updDischarges->SetRange(1, kMaxDischarges);
    updDischarges->SetValue(com::Variant(kMaxDischarges));
    AddExternalLoadGroup(setup, "picFrame", 1080);
    LoadListFollowsCheckBox();

    AddTestGuideSettings(top, 4200, 0, 2655, 2655);
    AddHelpText(top, "20160::Specify the energy level to be used on the defibrillator for Battery Capacity test.", 2670,
                735);
    // Looks the test-guide frame up by name, so it must come after AddTestGuideSettings.
    SetLayoutFrames({fraSetup, top.Item("fraTestGuideSettings")});

    // Each change is written into the label through Whole and stored as the configuration's count.
    BindUpDownToLabel(updDiscPerMin, lblDiscPerMin, Whole,
                      [this](int32_t value) { Configuration()->SetDiscPerMin(value); });
    BindUpDownToLabel(updDischarges, lblDischarges, Whole,
                      [this](int32_t value) { Configuration()->SetTotalDisc(value); });
}

void XBatCapConfig::FillControls() {
    auto config = Configuration();
    ShowEnergy(config->PresetEnergy());
    // The up-downs step from the count shown: a stored count outside their range starts them at
    // the nearest end, while the label shows what is stored until the operator changes it.
    updDiscPerMin->SetValue(com::Variant(std::clamp(config->DiscPerMin(), 1, kMaxDiscPerMin)));
    lblDiscPerMin->SetCaption(Whole(config->DiscPerMin()));
    updDischarges->SetValue(com::Variant(std::clamp(config->TotalDisc(), 1, kMaxDischarges)));
    lblDischarges->SetCaption(Whole(config->TotalDisc()));
    ShowExternalLoad(config->UseExternalLoad(), config->ExternalLoad());
}

// The count labels and their up-downs are both listed as inputs, next to the energy and load
// controls.
std::vector<std::shared_ptr<ui::Control>> XBatCapConfig::Inputs() {
    return {txtEnergy, lblDiscPerMin, lblDischarges, updDiscPerMin, updDischarges, cboExternalLoad, chkExternalLoad};
}

}  // namespace vandrel

// Registers the editor under this name so that it can be created by name.
TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XBatCapConfig", vandrel::XBatCapConfig)
