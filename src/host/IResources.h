#pragma once
// The host's resource pictures, by number or by key.
#include <memory>

#include "host/IPicture.h"
#include "platform/com/Variant.h"

namespace tessig {

class IResources : public virtual com::Object {
public:
    // A number or a key; an unknown one fails (errors::eeResourceMissing).
    virtual std::shared_ptr<IPicture> Picture(const com::Variant& index) = 0;
};

}  // namespace tessig
