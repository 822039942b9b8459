/*
 * ModelTest resets the host services and the library's process-wide state before and after each
 * test, and installs a recording error service and a translator that tests then read and fill
 * directly. MakeStandard and AddLimits build a standard by creating one limit per LimitSpec, in
 * order, and enable and set only the bounds that the spec gives. MakeCollection and AlphaNames
 * wrap standards in a collection and read their alpha names back. OwnerElement stands in for a
 * test element that owns limit data.
 */
#pragma once
#include "support/StubTestElement.h"
// Shared pieces of the model tests: fresh host services and library state for every test, a
// recording error service, standards built from a short description of their limits, and a
// test element that only answers its test type id (the owner of a limit data).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/CErrorService.h"
#include "host/CTranslator.h"
#include "host/ILimit.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITestElement.h"
#include "host/Services.h"
#include "model/TestLibraryState.h"

namespace vandrel::test {

// A bound left unset stays disabled on the limit. For example, {"ENGY", 120.0f, {}} has only an
// enabled high bound.
struct LimitSpec {
    LimitSpec(std::string k, std::optional<float> h, std::optional<float> l, std::string f = "")
        : key(std::move(k)), high(h), low(l), formula(std::move(f)) {}
    std::string key;
    std::optional<float> high;
    std::optional<float> low;
    std::string formula;  // empty: the bound as it stands
};

// Appends the limits in list order, so a repeated key gives several limits under one key. A
// formula is set, with index 0, only when the spec's formula is not empty.
inline void AddLimits(const std::shared_ptr<tessig::IStandard>& standard, const std::vector<LimitSpec>& limits) {
    for (const auto& spec : limits) {
        auto limit = tessig::CreateLimit();
        limit->Initialize(spec.key, "", "", "");
        if (!spec.formula.empty()) limit->SetFormula(0, spec.formula);
        if (spec.high) {
            limit->SetBoundEnabled(tessig::ILimit::lbHigh, true);
            limit->SetBoundValue(tessig::ILimit::lbHigh, *spec.high);
        }
        if (spec.low) {
            limit->SetBoundEnabled(tessig::ILimit::lbLow, true);
            limit->SetBoundValue(tessig::ILimit::lbLow, *spec.low);
        }
        standard->AppendLimit(limit);
    }
}

// Creates and initialises a standard, then appends the limits. An empty list gives a standard with
// no limits.
inline std::shared_ptr<tessig::IStandard> MakeStandard(const std::string& alpha, const std::string& complete,
                                                       const std::vector<LimitSpec>& limits) {
    auto standard = tessig::CreateStandard();
    standard->Initialize(alpha, complete, 1);
    AddLimits(standard, limits);
    return standard;
}

inline std::shared_ptr<tessig::IStandardCollection> MakeCollection(
    const std::vector<std::shared_ptr<tessig::IStandard>>& standards) {
    auto collection = tessig::CreateStandardCollection();
    for (const auto& standard : standards) collection->Add(standard);
    return collection;
}

// Collection items are numbered from 1 to Count, which is why the loop starts at 1. A null
// collection gives an empty list.
inline std::vector<std::string> AlphaNames(const std::shared_ptr<tessig::IStandardCollection>& collection) {
    std::vector<std::string> names;
    if (!collection) return names;
    for (int32_t i = 1; i <= collection->Count(); ++i) names.push_back(collection->Item(i)->AlphaName());
    return names;
}

// A test element that is nothing but its test type id.
class OwnerElement : public ::test::StubTestElement {
public:
    // The same number answers both TestID and ID.
    explicit OwnerElement(int32_t testId) : mTestId(testId) {}
    int32_t TestID() override { return mTestId; }
    int32_t ID() override { return mTestId; }
    // Refuses every parent by returning false.
    bool QuerySetParent(const std::shared_ptr<tessig::ITestElement>&) override { return false; }

private:
    int32_t mTestId;
};

class ModelTest : public ::testing::Test {
protected:
    // The services are reset first and the recording error service and translator are installed
    // after that, so each test sees only its own errors and texts. The library state is reset as
    // well.
    void SetUp() override {
        tessig::ResetServices();
        errors = std::make_shared<tessig::CErrorService>();
        tessig::SetErrorService(errors);
        translator = std::make_shared<tessig::CTranslator>();
        tessig::SetTranslator(translator);
        TestLibrary().Reset();
    }
    // Resets again after the test, so nothing carries over into tests that do not use this
    // fixture, such as the ClassTable test.
    void TearDown() override {
        TestLibrary().Reset();
        tessig::ResetServices();
    }

    std::shared_ptr<tessig::CErrorService> errors;
    std::shared_ptr<tessig::CTranslator> translator;
};

}  // namespace vandrel::test
