/*
 * Shows an instruction as a picture and an auto-sized label, both centred vertically over a solid
 * background shape inset by kFrame, so the control's own back colour forms the frame. ShowMsg
 * swaps the picture and the translated text. SetFlash makes the frame red and starts a timer whose
 * ticks toggle it with the window background. The public methods other than Flash call
 * EnsureCreated first, and Layout runs on creation, on each Move and after each new message.
 */
#include "guide/XTestInstruction.h"

#include "guide/MGuideBitmaps.h"
#include "host/IPicture.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Timer.h"

namespace vandrel {
namespace {

// The frame is the control's own background showing around the rectangle.
constexpr float kFrame = 45;

template <class T>
std::shared_ptr<T> Child(ui::Control& owner, const char* name) {
    return std::dynamic_pointer_cast<T>(owner.Controls().Item(name));
}

}  // namespace

XTestInstruction::XTestInstruction() {
    SetBackColor(ui::vbWindowBackground);
    ui::Control::Move(0, 0, 7215, 1410);
}

void XTestInstruction::CreateControls() {
    auto background = Controls().Create<ui::Shape>("shpBackground");
    background->SetFillStyle(ui::vbFSSolid);
    background->SetFillColor(ui::vbWindowBackground);
    background->SetBorderStyle(0);
    // Sent to the back so the icon and the text stay drawn over it.
    background->ZOrder(ui::vbSendToBack);
    auto icon = Controls().Create<ui::PictureBox>("imgIcon");
    icon->SetBorderStyle(0);
    icon->Move(120, 120, 675, 750);
    auto text = Controls().Create<ui::Label>("lblHelpTxt");
    text->SetAutoSize(true);
    text->SetFont(ui::Font{"Verdana", 12, true, false});
    text->SetForeColor(ui::vbWindowText);
    text->SetBackColor(ui::vbWindowBackground);
    text->SetCaption("PLEASE DEFIBRILLATE NOW");
    text->Move(960, 120, 5000, 300);
    auto timer = Controls().Create<ui::Timer>("tmrFlash");
    timer->SetEnabled(false);
    // The timer holds only a weak reference, so a tick after the control is gone does nothing.
    std::weak_ptr<ui::Control> weak = weak_from_this();
    timer->Events().Connect([weak](const std::string& name, com::VariantArray&) {
        auto self = std::dynamic_pointer_cast<XTestInstruction>(weak.lock());
        if (self && name == "Timer") self->FlashTick();
    });
    Layout();
}

void XTestInstruction::ShowMsg(const std::string& sIconID, const std::string& sMsgLid) {
    EnsureCreated();
    if (!sIconID.empty()) {
        auto picture = LibraryPicture(sIconID);
        Child<ui::PictureBox>(*this, "imgIcon")->SetPicture(picture->Key());
    }
    std::string text = tessig::Translator()->Translate("VandrelK40", sMsgLid, {});
    Child<ui::Label>(*this, "lblHelpTxt")->SetCaption(text);
    // The label sizes itself to the new text, so Layout centres it again by its new height.
    Layout();
}

bool XTestInstruction::Flash() const {
    auto timer = std::dynamic_pointer_cast<ui::Timer>(const_cast<XTestInstruction*>(this)->Controls().Item("tmrFlash"));
    return timer && timer->Enabled();
}

void XTestInstruction::SetFlash(bool fFlash) {
    EnsureCreated();
    auto timer = Child<ui::Timer>(*this, "tmrFlash");
    // Turning flashing off also puts the frame back to the window background, whatever the last
    // tick left.
    SetBackColor(fFlash ? ui::vbRed : ui::vbWindowBackground);
    timer->SetInterval(kFlashPeriod);
    timer->SetEnabled(fFlash);
}

void XTestInstruction::MoveImage() {
    EnsureCreated();
    auto icon = Controls().Item("imgIcon");
    icon->Move(1000, icon->Top(), icon->Width(), icon->Height());
    auto text = Controls().Item("lblHelpTxt");
    text->Move(1750, text->Top(), text->Width(), text->Height());
}

void XTestInstruction::FlashTick() {
    // Any colour other than red becomes red, so the first tick after SetFlash(true) turns the
    // frame back to the window background.
    SetBackColor(BackColor() == ui::vbRed ? ui::vbWindowBackground : ui::vbRed);
}

void XTestInstruction::Move(float left, float top, float width, float height) {
    ui::Control::Move(left, top, width, height);
    Layout();
}

void XTestInstruction::Layout() {
    auto background = Child<ui::Shape>(*this, "shpBackground");
    if (!background) return;  // not created yet
    // For the default 7215 by 1410 control the background is 7125 by 1320 at 45,45; a control
    // smaller than the frame gets a zero size.
    float w = Width() - 2 * kFrame, h = Height() - 2 * kFrame;
    background->Move(kFrame, kFrame, w < 0 ? 0 : w, h < 0 ? 0 : h);
    for (const char* name : {"imgIcon", "lblHelpTxt"}) {
        auto part = Controls().Item(name);
        // Each child keeps its left edge and is centred vertically: an icon 750 high in a
        // 1410-high control gets a top of 330.
        part->Move(part->Left(), (Height() - part->Height()) / 2, part->Width(), part->Height());
    }
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XTestInstruction", vandrel::XTestInstruction)
