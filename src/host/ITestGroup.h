#pragma once
// A group of test elements (the plug-in's catalogue of templates is one); itself a test element.
#include <memory>

#include "platform/com/Object.h"

namespace tessig {

class ITestElement;

class ITestGroup : public virtual com::Object {
public:
    virtual int32_t Count() = 0;
    // Position from 1; none outside.
    virtual std::shared_ptr<ITestElement> Item(int32_t index) = 0;
    // Adds the element before `before` (none: at the end); flags 1 keeps the element as it is.
    virtual void Add(const std::shared_ptr<ITestElement>& element, const std::shared_ptr<ITestElement>& before,
                     int32_t flags) = 0;
    // The first element (depth first, nested groups included) of that test type id, or none.
    virtual std::shared_ptr<ITestElement> Find(int32_t testID) = 0;
    // Terminates and releases every element.
    virtual void Close() = 0;
};

// The group as the building side sees it; the same object.
using ITestGroupBase = ITestGroup;

}  // namespace tessig
