#pragma once
// The library's global object: the plug-in entry object hands itself over through it.
#include "model/IGlobals.h"

namespace vandrel {

class GGlobals : public IGlobals {
public:
    // Keeps the plug-in when its id is exactly "VandrelK40"; any other plug-in is ignored and an
    // earlier pointer stays. A plug-in without IVandrelK40PlugIn fails the call.
    void SetPlugInPointer(std::shared_ptr<tessig::IPlugIn> ipi) override;
};

}  // namespace vandrel
