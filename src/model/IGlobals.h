#pragma once
// The test-element library's global object ("TessigVandrelK40Test.GGlobals"), through which
// the plug-in entry object hands itself over once it is initialised.
#include <memory>

#include "platform/com/Object.h"

namespace tessig {
class IPlugIn;
}

namespace vandrel {

class IGlobals : public virtual com::Object {
public:
    // Keeps the plug-in as the library's link to the catalogue when its id is "VandrelK40".
    virtual void SetPlugInPointer(std::shared_ptr<tessig::IPlugIn> ipi) = 0;
};

}  // namespace vandrel
