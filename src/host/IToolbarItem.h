#pragma once
// One item of the guide toolbar, by id (103 Next, 201 Stop, 202 Start/Stop, ...).
#include "platform/com/Object.h"

namespace tessig {

class IToolbarItem : public virtual com::Object {
public:
    virtual int32_t ID() = 0;
    virtual bool Enabled() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // The pressed state of a two-state item.
    virtual bool State() = 0;
    virtual void SetState(bool state) = 0;
};

}  // namespace tessig
