#pragma once
// The service record of a result: a code ("F", "NA" or empty) and the value texts.
#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class IFilter;
class IProtocol;
class IXmlDocument;
class IXmlElement;

class IServiceRecord : public virtual com::Object {
public:
    virtual void Initialize(const std::shared_ptr<IFilter>& filter, const std::string& code,
                            const std::string& values) = 0;
    virtual std::string Code() = 0;
    virtual std::string Values() = 0;
    virtual void Load(const std::shared_ptr<IXmlElement>& element, const std::shared_ptr<IProtocol>& log) = 0;
    // A "ServiceRecord" element, or none.
    virtual std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& document) = 0;
};

}  // namespace tessig
