/*
 * Declares the host's collection of standards, with 1-based or by-name lookup, cloning and storage
 * as a "Standards" element of "Standard" children.
 */
#pragma once
// The reference standards collection, stored as a "Standards" element of "Standard"s.
#include <vector>

#include "host/IStandardCollection.h"

namespace tessig {

class CStandardCollection : public IStandardCollection {
public:
    int32_t Count() override { return static_cast<int32_t>(mStandards.size()); }
    // A positive index picks by position from 1; otherwise both names are compared.
    std::shared_ptr<IStandard> Item(int32_t index, const std::string& alphaName = "",
                                    const std::string& completeName = "") override;
    void Add(const std::shared_ptr<IStandard>& standard) override;
    void Clear() override { mStandards.clear(); }
    std::shared_ptr<IStandardCollection> Clone() override;
    void Load(const std::shared_ptr<IXmlElement>& element, const std::shared_ptr<IProtocol>& log) override;
    std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& document) override;
    void UpdateReferences(const std::shared_ptr<ITestElement>& element) override;
    std::shared_ptr<ITestElement> Owner() const { return mOwner.lock(); }

private:
    std::vector<std::shared_ptr<IStandard>> mStandards;
    // Weak, so that the element and its collection do not keep each other alive.
    std::weak_ptr<ITestElement> mOwner;
};

}  // namespace tessig
