/*
 * Declares the read-only view of one keyed measurement of a result, together with its XML load and
 * save. Values come back as com::Variant, and the type, format, status and flags come as separate
 * numbers or texts.
 */
#pragma once
// One keyed measurement of a result, as the host reads and stores it.
#include <memory>
#include <string>

#include "platform/com/Variant.h"

namespace tessig {

// Forward declarations suffice, since these types are only passed through shared_ptr.
class IProtocol;
class IXmlDocument;
class IXmlElement;

class IMeasurement : public virtual com::Object {
public:
    virtual std::string Description() = 0;
    virtual std::string Key() = 0;
    virtual std::string LimitKey() = 0;
    virtual int32_t Status() = 0;
    virtual std::string Unit() = 0;
    virtual com::Variant Value() = 0;
    virtual com::Variant PresetValue() = 0;
    virtual int32_t ValueType() = 0;
    virtual std::string ValueFormat() = 0;
    virtual int32_t Flags() = 0;
    virtual std::string ToolTipText() = 0;
    // Load reads from an element and reports to the protocol log; Save makes a new element in the
    // given document.
    virtual void Load(const std::shared_ptr<IXmlElement>& ixeIn, const std::shared_ptr<IProtocol>& iprLog) = 0;
    virtual std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& ixdOwner) = 0;
};

}  // namespace tessig
