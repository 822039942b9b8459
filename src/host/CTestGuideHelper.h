#pragma once
// The reference test-guide service: the guide's caption from the element's information and
// the abort question as a message box.
#include "host/ITestGuideHelper.h"

namespace tessig {

class CTestGuideHelper : public ITestGuideHelper {
public:
    std::string Caption(const std::shared_ptr<ITestElement>& element) override;
    bool ConfirmAbort() override;
};

}  // namespace tessig
