#pragma once
// What the test-element library asks of the plug-in entry object: copies of the catalogue's
// standards. The entry object implements it and hands itself over through GGlobals.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace tessig {
class IStandard;
}

namespace vandrel {

class IVandrelK40PlugIn : public virtual com::Object {
public:
    // A copy of the standard of these names in the catalogue's template of test type iTestID,
    // or none.
    virtual std::shared_ptr<tessig::IStandard> LoadStandard(int32_t iTestID, std::string& sAlphaName,
                                                            std::string& sCompleteName) = 0;
};

}  // namespace vandrel
