#include "guide/FTimer.h"

#include "platform/ui/ControlCollection.h"

namespace vandrel {

FTimer::FTimer() {
    SetCaption("Form");
    SetBorderStyle(ui::vbBSNone);
    SetShowInTaskbar(false);
    ui::Window::Move(0, 0, 675, 675);
}

void FTimer::CreateControls() {
    tmrTimer = Controls().Create<ui::Timer>("tmrTimer");
    tmrTimer->SetEnabled(false);
    tmrTimer->SetInterval(0);
    std::weak_ptr<ui::Window> self = weak_from_this();
    tmrTimer->Events().Connect([self](const std::string& name, com::VariantArray&) {
        if (name != "Timer") return;
        // The handler may unload or release this window; the window lives until it returns.
        if (auto window = std::static_pointer_cast<FTimer>(self.lock())) window->Timer.Emit();
    });
}

void FTimer::StartTimer(int32_t iTimeOut) {
    Load();  // a timer window that is used is loaded, as the platform does on first access
    tmrTimer->SetInterval(iTimeOut);
    tmrTimer->SetEnabled(true);
}

void FTimer::StopTimer() {
    if (tmrTimer) tmrTimer->SetEnabled(false);
}

}  // namespace vandrel
