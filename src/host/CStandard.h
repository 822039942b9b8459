/*
 * Declares the host's standard: a short name, a complete name, flags and an ordered list of
 * limits, with evaluation, cloning and the XML form the collection stores it in.
 */
#pragma once
// The reference standard: names, flags and its limits in order.
#include "host/IStandard.h"

namespace tessig {

class IXmlDocument;
class IXmlElement;

class CStandard : public IStandard {
public:
    void Initialize(const std::string& alphaName, const std::string& completeName, int32_t flags) override;
    std::string AlphaName() override { return mAlphaName; }
    std::string CompleteName() override { return mCompleteName; }
    int32_t Flags() override { return mFlags; }
    // Returns a copy of the list: appending to it changes nothing here, but the limits themselves
    // are shared.
    std::vector<std::shared_ptr<ILimit>> Limits() override { return mLimits; }
    void AppendLimit(const std::shared_ptr<ILimit>& limit) override;
    int32_t Evaluate(const std::string& key, float value, const com::Variant& presetValue) override;
    std::shared_ptr<IStandard> Clone() override;

    // The stored "Standard" element (src/host/README.md).
    std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& document);
    void Load(const std::shared_ptr<IXmlElement>& element);

private:
    std::string mAlphaName;
    std::string mCompleteName;
    int32_t mFlags = 0;
    // Kept in the order appended or loaded, which is also the order Save writes them.
    std::vector<std::shared_ptr<ILimit>> mLimits;
};

}  // namespace tessig
