/*
 * Holds the state shared by every kind of test element: the identity set by Initialize (plug-in
 * id, test id, element id), the configuration, limits and result objects, the information texts,
 * the filter and a weak link to the parent. The accessors hand out the stored shared pointers, so
 * a caller that changes the returned object changes it for the element too, and each setter
 * replaces the pointer with the one given. Loading, saving, reporting, cloning and ending are
 * declared here and carried out in the source file.
 */
#pragma once
// The reference base object of a test element. Its stored form is a "TestElement" element
// holding the information, the filter and the parts' own elements (src/host/README.md).
#include "host/ITestElementBase.h"

namespace tessig {

class CTestElementBase : public ITestElementBase {
public:
    CTestElementBase();

    void Initialize(const std::string& sPlugInID, int32_t lTestID, int32_t lID) override;
    std::shared_ptr<IConfigData> Configuration() override { return mConfiguration; }
    void SetConfiguration(const std::shared_ptr<IConfigData>& configuration) override { mConfiguration = configuration; }
    std::shared_ptr<ILimitData> Limits() override { return mLimits; }
    void SetLimits(const std::shared_ptr<ILimitData>& limits) override { mLimits = limits; }
    std::shared_ptr<IResultData> Result() override { return mResult; }
    void SetResult(const std::shared_ptr<IResultData>& result) override { mResult = result; }
    std::shared_ptr<ITestElementInfo> Info() override { return mInfo; }
    std::shared_ptr<IFilter> Filter() override { return mFilter; }
    // The parent is held weakly, so a group that owns this element forms no ownership cycle with
    // it; once the parent is destroyed, this returns nullptr.
    std::shared_ptr<ITestElement> Parent() override { return mParent.lock(); }
    void SetParent(const std::shared_ptr<ITestElement>& parent) override { mParent = parent; }
    std::string PlugInID() override { return mPlugInID; }
    int32_t TestID() override { return mTestID; }
    int32_t ID() override { return mID; }
    void SetID(int32_t id) override { mID = id; }
    std::shared_ptr<ITestElementBase> Clone() override;
    void Load(const std::shared_ptr<IXmlElement>& ixeIn, const std::shared_ptr<IProtocol>& iprLog) override;
    std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& ixdOwner, int32_t lSaveMode) override;
    void PrintReport(const std::shared_ptr<IReport>& iarReport, const std::shared_ptr<ITestSetup>& itsSetup) override;
    void Terminate() override;

private:
    void LoadPart(const std::shared_ptr<IXmlElement>& part, const std::shared_ptr<IProtocol>& log);

    std::string mPlugInID;
    // Test id and element id stay 0 until Initialize or SetID sets them.
    int32_t mTestID = 0;
    int32_t mID = 0;
    std::shared_ptr<IConfigData> mConfiguration;
    std::shared_ptr<ILimitData> mLimits;
    std::shared_ptr<IResultData> mResult;
    std::shared_ptr<ITestElementInfo> mInfo;
    std::shared_ptr<IFilter> mFilter;
    std::weak_ptr<ITestElement> mParent;
};

}  // namespace tessig
