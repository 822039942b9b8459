#pragma once
// The registry of the library's test types. A type registers its record once, with its three
// classes:
//   const bool registered = RegisterTestType<CTestEnergy, CConfigEnergy, CResultEnergy>(kEnergyTest);
// which registers the element, configuration and result by their ProgIDs, the measurement
// table by the type's id, and the factories the frame's NewInstance, NewConfiguration and
// NewResult use.
#include <functional>
#include <memory>
#include <vector>

#include "platform/com/ClassTable.h"
#include "model/TestTypeRecord.h"

namespace tessig {
class IConfigData;
class ITestElement;
}  // namespace tessig

namespace vandrel {

class CResultFrame;
class CTestElementFrame;

struct TestTypeFactories {
    std::function<std::shared_ptr<CTestElementFrame>()> NewElement;
    std::function<std::shared_ptr<tessig::IConfigData>()> NewConfiguration;
    // A new result, initialised from the element's configuration.
    std::function<std::shared_ptr<CResultFrame>(const std::shared_ptr<tessig::IConfigData>&)> NewResult;
};

// Adds the record and its factories; a second record of the same id is a fault of the build
// and ends the program at load time.
void AddTestType(const TestTypeRecord& record, TestTypeFactories factories);
const TestTypeRecord* FindTestType(int32_t testID);
const TestTypeFactories* FactoriesOf(int32_t testID);
// Every registered type, in the order of their ids.
std::vector<const TestTypeRecord*> TestTypeRecords();

template <class Element, class Config, class Result>
bool RegisterTestType(const TestTypeRecord& record) {
    TestTypeFactories factories;
    factories.NewElement = [] { return std::make_shared<Element>(); };
    factories.NewConfiguration = [] { return std::make_shared<Config>(); };
    factories.NewResult = [](const std::shared_ptr<tessig::IConfigData>& config) {
        auto result = std::make_shared<Result>();
        result->Initialize(std::dynamic_pointer_cast<Config>(config));
        return result;
    };
    // Each new element is constructed completely before the host sees it.
    com::RegisterClass(TestTypeRecord::ProgId(record.ElementClass()), [] {
        auto element = std::make_shared<Element>();
        element->Construct();
        return std::static_pointer_cast<com::Object>(std::static_pointer_cast<tessig::ITestElement>(element));
    });
    com::RegisterClass(TestTypeRecord::ProgId(record.ConfigurationClass()),
                       [] { return std::static_pointer_cast<com::Object>(std::make_shared<Config>()); });
    com::RegisterClass(TestTypeRecord::ProgId(record.ResultClass()),
                       [] { return std::static_pointer_cast<com::Object>(std::make_shared<Result>()); });
    AddTestType(record, std::move(factories));
    return true;
}

}  // namespace vandrel
