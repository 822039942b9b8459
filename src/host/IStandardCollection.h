#pragma once
// The standards of a test element (its expected results), or the standards selected for a run.
#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class IProtocol;
class IStandard;
class ITestElement;
class IXmlDocument;
class IXmlElement;

class IStandardCollection : public virtual com::Object {
public:
    virtual int32_t Count() = 0;
    // Position from 1; with index 0 the standard of these names (compared exactly); none
    // when there is no such standard.
    virtual std::shared_ptr<IStandard> Item(int32_t index, const std::string& alphaName = "",
                                            const std::string& completeName = "") = 0;
    // A standard of the same names as one already there fails (0x8004A50F).
    virtual void Add(const std::shared_ptr<IStandard>& standard) = 0;
    // Releases every standard.
    virtual void Clear() = 0;
    // A copy with copies of the standards and their limits.
    virtual std::shared_ptr<IStandardCollection> Clone() = 0;
    virtual void Load(const std::shared_ptr<IXmlElement>& element, const std::shared_ptr<IProtocol>& log) = 0;
    // A "Standards" element holding every standard, or none.
    virtual std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& document) = 0;
    // Lets the collection refer to the element that owns it.
    virtual void UpdateReferences(const std::shared_ptr<ITestElement>& element) = 0;
};

}  // namespace tessig
