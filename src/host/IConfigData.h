#pragma once
// The configuration of a test element as the host stores, edits and prints it.
#include <memory>

#include "platform/com/Object.h"

namespace tessig {

class IDialog;
class IProtocol;
class IReport;
class IXmlDocument;
class IXmlElement;

class IConfigData : public virtual com::Object {
public:
    virtual bool HasDialog() = 0;
    virtual std::shared_ptr<IConfigData> Clone() = 0;
    virtual std::shared_ptr<IDialog> CreateDialog() = 0;
    virtual void Load(const std::shared_ptr<IXmlElement>& ixeIn, const std::shared_ptr<IProtocol>& iprLog) = 0;
    virtual std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& ixdOwner) = 0;
    virtual void PrintReport(const std::shared_ptr<IReport>& iarReport) = 0;
};

}  // namespace tessig
