#include "testtypes/defib/batcap/XBatCapConfig.h"

#include <algorithm>
#include <limits>

#include "platform/com/ClassTable.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "testtypes/defib/batcap/CConfigBatCap.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {
namespace {

const ui::Font kCountFont{"Arial", 9.75f, false, false};

std::string Whole(int32_t value) { return std::to_string(value); }

}  // namespace

XBatCapConfig::XBatCapConfig() : XConfigEditorFrame(7635, 3405, 2055) {}

void XBatCapConfig::CreateEditorControls() {
    auto& top = Controls();
    fraSetup = Place<ui::Frame>(top, "fraSetup", 0, 0, 4110, 2655);
    auto& setup = fraSetup->Controls();
    lblEnergy = Place<ui::Label>(setup, "lblEnergy", 225, 240, 1335, 255, "20081::Preset Energy");
    txtEnergy = Place<ui::TextBox>(setup, "txtEnergy", 225, 555, 735, 295);
    txtEnergy->SetText("100");
    txtEnergy->SetAlignment(ui::vbRightJustify);
    lblJoules = Place<ui::Label>(setup, "lblJoules", 1050, 600, 495, 255, "20200::J");

    // A count is shown in a bordered label and changed only through the up-down beside it.
    auto count = [&](const char* name, float top, const char* caption) {
        auto label = Place<ui::Label>(setup, name, 2320, top, 585, 285, caption);
        label->SetBorderStyle(1);
        label->SetAlignment(ui::vbRightJustify);
        label->SetFont(kCountFont);
        return label;
    };
    lblDischargePerMin =
        Place<ui::Label>(setup, "lblDischargePerMin", 2320, 240, 1680, 285, "20571::Discharges/Minute");
    lblDiscPerMin = count("lblDiscPerMin", 555, "1");
    updDiscPerMin = Place<ui::UpDown>(setup, "updDiscPerMin", 2890, 555, 255, 285);
    updDiscPerMin->SetRange(1, kMaxDiscPerMin);
    updDiscPerMin->SetValue(com::Variant(kMaxDiscPerMin));
    lblTotalDischarge = Place<ui::Label>(setup, "lblTotalDischarge", 2325, 1080, 1695, 495, "20570::Total Discharges");
    lblDischarges = count("lblDischarges", 1500, "15");
    updDischarges = Place<ui::UpDown>(setup, "updDischarges", 2890, 1500, 255, 285);
    updDischarges->SetRange(1, kMaxDischarges);
    updDischarges->SetValue(com::Variant(kMaxDischarges));

    picFrame = Place<ui::PictureBox>(setup, "picFrame", 240, 1080, 1935, 1455);
    picFrame->SetBorderStyle(0);
    fraExternalLoad =
        Place<ui::Frame>(picFrame->Controls(), "fraExternalLoad", 0, 0, 1900, 1425, "20610::External load");
    auto& load = fraExternalLoad->Controls();
    chkExternalLoad = Place<ui::CheckBox>(load, "chkExternalLoad", 240, 240, 1575, 375, "20610::External load");
    lblExternalLoad = Place<ui::Label>(load, "lblExternalLoad", 240, 720, 1575, 225, "20106::Load");
    cboExternalLoad = Place<ui::ComboBox>(load, "cboExternalLoad", 240, 960, 1215, 315);
    for (int load = 25; load <= 200; load += 25) cboExternalLoad->AddItem(std::to_string(load));

    AddTestGuideSettings(top, 4200, 0, 2655, 2655);
    AddHelpText(top, "20160::Specify the energy level to be used on the defibrillator for Battery Capacity test.", 2670,
                735);
    SetLayoutFrames({fraSetup, top.Item("fraTestGuideSettings")});
    com::IgnoreErrors([&] {
        txtEnergy->SetSelStart(0);
        txtEnergy->SetSelLength(5);
    });

    OnEdit(txtEnergy, {"Change"}, [this] {
        // Digits beyond a single's range would make an energy that cannot be stored and read back.
        double energy = com::Val(txtEnergy->Text());
        if (energy <= std::numeric_limits<float>::max()) mConfig->SetPresetEnergy(static_cast<float>(energy));
    });
    AcceptDigitsOnly(txtEnergy);
    SelectAllOnFocus(txtEnergy);
    BindUpDownToLabel(updDiscPerMin, lblDiscPerMin, Whole, [this](int32_t value) { mConfig->SetDiscPerMin(value); });
    BindUpDownToLabel(updDischarges, lblDischarges, Whole, [this](int32_t value) { mConfig->SetTotalDisc(value); });
    OnEdit(cboExternalLoad, {"Click", "Change"},
           [this] { mConfig->SetExternalLoad(com::ToLongRounded(com::Val(cboExternalLoad->Text()))); });
    On(chkExternalLoad, {"Click"}, [this](com::VariantArray&) {
        bool checked = chkExternalLoad->Checked() == ui::vbChecked;
        com::IgnoreErrors([&] { cboExternalLoad->SetEnabled(checked); });
        Edit([&] {
            mConfig->SetUseExternalLoad(checked);
            mConfig->SetLoadCheckValue(checked ? 1 : 0);
        });
    });
    EnableWithCheckBox(cboExternalLoad, chkExternalLoad);
}

bool XBatCapConfig::TakeConfiguration(const com::Variant& vInData) {
    if (auto config = vInData.As<CConfigBatCap>()) mConfig = config;
    return mConfig != nullptr;
}

std::shared_ptr<CConfigFrame> XBatCapConfig::EditedConfiguration() const { return mConfig; }

void XBatCapConfig::FillControls() {
    auto config = mConfig;
    auto ignore = [](auto&& statement) { com::IgnoreErrors(statement); };
    ignore([&] { txtEnergy->SetText(FormatLocal(config->PresetEnergy(), "")); });
    // The up-downs step from the count shown: a stored count outside their range starts them at
    // the nearest end, while the label shows what is stored until the operator changes it.
    ignore([&] { updDiscPerMin->SetValue(com::Variant(std::clamp(config->DiscPerMin(), 1, kMaxDiscPerMin))); });
    ignore([&] { lblDiscPerMin->SetCaption(Whole(config->DiscPerMin())); });
    ignore([&] { updDischarges->SetValue(com::Variant(std::clamp(config->TotalDisc(), 1, kMaxDischarges))); });
    ignore([&] { lblDischarges->SetCaption(Whole(config->TotalDisc())); });
    ignore([&] { chkExternalLoad->SetChecked(config->UseExternalLoad() ? ui::vbChecked : ui::vbUnchecked); });
    ignore([&] { cboExternalLoad->SetText(Whole(config->ExternalLoad())); });
    ignore([&] { cboExternalLoad->SetEnabled(chkExternalLoad->Checked() == ui::vbChecked); });
}

std::vector<std::shared_ptr<ui::Control>> XBatCapConfig::Inputs() {
    return {txtEnergy, lblDiscPerMin, lblDischarges, updDiscPerMin, updDischarges, cboExternalLoad, chkExternalLoad};
}

std::shared_ptr<ui::Control> XBatCapConfig::FirstInput() { return txtEnergy; }

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XBatCapConfig", vandrel::XBatCapConfig)
