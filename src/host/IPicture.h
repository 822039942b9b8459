#pragma once
// A picture (a bitmap resource) as the host's controls and the report take it.
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class IPicture : public virtual com::Object {
public:
    // The resource's key ("TI:WAIT") or number as text.
    virtual std::string Key() = 0;
    virtual int32_t Width() = 0;
    virtual int32_t Height() = 0;
};

}  // namespace tessig
