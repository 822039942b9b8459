#pragma once
// The element filter of a test element: what the host keeps of a result.
#include "platform/com/Object.h"

namespace tessig {

class IFilter : public virtual com::Object {
public:
    // Bit value 1: keep a service record.
    virtual int32_t Flags() = 0;
    virtual void SetFlags(int32_t flags) = 0;
};

}  // namespace tessig
