/*
 * Relays every event of the wrapped control through the extender's own event source until the
 * extender is destroyed.
 */
#include "platform/ui/ControlExtender.h"

namespace ui {

ControlExtender::ControlExtender(std::shared_ptr<ui::Control> control, std::string name)
    : mControl(std::move(control)), mName(std::move(name)) {
    // Captured weakly, so the control's connection never keeps the source alive.
    std::weak_ptr<com::EventSource> events = mEvents;
    mConnection = mControl->Events().Connect([events](const std::string& event, com::VariantArray& arguments) {
        if (auto source = events.lock()) source->RaiseEventRef(event, arguments);
    });
}

ControlExtender::~ControlExtender() { mControl->Events().Disconnect(mConnection); }

}  // namespace ui
