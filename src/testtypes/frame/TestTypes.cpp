/*
 * Keeps every registered test type in one map keyed by test id; each entry holds its record by
 * address together with its factories. AddTestType fills the map as the library's types register,
 * and the lookups below read it. CTestTypes hands the same lookups to the host through the class
 * registered at the end.
 */
#include "testtypes/frame/TestTypes.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "model/MeasurementTable.h"

namespace vandrel {
namespace {

struct Entry {
    const TestTypeRecord* Record;
    TestTypeFactories Factories;
};

// Filled while the library's types register at load time, hence a function's static.
std::map<int32_t, Entry>& Registry() {
    static std::map<int32_t, Entry> registry;
    return registry;
}

class CTestTypes : public ITestTypes {
public:
    std::vector<const TestTypeRecord*> Records() override { return TestTypeRecords(); }
    const TestTypeRecord* Find(int32_t testID) override { return FindTestType(testID); }
};

}  // namespace

void AddTestType(const TestTypeRecord& record, TestTypeFactories factories) {
    // emplace leaves an existing entry untouched and reports false, so a duplicate id aborts here
    // before its measurement table is registered.
    if (!Registry().emplace(record.TestID, Entry{&record, std::move(factories)}).second) {
        std::fprintf(stderr, "Test type %d is registered twice (%s)\n", int(record.TestID), record.Name);
        std::abort();
    }
    if (record.Measurements) RegisterMeasurementTable(record.TestID, record.Measurements());
}

const TestTypeRecord* FindTestType(int32_t testID) {
    auto found = Registry().find(testID);
    return found == Registry().end() ? nullptr : found->second.Record;
}

const TestTypeFactories* FactoriesOf(int32_t testID) {
    auto found = Registry().find(testID);
    return found == Registry().end() ? nullptr : &found->second.Factories;
}

std::vector<const TestTypeRecord*> TestTypeRecords() {
    std::vector<const TestTypeRecord*> records;
    // A std::map iterates in ascending key order, so the records come out sorted by id.
    for (const auto& [id, entry] : Registry()) records.push_back(entry.Record);
    return records;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS(vandrel::kTestTypesProgId, vandrel::CTestTypes)
