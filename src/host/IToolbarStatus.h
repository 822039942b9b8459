#pragma once
// The status panel of the guide toolbar: a text and a result status.
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class IToolbarStatus : public virtual com::Object {
public:
    virtual std::string Text() = 0;
    virtual void SetText(const std::string& text) = 0;
    // 0 not tested, 1 passed, 2 failed, 3 not applicable.
    virtual int32_t Status() = 0;
    virtual void SetStatus(int32_t status) = 0;
};

}  // namespace tessig
