/*
 * Keeps the flags in one integer, which Load, Save and Clone work on.
 */
#pragma once
// The reference test-guide settings: the flags, stored as "TestGuideSettings".
#include "host/ITestGuideConfig.h"

namespace tessig {

class CTestGuideConfig : public ITestGuideConfig {
public:
    int32_t Flags() override { return mFlags; }
    void SetFlags(int32_t flags) override { mFlags = flags; }
    void Load(const std::shared_ptr<IXmlElement>& element, const std::shared_ptr<IProtocol>& log) override;
    std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& document) override;
    std::shared_ptr<ITestGuideConfig> Clone() override;

private:
    // Stays 0 until SetFlags or Load sets it.
    int32_t mFlags = 0;
};

}  // namespace tessig
