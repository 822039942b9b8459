/*
 * Builds and runs the plug-in's preferences page: a tab strip over a borderless picture box that
 * holds two value boxes, each driven by an up-down, and a help text. CreateControls makes the
 * controls and connects each box's "Change" event to a handler that writes the box's rounded
 * number into the settings object and then notifies the host through the callback. Initialize
 * takes the settings object from the host's data, reloads it and fills both boxes. mfCreating
 * keeps the handlers idle while the controls are built, and mfLoading keeps Initialize's own fills
 * from being reported to the host as edits.
 */
#include "plugin/XPluginPrefs.h"

#include "model/PlugInIds.h"
#include "model/ReportErrors.h"

#include "host/ITranslator.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlExtender.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/UpDown.h"
#include "plugin/CVandrelK40Setup.h"

namespace vandrel {

namespace {

// The source name under which ReportErrors reports a settings load that fails.
constexpr const char* kSource = "TessigVandrelK40.XPluginPrefs";

std::shared_ptr<ui::Label> MakeLabel(ui::ControlCollection& controls, const char* name, const char* caption,
                                     float left, float top, float width, float height) {
    auto label = controls.Create<ui::Label>(name);
    label->SetCaption(caption);
    label->SetFont(ui::Font{"Arial", 9.75f, false, false});
    label->Move(left, top, width, height);
    return label;
}

// The value box of an up-down: a bordered, right-aligned label without text.
std::shared_ptr<ui::Label> MakeValueBox(ui::ControlCollection& controls, const char* name, float left, float top) {
    // The box is as tall as the up-down beside it (285), so the two line up.
    auto box = MakeLabel(controls, name, "", left, top, 585, 285);
    box->SetBorderStyle(1);
    box->SetAlignment(ui::vbRightJustify);
    return box;
}

std::shared_ptr<ui::UpDown> MakeUpDown(ui::ControlCollection& controls, const char* name, int32_t min, int32_t max,
                                       int32_t step, float left, float top) {
    auto upDown = controls.Create<ui::UpDown>(name);
    upDown->SetRange(min, max);
    upDown->SetIncrement(step);
    // The up-down starts at its minimum, but its buddy is not joined yet, so the box stays blank
    // until Initialize fills it.
    upDown->SetValue(com::Variant(min));
    upDown->Move(left, top, 255, 285);
    return upDown;
}

// The whole number that a value box's text begins with, a half to the even neighbour.
int32_t BoxValue(const std::shared_ptr<ui::Label>& box) { return com::ToLongRounded(com::Val(box->Caption())); }
}  // namespace

void XPluginPrefs::CreateControls() {
    mfCreating = true;
    Move(0, 0, 7320, 4650);

    tbsTabStrip = Controls().Create<ui::TabStrip>("tbsTabStrip");
    tbsTabStrip->AddTab("General", "20070::General");
    tbsTabStrip->Move(0, 0, 7215, 4575);

    pboPictureBoxes = Controls().Create<ui::PictureBox>("pboPictureBoxes");
    pboPictureBoxes->SetBorderStyle(0);
    pboPictureBoxes->Move(120, 120, 6945, 3975);
    // Everything below goes into the picture box's own collection, not onto the tab strip.
    ui::ControlCollection& page = pboPictureBoxes->Controls();

    lblTitle = MakeLabel(page, "lblTitle", "20071::General preferences", 0, 0, 2490, 240);
    lblTitle->SetFont(ui::Font{"Arial", 9.75f, true, false});
    lblTitle->SetForeColor(ui::vbHighlight);

    lblPacerRefTitle = MakeLabel(page, "lblPacerRefTitle", "20072::Pacer Refractory timeout", 240, 480, 3855, 255);
    lblPacerRefTimeout = MakeValueBox(page, "lblPacerRefTimeout", 240, 840);
    // The buddy is joined after the design value is set, so that the value box starts empty.
    updPacerRef = MakeUpDown(page, "updPacerRef", 10, 240, 10, 825, 840);
    updPacerRef->SetBuddyControl(lblPacerRefTimeout);
    lblSeconds = MakeLabel(page, "lblSeconds", "20201::s", 1110, 840, 255, 255);

    lblCommsTitle = MakeLabel(page, "lblCommsTitle", "20074::Comms time-out", 240, 1320, 3495, 255);
    lblComms = MakeValueBox(page, "lblComms", 240, 1680);
    // Here the range is 300 to 3000 in steps of 100, narrower than the 0 to 30000 that
    // kCommTimeOutSetting accepts.
    updCommTimeOut = MakeUpDown(page, "updCommTimeOut", 300, 3000, 100, 825, 1680);
    updCommTimeOut->SetBuddyControl(lblComms);
    lblMs = MakeLabel(page, "lblMs", "20202::ms", 1110, 1725, 375, 255);

    auto help = page.Add("tessigView.XHelpText", "XhtHelpText");
    help->Control()->SetCaption(
        "00000::Set the maximum time to wait during the Pacer Refractory Test. When using a low PPM setting for this "
        "test you may need to increase the maximum wait time. The communication time-out threshold is used only when "
        "opening the communications port.");
    help->Move(0, 2880, 6855, 975);

    // The handlers hold only a weak pointer, so they do not keep the control alive; once it is
    // gone, lock yields null and the event is ignored.
    std::weak_ptr<ui::Control> weakSelf = weak_from_this();
    lblComms->Events().Connect([weakSelf](const std::string& name, com::VariantArray&) {
        auto self = std::dynamic_pointer_cast<XPluginPrefs>(weakSelf.lock());
        if (self && name == "Change") self->CommsChanged();
    });
    lblPacerRefTimeout->Events().Connect([weakSelf](const std::string& name, com::VariantArray&) {
        auto self = std::dynamic_pointer_cast<XPluginPrefs>(weakSelf.lock());
        if (self && name == "Change") self->PacerRefChanged();
    });

    auto translator = tessig::Translator();
    translator->TranslateControls(kSection, Controls());
    // Tab indices run from 1, and each caption is translated by its own text through Translate.
    for (int32_t tab = 1; tab <= tbsTabStrip->TabCount(); ++tab)
        tbsTabStrip->SetTabCaption(tab, translator->Translate(kSection, tbsTabStrip->TabCaption(tab), {}));
    // The callback made here can be replaced by the host through SetCallBack.
    mCallBack = tessig::CreateCallBack();
    // From here on a box's "Change" event updates the settings.
    mfCreating = false;
}

void XPluginPrefs::Initialize(const com::Variant& vInData) {
    mfLoading = true;
    // Data that is no object holds no settings: the dialog stays empty.
    com::IgnoreErrors([&] { mSettings = vInData.As<CVandrelK40Setup>(); });
    if (mSettings) {
        // The settings are read again, so the dialog shows what is stored (and the time-outs
        // are written back); settings that cannot be read show as they were, and the user is told.
        ReportErrors(kSource, [&] { mSettings->RegLoad(0, ""); });
        // Setting a caption raises the box's "Change" event, so the handler writes the value back
        // into the settings; mfLoading keeps ReportChange from notifying the host.
        lblComms->SetCaption(std::to_string(mSettings->CommTimeOut()));
        lblPacerRefTimeout->SetCaption(std::to_string(mSettings->PacerRefractoryTimeout()));
    }
    mfLoading = false;
}

void XPluginPrefs::SetLocked(bool fLocked) {
    mfLocked = fLocked;
    // A locked dialog lets the operator change nothing.
    updCommTimeOut->SetEnabled(!fLocked);
    updPacerRef->SetEnabled(!fLocked);
}

void XPluginPrefs::SetFocus() {
    tbsTabStrip->SetFocus();
}

void XPluginPrefs::CommsChanged() {
    if (mfCreating) return;
    // BoxValue takes the number the caption starts with: "600" gives 600, and "2.5" rounds to 2.
    if (mSettings) mSettings->SetCommTimeOut(BoxValue(lblComms));
    ReportChange();
}

void XPluginPrefs::PacerRefChanged() {
    if (mfCreating) return;
    if (mSettings) mSettings->SetPacerRefractoryTimeout(BoxValue(lblPacerRefTimeout));
    ReportChange();
}

void XPluginPrefs::ReportChange() {
    // Without a callback, or while Initialize is filling the boxes, nothing is sent to the host.
    if (!mCallBack || mfLoading) return;
    mCallBack->Notify("Change", {});
}

// Registers the class under its prog id, so the host can create the control by that name.
TESSIG_REGISTER_CLASS("TessigVandrelK40.XPluginPrefs", XPluginPrefs)

}  // namespace vandrel
