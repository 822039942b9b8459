#pragma once
// The information texts of a test element: type, parameter, name and description.
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class ITestElementInfo : public virtual com::Object {
public:
    virtual std::string Type() = 0;
    virtual std::string Parameter() = 0;
    virtual std::string Name() = 0;
    virtual std::string Description() = 0;
    // Type and parameter are set together.
    virtual void SetType(const std::string& type, const std::string& parameter) = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void SetDescription(const std::string& description) = 0;
};

}  // namespace tessig
