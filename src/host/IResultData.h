#pragma once
// The result of a test element as the host reads, stores and prints it.
#include <memory>
#include <string>

#include "platform/com/Variant.h"

namespace tessig {

class IDialog;
class IMeasurement;
class IProtocol;
class IReport;
class IServiceRecord;
class ITestSetup;
class IXmlDocument;
class IXmlElement;

class IResultData : public virtual com::Object {
public:
    virtual std::string Comment() = 0;
    virtual void SetComment(const std::string& sComment) = 0;
    virtual bool HasDialog() = 0;
    // 0 not tested, 1 passed, 2 failed, 3 not applicable.
    virtual int32_t Status() = 0;
    // By position (from 1) or by key; none when there is no such measurement.
    virtual std::shared_ptr<IMeasurement> Measurement(const com::Variant& vKey) = 0;
    virtual int32_t MeasurementCount() = 0;
    virtual std::shared_ptr<IServiceRecord> ServiceRecord() = 0;
    virtual int32_t MTIID() = 0;
    virtual std::shared_ptr<IDialog> CreateDialog() = 0;
    virtual void Load(const std::shared_ptr<IXmlElement>& ixeIn, const std::shared_ptr<IProtocol>& iprLog) = 0;
    virtual std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& ixdOwner) = 0;
    virtual void PrintReport(const std::shared_ptr<IReport>& iarReport, const std::shared_ptr<ITestSetup>& itsSetup) = 0;
};

}  // namespace tessig
