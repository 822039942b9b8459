#pragma once
// The host's test-guide service: the guide window's caption and the abort confirmation.
#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class ITestElement;

class ITestGuideHelper : public virtual com::Object {
public:
    virtual std::string Caption(const std::shared_ptr<ITestElement>& element) = 0;
    // Asks the operator whether to abort; True: abort.
    virtual bool ConfirmAbort() = 0;
};

}  // namespace tessig
