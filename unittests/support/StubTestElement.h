#pragma once
// A test element that answers every host call with nothing: test doubles derive from it and
// override only what their test looks at.
#include <memory>
#include <string>

#include "host/ITestElement.h"

namespace test {

class StubTestElement : public tessig::ITestElement {
public:
    std::string PlugInID() override { return "VandrelK40"; }
    int32_t TestID() override { return 0; }
    int32_t ID() override { return 0; }
    void SetID(int32_t) override {}
    std::shared_ptr<tessig::ITestElement> Parent() override { return nullptr; }
    void SetParent(const std::shared_ptr<tessig::ITestElement>&) override {}
    std::shared_ptr<tessig::ITestElementInfo> Info() override { return nullptr; }
    std::shared_ptr<tessig::IFilter> Filter() override { return nullptr; }
    std::shared_ptr<tessig::IResultData> Result() override { return nullptr; }
    std::shared_ptr<tessig::ILimitData> Limits() override { return nullptr; }
    std::shared_ptr<tessig::IConfigData> Configuration() override { return nullptr; }
    void Initialize(const std::string&, int32_t, int32_t) override {}
    std::shared_ptr<tessig::ITestElement> Clone() override { return nullptr; }
    void Perform(const std::shared_ptr<tessig::ITestSetup>&) override {}
    void Load(const std::shared_ptr<tessig::IXmlElement>&, const std::shared_ptr<tessig::IProtocol>&) override {}
    std::shared_ptr<tessig::IXmlElement> Save(const std::shared_ptr<tessig::IXmlDocument>&, int32_t) override {
        return nullptr;
    }
    void PrintReport(const std::shared_ptr<tessig::IReport>&, const std::shared_ptr<tessig::ITestSetup>&) override {}
    bool QuerySetParent(const std::shared_ptr<tessig::ITestElement>&) override { return true; }
    void Terminate() override {}
    void UpdateReferences() override {}
    com::Variant GetMeasurementList() override { return {}; }
};

}  // namespace test
