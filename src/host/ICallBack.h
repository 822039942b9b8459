#pragma once
// The host's callback given to an editor or view: told about every edit ("Change").
#include <string>

#include "platform/com/Variant.h"

namespace tessig {

class ICallBack : public virtual com::Object {
public:
    virtual void Notify(const std::string& event, const com::VariantArray& arguments) = 0;
};

}  // namespace tessig
