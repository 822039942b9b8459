// Judging a measurement against the standards selected for a run, through the limit data of
// its test element and the host's standards.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "ModelFixture.h"
#include "host/CReport.h"
#include "host/ILimitData.h"
#include "host/IXmlDocument.h"
#include "model/CLimitData.h"
#include "model/CMeasurement.h"

namespace vandrel {
namespace {

using test::LimitSpec;

// This percent formula serves as a bound. The cases bear out X as the preset and Y as the bound's
// number: with preset 100, a high bound of 10 gives 110 and a low bound of -10 gives 90.
constexpr const char* kPercent = "X+(X*Y%)";

// One standard held by the test element: its alpha name and the limit rows that test::AddLimits
// adds to it.
struct HeldStandard {
    std::string alpha;
    std::vector<LimitSpec> limits;
};

// One judging scenario. It gives the standards held, the names selected for the run, and the
// measurement's key, value and preset. It then gives the expected status code and the alpha names
// that FindFailedStandards should return, in that order.
struct JudgeCase {
    const char* name;
    std::vector<HeldStandard> held;
    std::vector<std::string> selected;
    std::string key;
    com::Variant value;
    com::Variant preset;
    int32_t status;
    std::vector<std::string> failed;
};

// Builds the three inputs that each judging call takes: limit data attached to one owner element,
// a selection of standards for the run, and a measurement.
class MeasurementJudging : public test::ModelTest {
protected:
    // A limit data owned by an element without default rows, holding the given standards.
    std::shared_ptr<CLimitData> LimitsHolding(const std::vector<HeldStandard>& held) {
        auto limits = std::make_shared<CLimitData>();
        limits->AttachOwner(owner, true);
        for (const auto& standard : held)
            test::AddLimits(limits->CreateStandard(standard.alpha, "Standard " + standard.alpha), standard.limits);
        return limits;
    }
    // The run's selection: separate objects that only share the names.
    static std::shared_ptr<tessig::IStandardCollection> Selection(const std::vector<std::string>& names) {
        // The selection's standards carry no limits of their own, so every bound used in judging
        // comes from the limit data's copy of a standard with the same name. A selected name the
        // limit data does not hold, such as "Z" below, is passed over.
        auto selected = tessig::CreateStandardCollection();
        for (const auto& name : names) selected->Add(test::MakeStandard(name, "Standard " + name, {}));
        return selected;
    }
    static std::shared_ptr<CMeasurement> Measurement(const std::string& key, const com::Variant& value,
                                                     const com::Variant& preset = {}) {
        auto measurement = std::make_shared<CMeasurement>();
        // Every measurement here has the same description and unit and is typed as measured, so
        // only the key, value and preset differ between cases.
        measurement->Initialize(key, "20120::Energy", "J", ervMeasured);
        measurement->SetValue(value);
        measurement->SetPresetValue(preset);
        return measurement;
    }

    // Each test gets a fresh owner, and every limit data that LimitsHolding builds in that test is
    // attached to this same owner.
    std::shared_ptr<test::OwnerElement> owner = std::make_shared<test::OwnerElement>(500);
};

TEST_F(MeasurementJudging, JudgesAgainstTheStrictestBoundOfEverySelectedStandard) {
    // Each standard holds two rows for the same key, and the stricter row of each kind decides.
    // The high bound is 110 rather than 120, so 115 fails. The low bound is 90 rather than 80, so
    // 85 fails.
    const std::vector<HeldStandard> twoHighs = {{"A", {{"ENGY", 120.0f, {}}, {"ENGY", 110.0f, {}}}}};
    const std::vector<HeldStandard> twoLows = {{"A", {{"ENGY", {}, 80.0f}, {"ENGY", {}, 90.0f}}}};
    const std::vector<HeldStandard> window = {{"A", {{"ENGY", 110.0f, 90.0f}}}};
    // Percent bounds of 10 and -10 around the preset give 90 to 110 for preset 100 and 180 to 220
    // for preset 200. Under preset 200, 219 passes.
    const std::vector<HeldStandard> percent = {{"A", {{"ENGY", 10.0f, -10.0f, kPercent}}}};
    // A and B limit ENGY at different heights, and C limits only PAVE. At 107 only B's 105 is
    // exceeded. At 111 both A and B fail, listed in selection order.
    const std::vector<HeldStandard> three = {
        {"A", {{"ENGY", 110.0f, {}}}}, {"B", {{"ENGY", 105.0f, {}}}}, {"C", {{"PAVE", 1.0f, {}}}}};
    // A discharge key such as CHTI3 with 0 or no value fails every selected held standard,
    // including B, which limits only ENGY. The plain key CHTI at 0 is judged by A's high bound of
    // 10 and passes.
    const std::vector<HeldStandard> chargeTime = {{"A", {{"CHTI", 10.0f, {}}}}, {"B", {{"ENGY", 5.0f, {}}}}};
    // Only A limits SYNC. The text NO SYNC fails the status even when only B is selected, but the
    // failed list names only standards that limit SYNC.
    const std::vector<HeldStandard> sync = {{"A", {{"SYNC", 60.0f, {}}}}, {"B", {{"ENGY", 5.0f, {}}}}};

    // Status and failed list are checked apart. Several cases expect a failing status with an
    // empty list: no value that nothing limits, NO SYNC under B alone, and disabled bounds with no
    // value.
    const JudgeCase cases[] = {
        {"smallest high bound is the strict one", twoHighs, {"A"}, "ENGY", 115.0f, {}, 2, {"A"}},
        {"below both high bounds", twoHighs, {"A"}, "ENGY", 109.0f, {}, 1, {}},
        {"largest low bound is the strict one", twoLows, {"A"}, "ENGY", 85.0f, {}, 2, {"A"}},
        {"value equal to the high bound passes", window, {"A"}, "ENGY", 110.0f, {}, 1, {}},
        {"value equal to the low bound passes", window, {"A"}, "ENGY", 90.0f, {}, 1, {}},
        {"value just above the high bound fails", window, {"A"}, "ENGY", 110.1f, {}, 2, {"A"}},
        {"value just below the low bound fails", window, {"A"}, "ENGY", 89.9f, {}, 2, {"A"}},
        {"disabled bounds judge nothing", {{"A", {{"ENGY", {}, {}}}}}, {"A"}, "ENGY", 1e6f, {}, 1, {}},
        {"formula bound from the preset: inside", percent, {"A"}, "ENGY", 109.0f, 100.0f, 1, {}},
        {"formula bound from the preset: on the bound", percent, {"A"}, "ENGY", 110.0f, 100.0f, 1, {}},
        {"formula bound from the preset: above", percent, {"A"}, "ENGY", 111.0f, 100.0f, 2, {"A"}},
        {"formula bound from the preset: below", percent, {"A"}, "ENGY", 89.0f, 100.0f, 2, {"A"}},
        {"formula bound follows another preset", percent, {"A"}, "ENGY", 219.0f, 200.0f, 1, {}},
        {"per-discharge key uses the limit of its base key", window, {"A"}, "ENGY12", 111.0f, {}, 2, {"A"}},
        {"one of several selected standards fails", three, {"A", "B", "C"}, "ENGY", 107.0f, {}, 2, {"B"}},
        {"failed standards come in the order of the selection", three, {"B", "A"}, "ENGY", 111.0f, {}, 2, {"B", "A"}},
        {"a selected standard the element does not hold is passed over", window, {"Z"}, "ENGY", 150.0f, {}, 1, {}},
        {"missing charge time of a discharge fails every held standard", chargeTime, {"A", "B"}, "CHTI3", 0.0f, {},
         2, {"A", "B"}},
        {"charge time zero of the plain key is judged by the limits", chargeTime, {"A", "B"}, "CHTI", 0.0f, {}, 1, {}},
        {"charge time of a discharge within limits", chargeTime, {"A", "B"}, "CHTI3", 0.5f, {}, 1, {}},
        {"NO SYNC fails a standard that limits the sync time", sync, {"A", "B"}, "SYNC", "NO SYNC", {}, 2, {"A"}},
        {"NO SYNC with no sync limit fails all the same", sync, {"B"}, "SYNC", "NO SYNC", {}, 2, {}},
        {"a text that is no number fails", window, {"A"}, "ENGY", "garbled", {}, 2, {"A"}},
        {"a null value fails", window, {"A"}, "ENGY", com::Variant(com::Null{}), {}, 2, {"A"}},
        {"a number written as text is judged as that number", window, {"A"}, "ENGY", "100.5", {}, 1, {}},
        {"no value fails a standard that limits it", window, {"A"}, "ENGY", com::Variant(), {}, 2, {"A"}},
        {"no value fails even a bound that 0 would meet", twoHighs, {"A"}, "ENGY", com::Variant(), {}, 2, {"A"}},
        {"no value that no selected standard limits fails all the same", window, {"Z"}, "ENGY", com::Variant(), {}, 2,
         {}},
        {"no value under disabled bounds fails all the same", {{"A", {{"ENGY", {}, {}}}}}, {"A"}, "ENGY",
         com::Variant(), {}, 2, {}},
        {"a number that is not finite fails", window, {"A"}, "ENGY", std::numeric_limits<float>::quiet_NaN(), {}, 2,
         {"A"}},
        {"an infinite number fails", twoLows, {"A"}, "ENGY", std::numeric_limits<double>::infinity(), {}, 2, {"A"}},
        {"no charge time of a discharge fails every held standard", chargeTime, {"A", "B"}, "CHTI3", com::Variant(),
         {}, 2, {"A", "B"}},
        {"a standard that cannot compute its bound does not pass", {{"A", {{"ENGY", 10.0f, {}, "X+("}}}}, {"A"},
         "ENGY", 100.0f, 100.0f, 2, {"A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case builds new limit data, a new selection and a new measurement, so nothing
        // judged in one case carries into the next.
        auto limits = LimitsHolding(c.held);
        auto selected = Selection(c.selected);
        auto measurement = Measurement(c.key, c.value, c.preset);
        // EvaluateStatus stores the status. FindFailedStandards is then called on its own with the
        // same inputs, so its result is checked independently of the stored status.
        measurement->EvaluateStatus(limits, selected);
        EXPECT_EQ(measurement->Status(), c.status);
        EXPECT_EQ(test::AlphaNames(limits->FindFailedStandards(measurement, selected)), c.failed);
    }
}

TEST_F(MeasurementJudging, NoSyncStillFailsAfterItWasStoredAsText) {
    auto limits = LimitsHolding({{"A", {{"SYNC", 60.0f, {}}}}});
    auto sync = Measurement("SYNC", "NO SYNC");
    // After saving, the value is held as text, which the assertion confirms before judging.
    // Judging the stored text must still give a failed status.
    sync->Save(tessig::CreateXmlDocument());
    // ASSERT stops the test here if Save kept the original type, since the check below would then
    // not cover the stored-as-text case.
    ASSERT_EQ(sync->ValueType(), ervText);
    sync->EvaluateStatus(limits, Selection({"A"}));
    EXPECT_EQ(sync->Status(), emsFailed);
}

// Fault: a measured value without a number stayed "not judged" and its result passed where no
// standard limited it. It fails whatever the limits; a typed number not given yet is not judged.
TEST_F(MeasurementJudging, AMeasuredValueWithoutANumberFailsWhateverTheLimits) {
    // One enabled window for ENGY. The cases below use PAVE, which this standard does not limit,
    // so each outcome follows from the value type and value alone.
    auto limits = LimitsHolding({{"A", {{"ENGY", 110.0f, 90.0f}}}});
    struct Case {
        const char* name;
        int32_t valueType;
        com::Variant value;
        int32_t status;
    } cases[] = {
        {"a measured number without a value", ervMeasured, com::Variant(), emsFailed},
        {"a typed number without a value", ervNumber, com::Variant(), emsNotJudged},
        {"a null measured number", ervMeasured, com::Variant(com::Null{}), emsFailed},
        {"a measured text that is no number", ervMeasured, com::Variant("NO SYNC"), emsFailed},
        {"an operator's verdict without a value keeps its meaning", ervYesNo, com::Variant(), emsPassed},
        {"a text without a value", ervText, com::Variant(), emsPassed},
        {"a measured zero is measured", ervMeasured, 0.0, emsPassed},  // PAVE is not limited
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto measurement = std::make_shared<CMeasurement>();
        // Each case sets its own value type, which decides whether a missing value fails, stays
        // not judged, or passes.
        measurement->Initialize("PAVE", "20121::Peak Voltage", "V", c.valueType);
        measurement->SetValue(c.value);
        measurement->EvaluateStatus(limits, Selection({"A"}));
        EXPECT_EQ(measurement->Status(), c.status);
        // Judging again with neither limit data nor a selection must keep the same status, so
        // these outcomes do not depend on any standard.
        measurement->EvaluateStatus(nullptr, nullptr);
        EXPECT_EQ(measurement->Status(), c.status);
    }
}

TEST_F(MeasurementJudging, WithoutStandardsEveryMeasurementPasses) {
    // This limit data has no owner and no standards. Judging passes even 1e6, and
    // FindFailedStandards returns nullptr rather than an empty collection.
    auto limits = std::make_shared<CLimitData>();
    auto measurement = Measurement("ENGY", 1e6f);
    measurement->EvaluateStatus(limits, Selection({"A"}));
    EXPECT_EQ(measurement->Status(), emsPassed);
    EXPECT_EQ(limits->FindFailedStandards(measurement, Selection({"A"})), nullptr);
}

// Limit data whose judging itself fails.
class FailingLimits : public tessig::ILimitData {
public:
    std::string Description() override { return ""; }
    void SetDescription(const std::string&) override {}
    bool HasDialog() override { return false; }
    std::shared_ptr<tessig::IStandardCollection> Standards() override { return nullptr; }
    std::shared_ptr<tessig::ITestElement> Owner() override { return nullptr; }
    std::shared_ptr<tessig::ILimitData> Clone() override { return nullptr; }
    std::shared_ptr<tessig::IDialog> CreateDialog() override { return nullptr; }
    std::shared_ptr<tessig::IStandard> CreateStandard(const std::string&, const std::string&) override {
        return nullptr;
    }
    void Load(const std::shared_ptr<tessig::IXmlElement>&, const std::shared_ptr<tessig::IProtocol>&) override {}
    std::shared_ptr<tessig::IXmlElement> Save(const std::shared_ptr<tessig::IXmlDocument>&) override { return nullptr; }
    void PrintReport(const std::shared_ptr<tessig::IReport>&, const std::shared_ptr<tessig::ITestSetup>&) override {}
    void UpdateLimits(const std::shared_ptr<tessig::IProtocol>&) override {}
    // The only member with behavior: it throws com::Error. EvaluateStatus therefore has to absorb
    // the error from its limit data and store a failed status, since the test gets no exception.
    std::shared_ptr<tessig::IStandardCollection> FindFailedStandards(
        const std::shared_ptr<tessig::IMeasurement>&, const std::shared_ptr<tessig::IStandardCollection>&) override {
        throw com::Error(5, "test", "judging failed");
    }
};

TEST_F(MeasurementJudging, AnEvaluationThatFailsGivesFailed) {
    auto measurement = Measurement("ENGY", 100.0f);
    measurement->EvaluateStatus(std::make_shared<FailingLimits>(), Selection({"A"}));
    EXPECT_EQ(measurement->Status(), emsFailed);
}

TEST_F(MeasurementJudging, CheckLimitAndValidateLimits) {
    // Value 110 sits exactly on the ENGY high bound, and the preset is 100. The standard also
    // holds ENGY1 at 100 and PAVE at 1.
    auto measurement = Measurement("ENGY", 110.0f, 100.0f);
    auto standard = test::MakeStandard("A", "Standard A",
                                       {{"ENGY", 110.0f, {}}, {"ENGY1", 100.0f, {}}, {"PAVE", 1.0f, {}}});
    auto limits = standard->Limits();
    // CheckLimit judges a single limit row. It gives 0 on the bound and 2 at 110.1 above it, and 0
    // again for a row whose bounds are both disabled.
    EXPECT_EQ(measurement->CheckLimit(limits[0]), 0);  // equal to the bound
    measurement->SetValue(110.1f);
    EXPECT_EQ(measurement->CheckLimit(limits[0]), 2);
    EXPECT_EQ(measurement->CheckLimit(test::MakeStandard("B", "B", {{"ENGY", {}, {}}})->Limits()[0]), 0);
    // ValidateLimits compares the whole key: "ENGY1" does not belong to "ENGY".
    EXPECT_EQ(measurement->ValidateLimits(standard), 2);
    measurement->SetKey("ENGY1");
    measurement->SetValue(100.0f);
    // Under key ENGY1 only the ENGY1 row at 100 applies: 100 gives 0 and 100.5 gives 2.
    EXPECT_EQ(measurement->ValidateLimits(standard), 0);
    measurement->SetValue(100.5f);
    EXPECT_EQ(measurement->ValidateLimits(standard), 2);
    // A value that is no number cannot meet an enabled bound.
    measurement->SetKey("ENGY");
    measurement->SetValue("NO SYNC");
    EXPECT_EQ(measurement->ValidateLimits(standard), 2);
    // A null standard judges nothing and gives 0, even for a value that is no number.
    EXPECT_EQ(measurement->ValidateLimits(nullptr), 0);
}

TEST_F(MeasurementJudging, CalculateLimitValueComputesFormulaBoundsFromThePreset) {
    auto measurement = Measurement("ENGY", 0.0f, 200.0f);
    auto limit = test::MakeStandard("A", "A", {{"ENGY", 10.0f, -5.0f, kPercent}})->Limits()[0];
    // The index picks the row's first bound (10) or second bound (-5). With preset 200 these give
    // 200+200*10% = 220 and 200+200*(-5)% = 190. A row without a formula returns its number
    // unchanged, and a null limit gives 0.
    EXPECT_FLOAT_EQ(measurement->CalculateLimitValue(limit, 0), 220.0f);
    EXPECT_FLOAT_EQ(measurement->CalculateLimitValue(limit, 1), 190.0f);
    auto plain = test::MakeStandard("A", "A", {{"ENGY", 12.5f, {}}})->Limits()[0];
    EXPECT_FLOAT_EQ(measurement->CalculateLimitValue(plain, 0), 12.5f);
    EXPECT_FLOAT_EQ(measurement->CalculateLimitValue(nullptr, 0), 0.0f);
}

// A stored document may hold a formula that gives no number. Judged against it the value
// fails (a bound taken as 0 would let a value of 0 pass), and a bound shown from it is left out;
// neither happens without a word to the error service.
TEST_F(MeasurementJudging, ALimitThatCannotBeComputedFailsTheValueAndIsReported) {
    // Value 0 and preset 200. The formula X/0 yields no number for either bound, and the format
    // "0" prints the preset as 200.
    auto measurement = Measurement("ENGY", 0.0f, 200.0f);
    measurement->SetValueFormat("0");
    auto standard = test::MakeStandard("A", "Standard A", {{"ENGY", 10.0f, -5.0f, "X/0"}});
    // The report row lists this same standard, so all three calls meet the same formula.
    TestLibrary().ReportStandards = {standard};
    auto report = std::make_shared<tessig::CReport>();
    report->SetOptions(tessig::IReport::roLimits);
    report->SetMode(0);
    struct Case {
        const char* name;
        std::function<std::string()> call;
        std::string expected;
        size_t reports;  // one per bound that could not be computed
    };
    // The direct calls expect one error report each and the report row expects two. The row keeps
    // the standard's name with both limit cells empty.
    const Case cases[] = {
        {"the host's check of the limits", [&] { return std::to_string(measurement->ValidateLimits(standard)); },
         "2", 1},
        {"a bound computed for the result view",
         [&] { return measurement->GetLimitValue(standard, 0, effCalculate | effText | effUnit).ToString(); }, "",
         1},
        {"the report row keeps the standard without its bounds",
         [&] { return measurement->GetReportRow(report); }, "|      Energy|200|0|J|||Standard A;", 2},
    };
    for (const auto& c : cases) {
        // Errors are cleared before each case so that every count covers that call alone.
        errors->Clear();
        EXPECT_EQ(c.call(), c.expected) << c.name;
        ASSERT_EQ(errors->Reported().size(), c.reports) << c.name;
        for (const auto& reported : errors->Reported()) {
            // Each report has to name the measurement class as its source and mention the division
            // by zero.
            EXPECT_EQ(reported.ReportedBy, "TessigVandrelK40Test.CMeasurement") << c.name;
            EXPECT_NE(reported.Description.find("division by zero"), std::string::npos) << c.name;
        }
    }
}

TEST_F(MeasurementJudging, SupportsLimitOnlyForNumbers) {
    // Value types 1 and 2 support a limit at both bound indices, while 0, 3 and 5 support none.
    for (int32_t type : {0, 1, 2, 3, 5}) {
        CMeasurement measurement;
        measurement.Initialize("ENGY", "", "", type);
        bool expected = type == 1 || type == 2;
        EXPECT_EQ(measurement.SupportsLimit(0), expected) << type;
        EXPECT_EQ(measurement.SupportsLimit(1), expected) << type;
    }
}

}  // namespace
}  // namespace vandrel
