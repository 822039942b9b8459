// Whole runs of the tests of one discharge (energy, charge time, sync time) at an energy other
// than the configuration's default, saved and loaded again: the loaded element prints the
// preset the run was performed with and the energy limits computed from it.
#include "TimedRunFixture.h"
#include "host/CReport.h"
#include "host/IStandard.h"
#include "host/IXmlDocument.h"
#include "host/Services.h"
#include "host/XTgToolbar.h"
#include "model/CMeasurement.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/defib/common/CDischargeConfig.h"
#include "testtypes/frame/CResultFrame.h"

namespace vandrel::e2e {
namespace {

using Strings = std::vector<std::string>;

struct DischargeType {
    const char* Name;
    const char* ProgId;
    int32_t TestID;
};

void PrintTo(const DischargeType& type, std::ostream* os) { *os << type.Name; }

class DischargePresetRun : public TimedRunFixture, public ::testing::WithParamInterface<DischargeType> {
protected:
    void SetUp() override {
        TimedRunFixture::SetUp();
        // One report that each of the three reads: a synchronised shock with its charge time.
        analyzer_sim::DischargeReport report;
        report.SyncTime = 40;
        report.ChargeTime = 5.3;
        Sim().SetReport(report);
    }
    // The element's report with its limits, as the rows of its tables.
    std::vector<Strings> Printed(const std::shared_ptr<tessig::ITestElement>& element) {
        auto report = std::make_shared<tessig::CReport>();
        report->SetMetric(7, 11000);
        report->SetMetric(10, 9000);
        report->SetOptions(tessig::IReport::roLimits);
        element->PrintReport(report, mSetup);
        std::vector<Strings> rows;
        for (const auto& table : report->Tables())
            for (const auto& row : table.Rows) rows.push_back(row);
        return rows;
    }
    // An element of the type configured for an external 100-ohm load, performed on the
    // smaller model (which uses its internal load instead; the operator is told).
    std::shared_ptr<tessig::ITestElement> PerformedOnTheSmallerModel(const DischargeType& type) {
        auto element = NewElementOf(type.ProgId, type.TestID);
        auto config = Config(element);
        config->SetUseExternalLoad(true);
        config->SetExternalLoad(100);
        Sim().SetModel(analyzer_sim::AnalyzerModel::K30D);
        mBoxes->Answer(ui::vbOK);
        StartThen(element, tessig::XTgToolbar::tbNext);
        element->Perform(mSetup);
        EXPECT_TRUE(element->Result() && element->Result()->Status() != 0) << CommandLogText();
        EXPECT_EQ(Sim().Setting("DEFLOAD"), "050");
        return element;
    }
    static std::shared_ptr<CDischargeConfig> Config(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CDischargeConfig>(element->Configuration());
    }
    // The configuration's load row, its cells trimmed and joined by "|".
    static std::string LoadRow(const std::vector<Strings>& rows) {
        for (const auto& row : rows) {
            if (row.size() < 2 || row[0].find(" Load") == std::string::npos) continue;
            std::string label = row[0].substr(row[0].find_first_not_of(' '));
            return label + "|" + row[1];
        }
        return "<no load row>";
    }
    static float EnergyPreset(const std::shared_ptr<tessig::ITestElement>& element) {
        auto result = std::dynamic_pointer_cast<CResultFrame>(element->Result());
        return result->Measurements().Find("ENGY")->PresetValue().ToSingle();
    }
};

// Fault: an energy or sync-time run at 150 J, saved and loaded again, printed the preset of a
// fresh configuration (100 J) and the limits computed from it.
TEST_P(DischargePresetRun, ASavedAndLoadedResultPrintsTheSamePresetAndLimits) {
    const auto& type = GetParam();
    auto element = NewElementOf(type.ProgId, type.TestID);
    std::dynamic_pointer_cast<CDischargeConfig>(element->Configuration())->SetPresetEnergy(150);
    SelectStandard(element, "PAVE", 3000, 1000);  // the standard's energy limit follows the preset
    StartThen(element, tessig::XTgToolbar::tbNext);
    element->Perform(mSetup);
    ASSERT_TRUE(element->Result());
    ASSERT_NE(element->Result()->Status(), 0) << CommandLogText();

    auto performed = Printed(element);
    auto loaded = LoadedFresh(type.ProgId, type.TestID, SavedXml(element));
    EXPECT_FLOAT_EQ(EnergyPreset(loaded), 150.0f);
    EXPECT_EQ(Printed(loaded), performed);
    bool energyRowAt150 = false;
    for (const auto& row : performed)
        for (const auto& cell : row) energyRowAt150 = energyRowAt150 || cell.find("150.0") != std::string::npos;
    EXPECT_TRUE(energyRowAt150);
}

// Fault: on the smaller model, configured for an external 100-ohm load, the run discharged into
// the internal load but printed and saved "External Load 100 Ohms". The record names the internal
// load, at the bench and loaded again; the configuration keeps the operator's load for a later
// run on the larger model.
TEST_P(DischargePresetRun, ARunOnTheSmallerModelPrintsTheInternalLoadItUsed) {
    const auto& type = GetParam();
    auto element = PerformedOnTheSmallerModel(type);
    auto config = Config(element);

    auto performed = Printed(element);
    EXPECT_EQ(LoadRow(performed), "Internal Load|50 Ohms");
    std::string saved = SavedXml(element);
    EXPECT_NE(saved.find("<LoadCheckValue>0</LoadCheckValue>"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("<ExternalLoad>"), std::string::npos) << saved;
    auto loaded = LoadedFresh(type.ProgId, type.TestID, saved);
    EXPECT_EQ(Printed(loaded), performed);
    // Saving and printing left the operator's load in place.
    EXPECT_TRUE(config->UseExternalLoad());
    EXPECT_EQ(config->ExternalLoad(), 100);

    // The next run, on the larger model, discharges into the external load and says so.
    Sim().SetModel(analyzer_sim::AnalyzerModel::K40DP);
    StartThen(element, tessig::XTgToolbar::tbNext);
    element->Perform(mSetup);
    EXPECT_EQ(Sim().Setting("DEFLOAD"), "100");
    EXPECT_EQ(LoadRow(Printed(element)), "External Load|100 Ohms");
    std::string onTheLarger = SavedXml(element);
    EXPECT_NE(onTheLarger.find("<ExternalLoad>100</ExternalLoad>"), std::string::npos);

    // An element of a run on the smaller model that loads a stored run on the larger one
    // records that run's external load.
    auto smaller = PerformedOnTheSmallerModel(type);
    ASSERT_EQ(LoadRow(Printed(smaller)), "Internal Load|50 Ohms");
    auto document = tessig::CreateXmlDocument();
    document->LoadXml(onTheLarger);
    smaller->Load(document->DocumentElement(), nullptr);
    EXPECT_EQ(LoadRow(Printed(smaller)), "External Load|100 Ohms");
}

// The operator who sets another load after the run on the smaller model has the configuration
// saved as set: the record of the run gives way to the operator's edit.
TEST_P(DischargePresetRun, ALoadSetAfterTheRunOnTheSmallerModelIsSavedAsSet) {
    auto element = PerformedOnTheSmallerModel(GetParam());
    Config(element)->SetExternalLoad(200);
    EXPECT_NE(SavedXml(element).find("<ExternalLoad>200</ExternalLoad>"), std::string::npos);
    EXPECT_EQ(LoadRow(Printed(element)), "External Load|200 Ohms");
}

INSTANTIATE_TEST_SUITE_P(OneDischarge, DischargePresetRun,
                         ::testing::Values(DischargeType{"Energy", "TessigVandrelK40Test.CTestEnergy", 100},
                                           DischargeType{"ChargeTime", "TessigVandrelK40Test.CTestCharge", 200},
                                           DischargeType{"SyncTime", "TessigVandrelK40Test.CTestSync", 300}),
                         [](const ::testing::TestParamInfo<DischargeType>& info) { return info.param.Name; });

}  // namespace
}  // namespace vandrel::e2e
