#pragma once
// What a window's run-time Controls.Add(progId, name) returns: the container's view of the
// added control (name, visibility, position and size, z-order) and the control object itself.
// Every event that the control raises is raised again by the extender, with the same name and
// the same arguments (by reference, so a handler can still answer through them).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Control.h"

namespace ui {

class ControlExtender : public virtual com::Object {
public:
    ControlExtender(std::shared_ptr<ui::Control> control, std::string name);
    ~ControlExtender() override;

    const std::string& Name() const { return mName; }
    bool Visible() const { return mControl->Visible(); }
    void SetVisible(bool visible) { mControl->SetVisible(visible); }
    bool Enabled() const { return mControl->Enabled(); }
    void SetEnabled(bool enabled) { mControl->SetEnabled(enabled); }
    float Left() const { return mControl->Left(); }
    float Top() const { return mControl->Top(); }
    float Width() const { return mControl->Width(); }
    float Height() const { return mControl->Height(); }
    void SetLeft(float value) { mControl->SetLeft(value); }
    void SetTop(float value) { mControl->SetTop(value); }
    void SetWidth(float value) { mControl->SetWidth(value); }
    void SetHeight(float value) { mControl->SetHeight(value); }
    void Move(float left, float top, float width, float height) { mControl->Move(left, top, width, height); }
    void ZOrder(int16_t position = vbBringToFront) { mControl->ZOrder(position); }

    // The control object (what the ProgID created).
    com::ObjectPtr Object() const { return mControl; }
    const std::shared_ptr<ui::Control>& Control() const { return mControl; }

    com::EventSource& Events() { return *mEvents; }

private:
    std::shared_ptr<ui::Control> mControl;
    std::string mName;
    std::shared_ptr<com::EventSource> mEvents = std::make_shared<com::EventSource>();
    uint64_t mConnection = 0;
};

}  // namespace ui
