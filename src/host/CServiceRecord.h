#pragma once
// The reference service record: the filter's flags, a code and the value texts.
#include "host/IServiceRecord.h"

namespace tessig {

class CServiceRecord : public IServiceRecord {
public:
    void Initialize(const std::shared_ptr<IFilter>& filter, const std::string& code, const std::string& values) override;
    std::string Code() override { return mCode; }
    std::string Values() override { return mValues; }
    void Load(const std::shared_ptr<IXmlElement>& element, const std::shared_ptr<IProtocol>& log) override;
    std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& document) override;
    int32_t FilterFlags() const { return mFilterFlags; }

private:
    int32_t mFilterFlags = 0;
    std::string mCode;
    std::string mValues;
};

}  // namespace tessig
