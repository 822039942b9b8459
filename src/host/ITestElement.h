/*
 * Declares what a plug-in's test element must offer the host: its ids, its parent link, access to
 * its parts (information, filter, result, limits, configuration) and the calls that set up, copy,
 * run, load, save, print and end it. All members are pure virtual.
 */
#pragma once
// A test element as the host creates, stores, prints, clones and performs it.
#include <memory>
#include <string>

#include "platform/com/Variant.h"

namespace tessig {

// Forward declarations are enough because these types only appear inside shared_ptr parameters and
// results.
class IConfigData;
class IFilter;
class ILimitData;
class IProtocol;
class IReport;
class IResultData;
class ITestElementInfo;
class ITestSetup;
class IXmlDocument;
class IXmlElement;

// Virtual inheritance from com::Object lets one object implement several host interfaces while
// sharing a single Object base.
class ITestElement : public virtual com::Object {
public:
    virtual std::string PlugInID() = 0;
    virtual int32_t TestID() = 0;
    virtual int32_t ID() = 0;
    // Only the element's own id has a setter here; PlugInID and TestID are read-only.
    virtual void SetID(int32_t lNewValue) = 0;
    virtual std::shared_ptr<ITestElement> Parent() = 0;
    virtual void SetParent(const std::shared_ptr<ITestElement>& parent) = 0;
    virtual std::shared_ptr<ITestElementInfo> Info() = 0;
    virtual std::shared_ptr<IFilter> Filter() = 0;
    virtual std::shared_ptr<IResultData> Result() = 0;
    virtual std::shared_ptr<ILimitData> Limits() = 0;
    virtual std::shared_ptr<IConfigData> Configuration() = 0;
    virtual void Initialize(const std::string& sPlugInID, int32_t lTestID, int32_t lID) = 0;
    virtual std::shared_ptr<ITestElement> Clone() = 0;
    virtual void Perform(const std::shared_ptr<ITestSetup>& itsSetup) = 0;
    virtual void Load(const std::shared_ptr<IXmlElement>& ixeIn, const std::shared_ptr<IProtocol>& iprLog) = 0;
    virtual std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& ixdOwner, int32_t lSaveMode) = 0;
    virtual void PrintReport(const std::shared_ptr<IReport>& iarReport, const std::shared_ptr<ITestSetup>& itsSetup) = 0;
    virtual bool QuerySetParent(const std::shared_ptr<ITestElement>& iteParent) = 0;
    virtual void Terminate() = 0;
    virtual void UpdateReferences() = 0;
    // A two-column text array (key, translated name) or an empty variant.
    virtual com::Variant GetMeasurementList() = 0;
};

}  // namespace tessig
