#pragma once
// The standard selector of the guide toolbar: the chosen standard and whether limits are computed.
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class IToolbarStandard : public virtual com::Object {
public:
    virtual std::string AlphaName() = 0;
    virtual std::string CompleteName() = 0;
    virtual bool CalcLimits() = 0;
};

}  // namespace tessig
