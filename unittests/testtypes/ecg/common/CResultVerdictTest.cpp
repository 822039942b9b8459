// The results of the ECG tests judged by the operator: their one measurement, the status that
// follows from the verdict, the stored form and the printed rows.
#include <optional>

#include "testtypes/ecg/common/EcgFixture.h"
#include "host/CFilter.h"
#include "host/CReport.h"
#include "host/IMeasurement.h"
#include "host/IServiceRecord.h"
#include "model/CMeasurement.h"
#include "model/TestLibraryState.h"
#include "support/StubTestElement.h"
#include "testtypes/ecg/arrhythmia/CConfigArr.h"
#include "testtypes/ecg/arrhythmia/CResultArr.h"
#include "testtypes/ecg/noise/CConfigNoise.h"
#include "testtypes/ecg/noise/CResultNoise.h"

namespace vandrel {
namespace {

using testing::EcgFixture;

// A stub owner whose Filter returns a real CFilter, for UpdateStatus to use.
class FilteredElement : public test::StubTestElement {
public:
    std::shared_ptr<tessig::IFilter> Filter() override { return filter; }
    std::shared_ptr<tessig::CFilter> filter = std::make_shared<tessig::CFilter>();
};

class CResultVerdictTest : public EcgFixture {
protected:
    // Builds a result initialized from a configuration holding the given code, so the
    // measurement's name comes from that code.
    std::shared_ptr<CResultArr> Arr(int32_t code) {
        auto config = std::make_shared<CConfigArr>();
        config->SetArrType(code);
        auto result = std::make_shared<CResultArr>();
        result->Initialize(config);
        return result;
    }
    // The operator's click in the result view.
    static void Verdict(const std::shared_ptr<CResultFrame>& result, bool pass) {
        // The verdict is measurement 1. Pass sets status 1 and value "Pass", and fail sets status
        // 2 and value "Fail".
        auto measurement = std::dynamic_pointer_cast<CMeasurement>(result->Measurement(com::Variant(1)));
        measurement->SetStatus(pass ? 1 : 2);
        measurement->SetValue(com::Variant(std::string(pass ? "Pass" : "Fail")));
    }
    std::shared_ptr<FilteredElement> owner = std::make_shared<FilteredElement>();
};

// The measurement is named "number::text" from the code's entry, and codes with no entry, such as
// 109, 146 and 999, give an empty name. Index 1 and key "ARR" reach the same measurement, while
// index 2 and key "PNI" reach none.
TEST_F(CResultVerdictTest, TheArrhythmiaMeasurementIsNamedAfterTheCode) {
    for (auto [code, name] : {std::pair{131, "20650::VFib1 Coarse"}, std::pair{133, "20436::Asystole"},
                              std::pair{154, "20448::AV Sequential"}, std::pair{120, "20423::PVCs   6/min"},
                              std::pair{109, ""}, std::pair{146, ""}, std::pair{999, ""}}) {
        auto result = Arr(code);
        ASSERT_EQ(result->MeasurementCount(), 1);
        auto measurement = std::dynamic_pointer_cast<CMeasurement>(result->Measurement(com::Variant("ARR")));
        ASSERT_TRUE(measurement) << code;
        EXPECT_EQ(measurement->DescriptionText(), name) << code;
        EXPECT_EQ(result->Measurement(com::Variant(1)), result->Measurement(com::Variant("ARR")));
        EXPECT_FALSE(result->Measurement(com::Variant(2)));
        EXPECT_FALSE(result->Measurement(com::Variant("PNI")));
    }
}

TEST_F(CResultVerdictTest, TheNoiseMeasurementTakesTheTranslatedName) {
    auto result = std::make_shared<CResultNoise>();
    result->Initialize(std::make_shared<CConfigNoise>());
    auto measurement = std::dynamic_pointer_cast<CMeasurement>(result->Measurement(com::Variant("PNI")));
    ASSERT_TRUE(measurement);
    EXPECT_EQ(measurement->DescriptionText(), "Noise Immunity");
}

// Before any verdict, the status is 0 and there is no service record. A pass gives status 1. A
// fail gives status 2 with a record coded F and valued /Fail. UpdateStatus with true gives status
// 3 and code NA, and clears the measurement's status and value.
TEST_F(CResultVerdictTest, TheStatusFollowsTheVerdictAndNAClearsIt) {
    auto result = Arr(100);
    result->UpdateStatus(owner, false);
    EXPECT_EQ(result->Status(), 0);
    EXPECT_FALSE(result->ServiceRecord());
    Verdict(result, true);
    result->UpdateStatus(owner, false);
    EXPECT_EQ(result->Status(), 1);
    Verdict(result, false);
    result->UpdateStatus(owner, false);
    EXPECT_EQ(result->Status(), 2);
    ASSERT_TRUE(result->ServiceRecord());
    EXPECT_EQ(result->ServiceRecord()->Code(), "F");
    EXPECT_EQ(result->ServiceRecord()->Values(), "/Fail");
    result->UpdateStatus(owner, true);
    EXPECT_EQ(result->Status(), 3);
    EXPECT_EQ(result->ServiceRecord()->Code(), "NA");
    auto measurement = std::dynamic_pointer_cast<CMeasurement>(result->Measurement(com::Variant(1)));
    EXPECT_EQ(measurement->Status(), 0);
    EXPECT_TRUE(measurement->Value().IsEmpty());
}

TEST_F(CResultVerdictTest, SaveLoadKeepsTheVerdictAndWritesMeasurementsOnlyWhenJudged) {
    auto result = Arr(154);
    result->SetComment("monitor alarm late");
    result->SetMTIID(2);
    auto document = NewDocument();
    auto element = result->Save(document);
    // An unjudged result saves only Status and Comment, and no measurements.
    EXPECT_EQ(ChildNames(element), (std::vector<std::string>{"Status", "Comment"}));
    Verdict(result, false);
    result->UpdateStatus(owner, false);
    auto loaded = Arr(154);
    // After a failing verdict, the round trip must keep the status 2, the comment and the MTIID.
    ExpectSaveLoadSaveIdentical(*result, *loaded);
    EXPECT_EQ(loaded->Status(), 2);
    EXPECT_EQ(loaded->Comment(), "monitor alarm late");
    EXPECT_EQ(loaded->MTIID(), 2);
}

// With limit columns on, the verdict (limited by no standard) still prints its row.
TEST_F(CResultVerdictTest, TheVerdictRowIsPrintedAlsoWithLimitColumns) {
    auto result = Arr(144);
    Verdict(result, true);
    result->UpdateStatus(owner, false);
    // A null report standard means the verdict has no limits. Its row must still print once, with
    // the name indented in column 0 and the verdict in column 2, whether or not the limit columns
    // are on.
    TestLibrary().ReportStandards = {nullptr};
    for (bool limits : {false, true}) {
        auto report = std::make_shared<tessig::CReport>();
        report->SetOptions(limits ? tessig::IReport::roLimits : 0);
        result->PrintReport(report, nullptr);
        auto tables = report->Tables();
        ASSERT_EQ(tables.size(), 1u) << limits;
        ASSERT_EQ(tables[0].Rows.size(), 1u) << limits;
        EXPECT_EQ(tables[0].Rows[0][0], "      RBBB") << limits;
        EXPECT_EQ(tables[0].Rows[0][2], "Pass") << limits;
    }
}

}  // namespace
}  // namespace vandrel
