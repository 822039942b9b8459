#pragma once
// The connection object of the host's instrument service.
#include <string>

#include "platform/com/Variant.h"

namespace tessig {

class IInstrumentConnection : public virtual com::Object {
public:
    // Tells the host about the plug-in's instrument connection; the driver calls it with its
    // plug-in id, an empty text and a number by reference when no analyzer answered.
    virtual com::Variant Connect(const std::string& plugInID, const std::string& text, int32_t& value) = 0;
};

}  // namespace tessig
