#pragma once
// The host's base object of a test element: holds its configuration, limits and result,
// answers the data properties, and loads, saves, prints, copies and terminates them.
#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class IConfigData;
class IFilter;
class ILimitData;
class IProtocol;
class IReport;
class IResultData;
class ITestElement;
class ITestElementInfo;
class ITestSetup;
class IXmlDocument;
class IXmlElement;

class ITestElementBase : public virtual com::Object {
public:
    virtual void Initialize(const std::string& sPlugInID, int32_t lTestID, int32_t lID) = 0;
    // Setting none drops the part.
    virtual std::shared_ptr<IConfigData> Configuration() = 0;
    virtual void SetConfiguration(const std::shared_ptr<IConfigData>& configuration) = 0;
    virtual std::shared_ptr<ILimitData> Limits() = 0;
    virtual void SetLimits(const std::shared_ptr<ILimitData>& limits) = 0;
    virtual std::shared_ptr<IResultData> Result() = 0;
    virtual void SetResult(const std::shared_ptr<IResultData>& result) = 0;
    virtual std::shared_ptr<ITestElementInfo> Info() = 0;
    virtual std::shared_ptr<IFilter> Filter() = 0;
    virtual std::shared_ptr<ITestElement> Parent() = 0;
    virtual void SetParent(const std::shared_ptr<ITestElement>& parent) = 0;
    virtual std::string PlugInID() = 0;
    virtual int32_t TestID() = 0;
    virtual int32_t ID() = 0;
    virtual void SetID(int32_t id) = 0;
    // A copy with copies of its parts (configuration, limits, result, information, filter, ids).
    virtual std::shared_ptr<ITestElementBase> Clone() = 0;
    // Loads a whole stored "TestElement", or one part: "PlugInData" into the configuration,
    // "ExpectedResult" into the limits, "ResultItem" into the result.
    virtual void Load(const std::shared_ptr<IXmlElement>& ixeIn, const std::shared_ptr<IProtocol>& iprLog) = 0;
    // A "TestElement" element holding the parts.
    virtual std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& ixdOwner, int32_t lSaveMode) = 0;
    // Prints the configuration, the limits and the result, in this order.
    virtual void PrintReport(const std::shared_ptr<IReport>& iarReport, const std::shared_ptr<ITestSetup>& itsSetup) = 0;
    // Releases the parts.
    virtual void Terminate() = 0;
};

}  // namespace tessig
