/*
 * Checks CConfigPacerInt: the command each index yields, the XML children Save writes and Load
 * reads, the rows PrintReport adds, and what Clone copies. SetUp builds a fresh config before
 * every test, so no setting carries over from one test to the next. Saved makes a new document,
 * stores it in mDocuments and saves into it. Stored wraps children in the PlugInData element that
 * Load is given, and ReportRows prints into a new report and returns its first table's rows.
 */
#include "testtypes/pacer/interactive/CConfigPacerInt.h"

#include <clocale>

#include "host/CReport.h"
#include "host/CTranslator.h"
#include "testtypes/TestTypeFixture.h"

namespace vandrel {
namespace {

class CConfigPacerIntTest : public testing::TestTypeFixture {
protected:
    void SetUp() override {
        TestTypeFixture::SetUp();
        config = std::make_shared<CConfigPacerInt>();
    }
    std::shared_ptr<CConfigPacerInt> config;

    std::shared_ptr<tessig::IXmlElement> Saved() {
        auto document = NewDocument();
        mDocuments.push_back(document);
        return config->Save(document);
    }
    std::shared_ptr<tessig::IXmlElement> Stored(const std::string& children) {
        return Parse("<PlugInData PlugIn=\"VandrelK40\">" + children + "</PlugInData>");
    }
    std::vector<std::vector<std::string>> ReportRows() {
        auto report = std::make_shared<tessig::CReport>();
        report->SetMetric(7, 11000);
        config->PrintReport(report);
        auto tables = report->Tables();
        // Returning an empty list when the report has no table lets a size check fail instead of
        // indexing tables[0] past the end.
        return tables.empty() ? std::vector<std::vector<std::string>>{} : tables[0].Rows;
    }
};

// With the defaults, only indices 3, 4 and 5 give a command, and 0 to 2, 6 and -1 give an empty
// string. The save lists six children in this order, with Rate among them because the wave is
// Demand.
TEST_F(CConfigPacerIntTest, DefaultCommandsAndStoredChildren) {
    EXPECT_EQ(config->GenerateCommand(5), "EPATHRESH=010");
    EXPECT_EQ(config->GenerateCommand(4), "ECGAMPL=1.00");
    EXPECT_EQ(config->GenerateCommand(3), "EPADEMAND=030");
    for (int32_t index : {0, 1, 2, 6, -1}) EXPECT_EQ(config->GenerateCommand(index), "") << index;
    auto element = Saved();
    EXPECT_EQ(ChildNames(element), (std::vector<std::string>{"ArrType", "Duration", "Amplitude", "Threshold", "Rate",
                                                              "TestGuideSettings"}));
    EXPECT_EQ(ChildText(element, "ArrType"), "Demand");
    EXPECT_EQ(ChildText(element, "Duration"), "7");
    EXPECT_EQ(ChildText(element, "Amplitude"), "1");
    EXPECT_EQ(ChildText(element, "Rate"), "30");
}

// An unknown name such as Demande also counts as not Demand: it gives no command, no Rate child,
// and four report rows instead of five.
TEST_F(CConfigPacerIntTest, OtherWavesHaveNoRate) {
    struct Case {
        const char* wave;
        const char* command;
    } cases[] = {{"Asystole", "EPAWAVE=ASY"}, {"Non-Capture", "EPAWAVE=NCP"}, {"Non-Function", "EPAWAVE=NFN"},
                 {"Demande", ""}};
    for (const auto& c : cases) {
        config->SetArrType(c.wave);
        EXPECT_EQ(config->GenerateCommand(3), c.command) << c.wave;
        EXPECT_EQ(ChildText(Saved(), "Rate"), "<missing>") << c.wave;
        EXPECT_EQ(ReportRows().size(), 4u) << c.wave;
    }
}

// Load reads Rate only while the wave in force is Demand, so under Asystole the stored 45 is
// dropped and 30 stays. Duration 7.5 loads as 8, and a Threshold of 0 is kept.
TEST_F(CConfigPacerIntTest, RateIsReadOnlyForDemandPacing) {
    config->Load(Stored("<ArrType>Asystole</ArrType><Rate>45</Rate>"), nullptr);
    EXPECT_EQ(config->Rate(), 30);
    config->Load(Stored("<ArrType>Demand</ArrType><Rate>45</Rate><Duration>7.5</Duration><Threshold>0</Threshold>"),
                 nullptr);
    EXPECT_EQ(config->Rate(), 45);
    EXPECT_EQ(config->Duration(), 8);
    EXPECT_EQ(config->Threshold(), 0);
    // A stored element without a wave reads the rate by the wave already held.
    config->Load(Stored("<Rate>90</Rate>"), nullptr);
    EXPECT_EQ(config->Rate(), 90);
}

// Under a German LC_NUMERIC the command keeps a point while the report row follows the locale, so
// 1.5 shows as 1,50 mV.
TEST_F(CConfigPacerIntTest, AmplitudeGoesOnTheWireWithAPointAndIntoTheReportInTheLocale) {
    config->SetAmplitude(1.5f);
    const char* locale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!locale) GTEST_SKIP() << "no German locale";
    EXPECT_EQ(config->GenerateCommand(4), "ECGAMPL=1.50");
    auto rows = ReportRows();
    // The locale is put back before ASSERT_EQ can end the test, so a failure never leaves the
    // German locale set for later tests.
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3][1], "1,50 mV");
}

// Labels carry six leading spaces; a duration of 0 prints as 0 s, and the threshold and rate
// defaults print as 10 mA and 30 BPM.
TEST_F(CConfigPacerIntTest, ReportRowsOfTheDefaults) {
    config->SetDuration(0);
    std::vector<std::vector<std::string>> rows = {
        {"      Response Waveform", "Demand"}, {"      Duration", "0 s"},  {"      Response Threshold", "10 mA"},
        {"      ECG Amplitude", "1.00 mV"},   {"      Rate", "30 BPM"},
    };
    EXPECT_EQ(ReportRows(), rows);
}

// Clone hands back the base type, so the cast is checked; the copy gets its own test-guide
// settings object rather than sharing the original's.
TEST_F(CConfigPacerIntTest, CloneCopiesEverySetting) {
    config->SetArrType("Non-Capture");
    config->SetDuration(0);
    config->SetThreshold(120);
    config->SetAmplitude(0.5f);
    auto copy = std::dynamic_pointer_cast<CConfigPacerInt>(config->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ArrType(), "Non-Capture");
    EXPECT_EQ(copy->Duration(), 0);
    EXPECT_EQ(copy->Threshold(), 120);
    EXPECT_EQ(copy->GenerateCommand(4), "ECGAMPL=0.50");
    EXPECT_NE(copy->TestGuideConfig(), config->TestGuideConfig());
}

}  // namespace
}  // namespace vandrel
