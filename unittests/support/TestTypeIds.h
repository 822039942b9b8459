#pragma once
// The test types as their records give them, for tests that go through every type or need an id
// that no type has: a new type joins these lists without an edit to any test.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/TestTypeRecord.h"
#include "platform/com/ClassTable.h"

namespace vandrel::test {

// The records of the test library (loaded by its ProgID when it is not loaded yet), in id order.
inline std::vector<const TestTypeRecord*> TestTypeRecordList() {
    return com::CreateObjectAs<ITestTypes>(kTestTypesProgId)->Records();
}

inline std::vector<int32_t> TestTypeIds() {
    std::vector<int32_t> ids;
    for (const TestTypeRecord* record : TestTypeRecordList()) ids.push_back(record->TestID);
    return ids;
}

// An id in the types' steps of a hundred that no type has: the one after the last.
inline int32_t UnknownTestId() {
    auto ids = TestTypeIds();
    return ids.empty() ? 100 : ids.back() + 100;
}

}  // namespace vandrel::test
