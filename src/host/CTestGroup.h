/*
 * Declares a group that is both a container of test elements and a test element itself. Every
 * identity and data accessor forwards to mBase. The list operations and the walks over children
 * are defined in the source file. Deriving from enable_shared_from_this lets Add name the group as
 * each child's parent, so a group has to be created by make_shared for that to work.
 */
#pragma once
// The reference test group: an ordered list of test elements (nested groups included) that
// is itself a test element. The plug-in's catalogue of templates is one.
#include <vector>

#include "host/ITestElement.h"
#include "host/ITestElementBase.h"
#include "host/ITestGroup.h"

namespace tessig {

class CTestGroup : public ITestGroup, public ITestElement, public std::enable_shared_from_this<CTestGroup> {
public:
    CTestGroup();

    // ITestGroup
    int32_t Count() override { return static_cast<int32_t>(mElements.size()); }
    std::shared_ptr<ITestElement> Item(int32_t index) override;
    void Add(const std::shared_ptr<ITestElement>& element, const std::shared_ptr<ITestElement>& before,
             int32_t flags) override;
    std::shared_ptr<ITestElement> Find(int32_t testID) override;
    void Close() override;

    // ITestElement
    std::string PlugInID() override { return mBase->PlugInID(); }
    int32_t TestID() override { return mBase->TestID(); }
    int32_t ID() override { return mBase->ID(); }
    void SetID(int32_t lNewValue) override { mBase->SetID(lNewValue); }
    std::shared_ptr<ITestElement> Parent() override { return mBase->Parent(); }
    void SetParent(const std::shared_ptr<ITestElement>& parent) override { mBase->SetParent(parent); }
    std::shared_ptr<ITestElementInfo> Info() override { return mBase->Info(); }
    std::shared_ptr<IFilter> Filter() override { return mBase->Filter(); }
    std::shared_ptr<IResultData> Result() override { return mBase->Result(); }
    std::shared_ptr<ILimitData> Limits() override { return mBase->Limits(); }
    std::shared_ptr<IConfigData> Configuration() override { return mBase->Configuration(); }
    void Initialize(const std::string& sPlugInID, int32_t lTestID, int32_t lID) override;
    std::shared_ptr<ITestElement> Clone() override;
    // Performs the elements in order.
    void Perform(const std::shared_ptr<ITestSetup>& itsSetup) override;
    void Load(const std::shared_ptr<IXmlElement>& ixeIn, const std::shared_ptr<IProtocol>& iprLog) override;
    // The group's "TestElement" with the elements' own elements inside.
    std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& ixdOwner, int32_t lSaveMode) override;
    void PrintReport(const std::shared_ptr<IReport>& iarReport, const std::shared_ptr<ITestSetup>& itsSetup) override;
    // A group accepts any parent.
    bool QuerySetParent(const std::shared_ptr<ITestElement>&) override { return true; }
    void Terminate() override;
    void UpdateReferences() override;
    // A group has no measurements of its own and returns an empty Variant.
    com::Variant GetMeasurementList() override { return com::Variant(); }

private:
    // Created in the constructor and replaced by a clone in Clone, so it is never null for a group
    // made through either path.
    std::shared_ptr<ITestElementBase> mBase;
    // Its order is the order in which children are performed, reported and saved. Item indexes
    // into it from 1.
    std::vector<std::shared_ptr<ITestElement>> mElements;
};

}  // namespace tessig
