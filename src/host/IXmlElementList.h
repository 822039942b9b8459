#pragma once
// The child elements of an XML element, by position from 0.
#include <memory>

#include "platform/com/Object.h"

namespace tessig {

class IXmlElement;

class IXmlElementList : public virtual com::Object {
public:
    virtual int32_t Count() = 0;
    // Fails for a position outside 0 .. Count - 1.
    virtual std::shared_ptr<IXmlElement> Item(int32_t index) = 0;
};

}  // namespace tessig
