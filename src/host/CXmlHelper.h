#pragma once
// The reference XML service: new documents and the stored "Value" and "Status" elements
// (their forms are written down in src/host/README.md).
#include "host/IXmlHelper.h"

namespace tessig {

class CXmlHelper : public IXmlHelper {
public:
    std::shared_ptr<IXmlDocument> CreateDocument() override;
    std::shared_ptr<IXmlElement> WriteValue(const std::shared_ptr<IXmlDocument>& document, const com::Variant& value,
                                            int32_t valueType) override;
    void ReadValue(const std::shared_ptr<IXmlElement>& element, com::Variant& value, int32_t& valueType) override;
    std::shared_ptr<IXmlElement> WriteStatus(const std::shared_ptr<IXmlDocument>& document, int32_t status,
                                             const std::string& statusNote) override;
    void ReadStatus(const std::shared_ptr<IXmlElement>& element, int32_t& status, std::string& statusNote) override;
};

}  // namespace tessig
