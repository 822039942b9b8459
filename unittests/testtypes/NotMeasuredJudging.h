#pragma once
// Judging a result that holds a value its reply did not measure, under every kind of standard a
// run can be judged with: none selected, one whose bounds are all off, and one whose bounds are
// enabled and wide enough for any measured value. Under each the result must fail, the value
// must stay not measured and failed, and the service record must say "F" with every number in
// its own place (an empty one for the value not measured).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/IFilter.h"
#include "host/ILimit.h"
#include "host/ILimitData.h"
#include "host/IServiceRecord.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITestElement.h"
#include "host/Services.h"
#include "model/CMeasurement.h"
#include "platform/com/ClassTable.h"
#include "testtypes/frame/CResultFrame.h"

namespace vandrel::testing {

// The element of the type (its limits judge the result), with a filter that asks for records.
inline std::shared_ptr<tessig::ITestElement> JudgingOwner(const std::string& elementProgId) {
    auto owner = com::CreateObjectAs<tessig::ITestElement>(elementProgId);
    owner->Filter()->SetFlags(1);
    return owner;
}

// The three ways of judging, by name, and the standards each selects from the owner's limits.
inline std::vector<std::pair<std::string, std::shared_ptr<tessig::IStandardCollection>>> EveryStandard(
    const std::shared_ptr<tessig::ITestElement>& owner) {
    auto limits = owner->Limits();
    auto off = limits->CreateStandard("OFF", "Every bound off");
    auto wide = limits->CreateStandard("WIDE", "Every bound on and wide");
    for (const auto& limit : wide->Limits()) {
        limit->SetFormula(0, "");  // a bound as it stands, not a percentage of the preset
        limit->SetBoundEnabled(tessig::ILimit::lbHigh, true);
        limit->SetBoundValue(tessig::ILimit::lbHigh, 1e30f);
        limit->SetBoundEnabled(tessig::ILimit::lbLow, true);
        limit->SetBoundValue(tessig::ILimit::lbLow, -1e30f);
    }
    auto select = [](const std::shared_ptr<tessig::IStandard>& standard) {
        auto collection = tessig::CreateStandardCollection();
        collection->Add(standard);
        return collection;
    };
    return {{"no standard", nullptr}, {"every bound off", select(off)}, {"wide bounds on", select(wide)}};
}

// The measured values of the result: each has a place in the service record's text.
inline size_t NumberPlaces(CResultFrame& result) {
    return static_cast<size_t>(std::count_if(result.Measurements().begin(), result.Measurements().end(),
                                             [](const auto& m) { return m->ValueType() == ervMeasured; }));
}

// `key` holds no value, and the result fails with "F" under every standard.
inline void ExpectNotMeasuredAndFailed(CResultFrame& result, const std::shared_ptr<tessig::ITestElement>& owner,
                                       const std::string& key) {
    auto measurement = result.Measurements().Find(key);
    ASSERT_TRUE(measurement) << key;
    EXPECT_TRUE(measurement->NotMeasured()) << key << " holds " << measurement->Value().ToString();
    for (const auto& [name, selected] : EveryStandard(owner)) {
        SCOPED_TRACE(name);
        result.UpdateStatus(owner, selected, false);
        EXPECT_EQ(result.Status(), CResultFrame::kFailed);
        EXPECT_EQ(measurement->Status(), CResultFrame::kFailed);
        auto record = result.ServiceRecord();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Code(), "F");
        std::string values = record->Values();
        EXPECT_EQ(static_cast<size_t>(std::count(values.begin(), values.end(), '/')), NumberPlaces(result)) << values;
    }
}

}  // namespace vandrel::testing
