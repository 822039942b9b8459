/*
 * Builds the R-wave editor's controls, fills the width, amplitude and rate lists, and wires each
 * control's click to a setter on the configuration. CreateOwnControls places the controls and
 * fills the lists; ShowSettings later puts the stored values back into them; OwnInputs hands the
 * frame the six inputs. Width and amplitude are stored as list positions, the rate as the number
 * its entry shows, and the stepping mode as the index of the option clicked.
 */
#include "testtypes/ecg/rwave/XECGRConfig.h"

#include "platform/com/ClassTable.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Slider.h"
#include "testtypes/ecg/rwave/CConfigECGR.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {
namespace {

// Indexed by option position, in the order of optAutoInc: 0 no stepping, 1 width, 2 amplitude.
constexpr const char* kModeTextIds[] = {"20101::No Auto Increment", "20102::Width Auto Increment",
                                        "20103::Amplitude Auto Increment"};
// The only rates offered; a stored rate not in this table shows no choice in the list.
constexpr int32_t kRates[] = {30, 60, 80, 120, 200, 250};

}  // namespace

XECGRConfig::XECGRConfig()
    : XConfigEditorOf({.ContentName = "fraECGR",
                       .ContentWidth = 6015,
                       .DesignWidth = 8745,
                       .DesignHeight = 3840,
                       .HelpTextId =
                           "20154::Select rate, width, amplitude and auto increment settings for the ECG R-Wave "
                           "Threshold Detection Test."}) {}

void XECGRConfig::CreateOwnControls(ui::ControlCollection& content) {
    Place<ui::Label>(content, "lblRate", 225, 240, 1335, 255, "20086::Rate");
    cboRate = Place<ui::ComboBox>(content, "cboRate", 225, 600, 1095, 315);
    Place<ui::Label>(content, "lblBPM", 1335, 645, 495, 255, "20211::BPM");
    Place<ui::Label>(content, "lblWidth", 225, 1080, 1215, 255, "20095::Width");
    cboWidth = Place<ui::ComboBox>(content, "cboWidth", 225, 1440, 1095, 315);
    Place<ui::Label>(content, "lblms", 1335, 1485, 495, 255, "20202::ms");
    Place<ui::Label>(content, "lblAmplitude", 225, 1920, 1455, 255, "20096::Amplitude");
    cboAmplitude = Place<ui::ComboBox>(content, "cboAmplitude", 225, 2280, 1095, 315);
    Place<ui::Label>(content, "lblmV", 1335, 2355, 495, 255, "20203::mV");
    // A drop-down list takes no typed text, so every choice is one of the filled entries.
    for (const auto& list : {cboRate, cboWidth, cboAmplitude}) list->SetStyle(ui::vbComboDropdownList);
    // No Indefinite check: the time is that of one step.
    CreateDurationGroup(content, 2205, 1935, false, "20104::Duration for Auto Increment", 2175);
    // The options stand on the editor itself, over the content frame, as one group.
    for (size_t i = 0; i < optAutoInc.size(); ++i)
        optAutoInc[i] = Place<ui::OptionButton>(Controls(), ("optAutoInc" + std::to_string(i)).c_str(), 2205,
                                                600 + 360 * static_cast<float>(i), 3615, 350, kModeTextIds[i]);
    FillLists();

    OnEdit(cboRate, {"Click"}, [this] {
        double rate;
        // The rate is read back from the shown text as a local number and rounded; text that does
        // not read as a number writes nothing.
        if (ReadLocalNumber(cboRate->Text(), rate)) Configuration()->SetRate(com::ToLongRounded(rate));
    });
    // The list position itself is stored, which is the table slot because the list is filled from
    // slot 0 in order.
    OnEdit(cboWidth, {"Click"}, [this] { Configuration()->SetWidth(cboWidth->ListIndex()); });
    OnEdit(cboAmplitude, {"Click"}, [this] { Configuration()->SetECGAmplitude(cboAmplitude->ListIndex()); });
    for (size_t i = 0; i < optAutoInc.size(); ++i)
        On(optAutoInc[i], {"Click"}, [this, i](com::VariantArray&) { AutoIncrementChosen(static_cast<int32_t>(i)); });
}

void XECGRConfig::FillLists() {
    bool loading = SetLoading(true);
    // Slots 0 through the last filled slot inclusive, the same range SettingsCanRun accepts.
    for (int32_t slot = 0; slot <= kLastRWaveWidth; ++slot) cboWidth->AddItem(std::to_string(RWaveWidths()[slot]));
    for (int32_t slot = 0; slot <= kLastRWaveAmplitude; ++slot)
        cboAmplitude->AddItem(FormatLocal(RWaveAmplitudes()[slot], "0.00"));
    for (int32_t rate : kRates) cboRate->AddItem(std::to_string(rate));
    // Restores the flag as it was rather than clearing it, so a fill inside an outer load keeps
    // that load's flag.
    SetLoading(loading);
}

// The option also takes the slider's time as the time of one step.
void XECGRConfig::AutoIncrementChosen(int32_t index) {
    // Mode and step time are written in one edit, so a choice always carries the slider's current
    // time.
    Edit([this, index] {
        Configuration()->SetAutoIncrement(index);
        Configuration()->SetDuration(TimeSlider()->Position());
    });
}

// A stored value that no entry shows (an index outside its table, another rate, another
// stepping mode) leaves its list or options without a choice; the others are still shown.
void XECGRConfig::ShowSettings() {
    auto choose = [](const std::shared_ptr<ui::ComboBox>& list, int32_t index) {
        // An index outside 0 to ListCount - 1 becomes -1, no selection.
        list->SetListIndex(index >= 0 && index < list->ListCount() ? index : -1);
    };
    choose(cboWidth, Configuration()->Width());
    int32_t position = -1;
    // Entries are compared as text with the stored rate in decimal: 60 matches "60" at position 1,
    // 90 matches none and leaves -1.
    for (int32_t i = 0; i < cboRate->ListCount(); ++i)
        if (cboRate->List(i) == std::to_string(Configuration()->Rate())) position = i;
    cboRate->SetListIndex(position);
    choose(cboAmplitude, Configuration()->ECGAmplitude());
    int32_t mode = Configuration()->AutoIncrement();
    // All other options are cleared first, so a mode outside 0 to 2 leaves all three clear.
    for (size_t i = 0; i < optAutoInc.size(); ++i)
        if (static_cast<int32_t>(i) != mode) optAutoInc[i]->SetValue(com::Variant(false));
    if (mode >= 0 && mode < static_cast<int32_t>(optAutoInc.size()))
        optAutoInc[static_cast<size_t>(mode)]->SetValue(com::Variant(true));
}

std::vector<std::shared_ptr<ui::Control>> XECGRConfig::OwnInputs() {
    return {optAutoInc[0], optAutoInc[1], optAutoInc[2], cboWidth, cboAmplitude, cboRate};
}

}  // namespace vandrel

// Registers the editor under the name a configuration gives as its EditorProgId.
TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XECGRConfig", vandrel::XECGRConfig)
