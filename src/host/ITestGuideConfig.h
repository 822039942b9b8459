#pragma once
// The test-guide settings of a configuration: which extra guide buttons are offered.
#include <memory>

#include "platform/com/Object.h"

namespace tessig {

class IProtocol;
class IXmlDocument;
class IXmlElement;

class ITestGuideConfig : public virtual com::Object {
public:
    static constexpr int32_t tgSkip = 1;  // the guide offers Skip
    static constexpr int32_t tgNA = 2;    // the guide offers N/A

    virtual int32_t Flags() = 0;
    virtual void SetFlags(int32_t flags) = 0;
    virtual void Load(const std::shared_ptr<IXmlElement>& element, const std::shared_ptr<IProtocol>& log) = 0;
    // A "TestGuideSettings" element, or none.
    virtual std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& document) = 0;
    virtual std::shared_ptr<ITestGuideConfig> Clone() = 0;
};

}  // namespace tessig
