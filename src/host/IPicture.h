#pragma once
// A picture (a bitmap resource) as the host's controls and the report take it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/Object.h"

namespace tessig {

class IPicture : public virtual com::Object {
public:
    // The resource's key ("TI:WAIT") or number as text.
    virtual std::string Key() = 0;
    virtual int32_t Width() = 0;
    virtual int32_t Height() = 0;
    // 8 for a 256-colour bitmap, 24 for a true-colour one.
    virtual int32_t BitsPerPixel() = 0;
    // The bitmap's bytes as the library holds them.
    virtual std::vector<uint8_t> Data() = 0;
};

}  // namespace tessig
