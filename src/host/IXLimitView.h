#pragma once
// The host's limit editor as the limit data fills it: one row per measurement key.
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class IXLimitView : public virtual com::Object {
public:
    // A row: the key, the translated name and unit, and the operator list ("" for none).
    virtual void AddRow(const std::string& key, const std::string& name, const std::string& unit,
                        const std::string& operators) = 0;
};

}  // namespace tessig
