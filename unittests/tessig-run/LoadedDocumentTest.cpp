// A document loaded again prints what its run printed at the bench: the preset the run was set
// to, the limits computed from it and the values as they were shown; and a run whose analyzer
// would not say who it is names no analyzer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TessigRunFixture.h"

namespace tessig_run_test {
namespace {

// The energy limit of the run: 10 % about the preset, so that it follows the preset the run was
// set to (150 J: 165 to 135).
constexpr const char* kFormulaLimit =
    "<ExpectedResult><Standard AlphaName=\"VK40\" CompleteName=\"Bench limits\" Flags=\"1\">"
    "<Limit Key=\"ENGY\" Unit=\"J\"><High Enabled=\"1\" Value=\"10\" Formula=\"X+(X*Y%)\"/>"
    "<Low Enabled=\"1\" Value=\"10\" Formula=\"X-(X*Y%)\"/></Limit></Standard></ExpectedResult>";

class LoadedDocument : public TessigRun {
protected:
    // Performs the test with the configuration into doc.xml and the bench's report bench.txt.
    void Perform(const std::string& test, const std::string& settings, const std::string& options) {
        std::ofstream(dir / "config.xml") << "<Configuration><PlugInData PlugIn=\"VandrelK40\">" << settings
                                          << "<LoadCheckValue>0</LoadCheckValue><TestGuideSettings Flags=\"0\"/>"
                                             "</PlugInData>"
                                          << kFormulaLimit << "</Configuration>";
        Outcome run = Run("perform --test " + test + " --simulator --config config.xml " + options +
                              " --out doc.xml --report bench.txt",
                          "", 60s);
        ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    }
    // Loads doc.xml into loaded.txt.
    void Load() {
        Outcome load = Run("load doc.xml --report loaded.txt", "", 60s);
        ASSERT_EQ(load.Exit, 0) << load.Out << load.Err;
    }
    // A report below its heading lines (the command line and the date differ).
    static std::string Body(const std::string& report) {
        size_t summary = report.find("\nSummary:");
        return summary == std::string::npos ? report : report.substr(summary);
    }
    void ExpectTheSameReports() {
        std::string bench = ReadFile(dir / "bench.txt"), loaded = ReadFile(dir / "loaded.txt");
        ASSERT_NE(bench.find("\nSummary:"), std::string::npos) << bench;
        EXPECT_EQ(Body(loaded), Body(bench));
    }
};

// Fault: loaded again, a 150 J run with a 10 % limit printed the preset 100 and the limits
// 110 and 90 (the fresh configuration's) beside its 150.2 J.
TEST_F(LoadedDocument, APulseRepetitionDocumentPrintsThePresetAndLimitsOfItsRun) {
    Perform("1600", "<PresetEnergy>150</PresetEnergy><PulseCount>2</PulseCount><Minutes>1</Minutes>",
            "--sim-option discharge-schedule=50,50");
    std::string bench = ReadFile(dir / "bench.txt");
    EXPECT_NE(bench.find("Discharge Energy1  150.0         150.2     J         165        135"), std::string::npos)
        << bench;
    Load();
    ExpectTheSameReports();
}

// Fault: a document whose result has no preset child of its own (every document stored before
// the child was kept) printed the type's default preset, 300.0, and the limits 330 and 270.
TEST_F(LoadedDocument, AChargeTimeDocumentWithoutTheResultsPresetPrintsThePresetAndLimitsOfItsRun) {
    Perform("200", "<PresetEnergy>150</PresetEnergy><ECGType>Off</ECGType><AutoAdvance>0</AutoAdvance>",
            "--sim-option charge-time=5.3");
    std::string document = ReadFile(dir / "doc.xml");
    size_t result = document.find("<ResultItem");
    size_t preset = document.find("<PresetEnergy>150</PresetEnergy>", result);
    ASSERT_NE(preset, std::string::npos) << document;
    document.erase(preset, std::string("<PresetEnergy>150</PresetEnergy>").size());
    std::ofstream(dir / "doc.xml") << document;
    EXPECT_NE(ReadFile(dir / "bench.txt").find("150.0         150.2     J         165        135"),
              std::string::npos)
        << ReadFile(dir / "bench.txt");
    Load();
    ExpectTheSameReports();
}

// Fault: the bench printed "7.9 s", the loaded document "7.86 s".
TEST_F(LoadedDocument, ABatteryCapacityDocumentPrintsTheChargeTimesOfTheBench) {
    Perform("1500", "<PresetEnergy>200</PresetEnergy><DiscPerMin>2</DiscPerMin><TotalDisc>2</TotalDisc>",
            "--sim-option charge-time=7.86 --sim-option discharge-schedule=50,50");
    std::string bench = ReadFile(dir / "bench.txt");
    EXPECT_NE(bench.find("Charge Time1"), std::string::npos) << bench;
    EXPECT_NE(bench.find("Charge Time1         7.9     s"), std::string::npos) << bench;
    Load();
    ExpectTheSameReports();
    EXPECT_EQ(ReadFile(dir / "loaded.txt").find("7.86"), std::string::npos);
}

// Fault: a K30D run configured for an external 100-ohm load discharged into the internal 50-ohm
// load, as the operator was told, but its report and its document loaded again said "External
// Load 100 Ohms". The record (the report, and the configuration saved with the performed
// element) names the load the discharges went into; the same configuration on the larger model
// discharges into the external load.
TEST_F(LoadedDocument, ARunOnTheSmallerModelPrintsTheInternalLoadItUsed) {
    struct Case {
        const char* Test;
        const char* Options;
    } cases[] = {{"100", "--sim-option wave-trailer=*"}, {"300", "--sim-option sync-time=40"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Test);
        std::ofstream(dir / "config.xml") << "<PlugInData PlugIn=\"VandrelK40\"><PresetEnergy>150</PresetEnergy>"
                                             "<ECGType>Off</ECGType><LoadCheckValue>1</LoadCheckValue>"
                                             "<ExternalLoad>100</ExternalLoad><AutoAdvance>0</AutoAdvance></PlugInData>";
        const std::string perform = std::string("perform --test ") + c.Test + " --simulator --config config.xml " +
                                    c.Options + " --out doc.xml";
        Outcome run = Run(perform + " --sim-model K30D --report bench.txt", "", 60s);
        ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
        EXPECT_NE(run.Out.find("instead internal load of 50 Ohms is used"), std::string::npos) << run.Out;
        std::string bench = ReadFile(dir / "bench.txt");
        EXPECT_NE(bench.find("Internal Load  50 Ohms"), std::string::npos) << bench;
        EXPECT_EQ(bench.find("External Load"), std::string::npos) << bench;
        std::string document = ReadFile(dir / "doc.xml");
        EXPECT_NE(document.find("<LoadCheckValue>0</LoadCheckValue>"), std::string::npos) << document;
        EXPECT_EQ(document.find("<ExternalLoad>"), std::string::npos) << document;
        Load();
        ExpectTheSameReports();

        Outcome larger = Run(perform + " --report larger.txt", "", 60s);
        ASSERT_EQ(larger.Exit, 0) << larger.Out << larger.Err;
        EXPECT_NE(ReadFile(dir / "larger.txt").find("External Load  100 Ohms"), std::string::npos)
            << ReadFile(dir / "larger.txt");
        EXPECT_NE(ReadFile(dir / "doc.xml").find("<ExternalLoad>100</ExternalLoad>"), std::string::npos);
    }
}

// Fault: a result's stored preset of "abc" loaded without a word.
TEST_F(LoadedDocument, ARefusedStoredPresetIsALoadErrorOfTheElement) {
    Perform("300", "<PresetEnergy>150</PresetEnergy><ECGType>Off</ECGType><AutoAdvance>0</AutoAdvance>",
            "--sim-option sync-time=40");
    std::string document = ReadFile(dir / "doc.xml");
    size_t preset = document.find("<PresetEnergy>150</PresetEnergy>", document.find("<ResultItem"));
    ASSERT_NE(preset, std::string::npos) << document;
    document.replace(preset, std::string("<PresetEnergy>150</PresetEnergy>").size(), "<PresetEnergy>abc</PresetEnergy>");
    std::ofstream(dir / "doc.xml") << document;
    Outcome load = Run("load doc.xml --report loaded.txt", "", 60s);
    EXPECT_EQ(load.Exit, 5) << load.Out << load.Err;
    EXPECT_NE(load.Err.find("\"PresetEnergy\" holds \"abc\""), std::string::npos) << load.Err;
}

// Fault: after a run on the analyzer FIRSTSIM, a run whose "EXIT" was answered with an error
// code saved a document naming FIRSTSIM, the analyzer the registry remembered.
TEST_F(LoadedDocument, ARunWhoseAnalyzerRefusedItsIdentityNamesNoAnalyzer) {
    Outcome first = Run("perform --test 100 --simulator --sim-option serial=FIRSTSIM --out first.xml", "", 60s);
    ASSERT_EQ(first.Exit, 0) << first.Out << first.Err;
    ASSERT_NE(ReadFile(dir / "first.xml").find("SerialNo=\"FIRSTSIM\""), std::string::npos);

    Outcome refused = Run("perform --test 100 --simulator --sim-option error=EXIT:3 --out second.xml", "", 60s);
    EXPECT_EQ(refused.Exit, 0) << refused.Out << refused.Err;
    std::string second = ReadFile(dir / "second.xml");
    EXPECT_NE(second.find("<ResultItem"), std::string::npos) << second;
    EXPECT_EQ(second.find("FIRSTSIM"), std::string::npos) << second;
    EXPECT_EQ(second.find("<ResultItem MTI="), std::string::npos) << second;
    EXPECT_EQ(refused.Out.find("FIRSTSIM"), std::string::npos) << refused.Out;
}

}  // namespace
}  // namespace tessig_run_test
