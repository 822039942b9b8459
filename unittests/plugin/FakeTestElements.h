#pragma once
// Test elements of this test program, registered by ProgID, that a catalogue can name: a plain
// element with limit data, one whose information fails, and an object that is no test element.
#include <memory>
#include <string>

#include "host/ITestElement.h"
#include "host/ITestElementBase.h"

namespace fake {

inline constexpr const char* kFakeTest = "TessigPlugInTest.CFakeTest";
inline constexpr const char* kBrokenInfoTest = "TessigPlugInTest.CBrokenInfoTest";
inline constexpr const char* kNotATest = "TessigPlugInTest.CNotATest";
inline constexpr const char* kHostErrorTest = "TessigPlugInTest.CHostErrorTest";

// A host error of a test element that the catalogue reader passes on rather than skipping.
inline constexpr int32_t kHostElementError = com::ErrorCode(0x80047730);

class CFakeTest : public tessig::ITestElement, public std::enable_shared_from_this<CFakeTest> {
public:
    CFakeTest();

    std::string PlugInID() override { return mBase->PlugInID(); }
    int32_t TestID() override { return mBase->TestID(); }
    int32_t ID() override { return mBase->ID(); }
    void SetID(int32_t lNewValue) override { mBase->SetID(lNewValue); }
    std::shared_ptr<tessig::ITestElement> Parent() override { return mBase->Parent(); }
    void SetParent(const std::shared_ptr<tessig::ITestElement>& parent) override { mBase->SetParent(parent); }
    std::shared_ptr<tessig::ITestElementInfo> Info() override { return mBase->Info(); }
    std::shared_ptr<tessig::IFilter> Filter() override { return mBase->Filter(); }
    std::shared_ptr<tessig::IResultData> Result() override { return mBase->Result(); }
    std::shared_ptr<tessig::ILimitData> Limits() override { return mBase->Limits(); }
    std::shared_ptr<tessig::IConfigData> Configuration() override { return mBase->Configuration(); }
    void Initialize(const std::string& sPlugInID, int32_t lTestID, int32_t lID) override;
    std::shared_ptr<tessig::ITestElement> Clone() override;
    void Perform(const std::shared_ptr<tessig::ITestSetup>&) override {}
    void Load(const std::shared_ptr<tessig::IXmlElement>&, const std::shared_ptr<tessig::IProtocol>&) override {}
    std::shared_ptr<tessig::IXmlElement> Save(const std::shared_ptr<tessig::IXmlDocument>&, int32_t) override {
        return nullptr;
    }
    void PrintReport(const std::shared_ptr<tessig::IReport>&, const std::shared_ptr<tessig::ITestSetup>&) override {}
    bool QuerySetParent(const std::shared_ptr<tessig::ITestElement>&) override { return true; }
    void Terminate() override {}
    void UpdateReferences() override {}
    com::Variant GetMeasurementList() override { return com::Variant(); }

    // What Initialize was given; the number of Initialize calls.
    std::string InitPlugInID;
    int32_t InitTestID = -1;
    int32_t InitID = -1;
    int InitializeCount = 0;

protected:
    std::shared_ptr<tessig::ITestElementBase> mBase;
};

// An element whose information cannot be reached: applying a template to it fails.
class CBrokenInfoTest : public CFakeTest {
public:
    std::shared_ptr<tessig::ITestElementInfo> Info() override;
};

// An element whose initialisation fails with one of the host's own test-element errors.
class CHostErrorTest : public CFakeTest {
public:
    void Initialize(const std::string& sPlugInID, int32_t lTestID, int32_t lID) override;
};

class CNotATest : public virtual com::Object {};

}  // namespace fake
