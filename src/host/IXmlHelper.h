#pragma once
// The host's XML service: new documents and the typed "Value" and "Status" elements.
#include <memory>
#include <string>

#include "platform/com/Variant.h"

namespace tessig {

class IXmlDocument;
class IXmlElement;

class IXmlHelper : public virtual com::Object {
public:
    // A new, empty document; it also offers IXmlFileDocument.
    virtual std::shared_ptr<IXmlDocument> CreateDocument() = 0;
    // A "Value" element holding the value and its value type, or none.
    virtual std::shared_ptr<IXmlElement> WriteValue(const std::shared_ptr<IXmlDocument>& document,
                                                    const com::Variant& value, int32_t valueType) = 0;
    virtual void ReadValue(const std::shared_ptr<IXmlElement>& element, com::Variant& value,
                           int32_t& valueType) = 0;
    // A "Status" element holding the status and its companion text, or none.
    virtual std::shared_ptr<IXmlElement> WriteStatus(const std::shared_ptr<IXmlDocument>& document,
                                                     int32_t status, const std::string& statusNote) = 0;
    virtual void ReadStatus(const std::shared_ptr<IXmlElement>& element, int32_t& status,
                            std::string& statusNote) = 0;
};

}  // namespace tessig
