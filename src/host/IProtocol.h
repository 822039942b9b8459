#pragma once
// The host's message log handed to a load: groups of messages.
#include <string>

#include "platform/com/Variant.h"

namespace tessig {

class IProtocol : public virtual com::Object {
public:
    // A handle for the new group; 0 when none was opened.
    virtual int32_t OpenGroup(const std::string& title, const std::string& text) = 0;
    virtual void CloseGroup(int32_t handle) = 0;
    // A message in the innermost open group; "%%1".."%%4" in the text are filled from the arguments.
    virtual void Message(int32_t number, int32_t level, const std::string& text,
                         const com::VariantArray& arguments = {}) = 0;
};

}  // namespace tessig
