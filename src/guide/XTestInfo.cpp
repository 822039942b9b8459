#include "guide/XTestInfo.h"

#include "model/PlugInIds.h"

#include "host/ITranslator.h"
#include "host/Services.h"
#include "host/XTestWizard.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Label.h"
#include "platform/ui/Timer.h"

namespace vandrel {
namespace {

constexpr int32_t vbInfoBackground = static_cast<int32_t>(0x80000018);
// Below this height the step list has no room above the counter.
constexpr float kMinListHeight = 285;

template <class T>
std::shared_ptr<T> Child(const ui::Control& owner, const char* name) {
    return std::dynamic_pointer_cast<T>(const_cast<ui::Control&>(owner).Controls().Item(name));
}

}  // namespace

XTestInfo::XTestInfo() {
    SetBackColor(vbInfoBackground);
    ui::Control::Move(0, 0, 5580, 3765);
}

void XTestInfo::CreateControls() {
    auto list = Controls().Create<tessig::XTestWizard>("xtwInfo");
    list->Move(0, 0, 5175, 1215);
    auto counter = Controls().Create<ui::Label>("lblCounter");
    counter->Move(0, 1320, 6975, 615);
    counter->SetVisible(false);
    counter->SetAlignment(ui::vbCenter);
    counter->SetTransparent(true);
    counter->SetFont(ui::Font{"Arial", 26.25f, true, true});
    counter->SetForeColor(ui::vbGrayText);
    auto timer = Controls().Create<ui::Timer>("tmrFlash");
    timer->SetInterval(0);
    timer->SetEnabled(true);
    std::weak_ptr<ui::Control> weak = weak_from_this();
    timer->Events().Connect([weak](const std::string& name, com::VariantArray&) {
        auto self = std::dynamic_pointer_cast<XTestInfo>(weak.lock());
        if (self && name == "Timer") self->FlashTick();
    });
    tessig::Translator()->TranslateControls(kSection, Controls());
    counter->SetCaption("5");
    Layout();
}

int32_t XTestInfo::InfoBackColor() const { return ui::Control::BackColor(); }

void XTestInfo::SetInfoBackColor(int32_t ocNewCol) {
    EnsureCreated();
    SetBackColor(ocNewCol);
    Child<tessig::XTestWizard>(*this, "xtwInfo")->SetBackColor(ocNewCol);
    mfPropertiesChanged = true;
}

bool XTestInfo::Border() const { return miBorderStyle == 1; }

void XTestInfo::SetBorder(bool fBorder) {
    miBorderStyle = fBorder ? 1 : 0;
    mfPropertiesChanged = true;
}

bool XTestInfo::ShowCounter() const {
    auto counter = Child<ui::Label>(*this, "lblCounter");
    return counter && counter->Visible();
}

void XTestInfo::SetShowCounter(bool fShow) {
    EnsureCreated();
    Child<ui::Label>(*this, "lblCounter")->SetVisible(fShow);
    Layout();
}

void XTestInfo::Initialize(const com::Variant& vInfoText) {
    EnsureCreated();
    // The caller's texts may hold one without a text (Null, an object): the copy stops there, and
    // the step list refuses an array that holds it.
    com::IgnoreErrors([&] {
        masInfoText.clear();
        if (vInfoText.Type() == com::VarType::Array) {
            for (const com::Variant& text : vInfoText.ToArray()) masInfoText.push_back(text.ToString());
        } else {
            masInfoText.push_back(vInfoText.ToString());
        }
    });
    com::IgnoreErrors([&] { Child<tessig::XTestWizard>(*this, "xtwInfo")->SetItems(vInfoText); });
}

void XTestInfo::HighLightItem(const com::Variant& vItems) {
    EnsureCreated();
    // A step number that is no number leaves the highlight as it was.
    com::IgnoreErrors([&] { Child<tessig::XTestWizard>(*this, "xtwInfo")->HighlightItems(vItems); });
}

void XTestInfo::UpdateCounter(int32_t lCounterValue) {
    EnsureCreated();
    auto counter = Child<ui::Label>(*this, "lblCounter");
    counter->SetCaption(std::to_string(lCounterValue));
    counter->SetForeColor(lCounterValue != 0 ? ui::vbBlack : ui::vbRed);
}

void XTestInfo::ShowPacerMsg(const com::Variant& vPacerMsg) {
    EnsureCreated();
    auto list = Child<tessig::XTestWizard>(*this, "xtwInfo");
    auto timer = Child<ui::Timer>(*this, "tmrFlash");
    bool empty = vPacerMsg.IsNull() || vPacerMsg.IsEmpty() ||
                 (vPacerMsg.Type() == com::VarType::String && vPacerMsg.ToString().empty()) ||
                 (vPacerMsg.Type() == com::VarType::Array && vPacerMsg.ToArray().empty());
    if (empty) {
        timer->SetEnabled(false);
        // The list goes back to the information it showed before the message.
        com::VariantArray texts;
        for (const std::string& text : masInfoText) texts.emplace_back(text);
        list->SetItems(com::Variant(texts));
        list->SetBackColor(BackColor());
        return;
    }
    // The message is the caller's: one that has no text (Null, an object) leaves the list as it
    // was, and the timer flashes all the same.
    com::IgnoreErrors([&] {
        list->SetItems(vPacerMsg);
        list->HighlightAll();
        list->SetBackColor(kPacerMessageColour);
    });
    timer->SetInterval(kFlashPeriod);
    timer->SetEnabled(true);
}

void XTestInfo::FlashTick() {
    auto list = Child<tessig::XTestWizard>(*this, "xtwInfo");
    if (!list) return;
    ++mlFlashTicks;
    // The message stays highlighted and blinks to the plain colour for one tick in eight.
    if (list->BackColor() == kPacerMessageColour && mlFlashTicks > 7) {
        list->SetBackColor(BackColor());
        mlFlashTicks = 0;
    } else {
        list->SetBackColor(kPacerMessageColour);
    }
}

void XTestInfo::ReadProperties(const std::map<std::string, com::Variant>& bag) {
    // A stored property that is no number keeps its default.
    com::IgnoreErrors([&] {
        auto it = bag.find("BackColor");
        SetBackColor(it == bag.end() ? vbInfoBackground : it->second.ToLong());
    });
    com::IgnoreErrors([&] {
        auto it = bag.find("Border");
        miBorderStyle = it == bag.end() ? 1 : it->second.ToInteger();
    });
}

std::map<std::string, com::Variant> XTestInfo::WriteProperties() const {
    return {{"BackColor", com::Variant(ui::Control::BackColor())}, {"Border", com::Variant(miBorderStyle)}};
}

void XTestInfo::Move(float left, float top, float width, float height) {
    ui::Control::Move(left, top, width, height);
    Layout();
}

void XTestInfo::Layout() {
    auto list = Child<tessig::XTestWizard>(*this, "xtwInfo");
    auto counter = Child<ui::Label>(*this, "lblCounter");
    if (!list || !counter) return;
    float w = Width(), h = Height();
    if (counter->Visible()) {
        h -= counter->Height();
        counter->Move(0, h, w, counter->Height());
        list->SetVisible(h > kMinListHeight);
    }
    list->Move(0, 0, w, h < 0 ? 0 : h);
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XTestInfo", vandrel::XTestInfo)
