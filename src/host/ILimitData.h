/*
 * Declares the interface to a test element's expected results. It offers a description, its
 * collection of standards, the owning test element, cloning, an edit dialog, and XML load and save
 * with a protocol log for messages. It also prints a report for a setup, updates limits, and picks
 * out the standards a measurement fails from a given selection. Every member is pure virtual.
 */
#pragma once
// The expected results of a test element: its standards, stored as "ExpectedResult".
#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace tessig {

// Only forward declarations are needed, since these types appear solely inside shared_ptr
// parameters and return types.
class IDialog;
class IMeasurement;
class IProtocol;
class IReport;
class IStandard;
class IStandardCollection;
class ITestElement;
class ITestSetup;
class IXmlDocument;
class IXmlElement;

class ILimitData : public virtual com::Object {
public:
    virtual std::string Description() = 0;
    virtual void SetDescription(const std::string& description) = 0;
    virtual bool HasDialog() = 0;
    virtual std::shared_ptr<IStandardCollection> Standards() = 0;
    virtual std::shared_ptr<ITestElement> Owner() = 0;
    virtual std::shared_ptr<ILimitData> Clone() = 0;
    virtual std::shared_ptr<IDialog> CreateDialog() = 0;
    // Takes a short name and a complete name for the new standard.
    virtual std::shared_ptr<IStandard> CreateStandard(const std::string& sAlphaName, const std::string& sCompleteName) = 0;
    virtual void Load(const std::shared_ptr<IXmlElement>& ixeIn, const std::shared_ptr<IProtocol>& iprLog) = 0;
    virtual std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& ixdOwner) = 0;
    virtual void PrintReport(const std::shared_ptr<IReport>& iarReport, const std::shared_ptr<ITestSetup>& itsSetup) = 0;
    virtual void UpdateLimits(const std::shared_ptr<IProtocol>& iprLog) = 0;
    virtual std::shared_ptr<IStandardCollection> FindFailedStandards(const std::shared_ptr<IMeasurement>& imeMeas,
                                                                     const std::shared_ptr<IStandardCollection>& iscSelected) = 0;
};

}  // namespace tessig
