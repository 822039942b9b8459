// What tessig-run does with stored settings that do not load: every error reported while
// loading is shown, a configuration that reported one is not performed, and a file nested
// deeper than any stack is searched without recursion.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TessigRunFixture.h"
#include "support/TestTypeIds.h"

namespace tessig_run_test {
namespace {

using LoadErrors = TessigRun;

// The energy limits fail a run of the simulator's 150.2 J: 50 to 100 J.
std::string Configuration(const std::string& settings, const std::string& otherLimit,
                          const std::string& guideFlags = "0") {
    return "<Configuration><PlugInData PlugIn=\"VandrelK40\"><PresetEnergy>100</PresetEnergy>" + settings +
           "<LoadCheckValue>0</LoadCheckValue><AutoAdvance>0</AutoAdvance><TestGuideSettings Flags=\"" + guideFlags +
           "\"/></PlugInData><ExpectedResult><Standard AlphaName=\"VK40\" CompleteName=\"Bench limits\" Flags=\"1\">"
           "<Limit Key=\"ENGY\" Unit=\"J\"><High Enabled=\"1\" Value=\"100\"/><Low Enabled=\"1\" Value=\"50\"/></Limit>"
           "<Limit Key=\"PAVE\" Unit=\"V\"><High Enabled=\"0\" Value=\"" + otherLimit +
           "\"/><Low Enabled=\"0\" Value=\"0\"/></Limit></Standard></ExpectedResult></Configuration>";
}

constexpr const char* kOff = "<ECGType>Off</ECGType>";

// The same failing limits with every value readable: the run fails, as it must.
TEST_F(LoadErrors, AReadableConfigurationWithFailingLimitsFails) {
    std::ofstream(dir / "config.xml") << Configuration(kOff, "2000");
    Outcome run = Run("perform --test 100 --simulator --sim-option wave-trailer=* --config config.xml", "", 60s);
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
}

struct BadValue {
    const char* name;
    std::string config;
    const char* named;  // what the message names
};

void PrintTo(const BadValue& c, std::ostream* os) { *os << c.name; }

class UnreadableValue : public LoadErrors, public testing::WithParamInterface<BadValue> {};

// One unreadable value used to let the element go on with default (disabled) limits, so the
// failing run above passed. Now the run is refused before the analyzer is asked anything.
TEST_P(UnreadableValue, IsShownAndTheTestIsNotPerformed) {
    std::ofstream(dir / "config.xml") << GetParam().config;
    Outcome run = Run("perform --test 100 --simulator --sim-option wave-trailer=* --config config.xml", "", 60s);
    EXPECT_EQ(run.Exit, 5) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("tessig-run: error reported by"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find(GetParam().named), std::string::npos) << run.Err;
    // The last line is the one-line verdict of tessig-run, naming the file.
    std::string last = run.Err.substr(run.Err.rfind('\n', run.Err.size() - 2) + 1);
    EXPECT_EQ(last.rfind("tessig-run: config.xml: ", 0), 0u) << run.Err;
    EXPECT_NE(last.find("the test is not performed"), std::string::npos) << last;
    EXPECT_EQ(run.Out.find("status:"), std::string::npos) << run.Out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableValue,
    testing::Values(
        BadValue{"LimitWithADecimalComma", Configuration(kOff, "2,000"),
                 "the limit \"PAVE\" of the standard \"VK40\": \"High\" has Value=\"2,000\", which is not a number"},
        BadValue{"OverflowingRate",
                 Configuration("<ECGType>Normal Sinus</ECGType><PSWaveform>Off</PSWaveform><Rate>1e12</Rate>", "2000"),
                 "\"Rate\""},
        BadValue{"OverflowingPolyVTachType",
                 Configuration("<ECGType>Poly VTach</ECGType><PSWaveform>Off</PSWaveform><PVType>99999999999</PVType>",
                               "2000"),
                 "\"PVType\""},
        BadValue{"GuideFlagsBeyondAnyNumber", Configuration(kOff, "2000", "1e400"),
                 "\"TestGuideSettings\" has Flags=\"1e400\", which is not a whole number"}),
    [](const testing::TestParamInfo<BadValue>& info) { return std::string(info.param.name); });

// A stored document whose element reports an error while loading: the error and the message log
// are shown, the report holds what could be read, and the exit code says the document is bad.
TEST_F(LoadErrors, LoadShowsTheErrorsItsElementsReported) {
    std::ofstream(dir / "doc.xml")
        << "<TessigDocument><TestElement PlugIn=\"VandrelK40\" TestID=\"100\" ID=\"100\">"
           "<PlugInData PlugIn=\"VandrelK40\"><PresetEnergy>100</PresetEnergy><ECGType>Off</ECGType>"
           "<TestGuideSettings Flags=\"x\"/></PlugInData></TestElement></TessigDocument>";
    Outcome run = Run("load doc.xml --report doc.txt", "", 60s);
    EXPECT_EQ(run.Exit, 5) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("Flags=\"x\""), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("error(s) were reported while loading"), std::string::npos) << run.Err;
    EXPECT_NE(ReadFile(dir / "doc.txt").find("Energy Test (test type 100)"), std::string::npos);
}

// A stored value that the load refused is not printed as the setting: the report shows what
// the element kept (the value it would run with), whether one setting refused its own text or
// the ramp refused a step length over all its rates.
TEST_F(LoadErrors, TheReportOfALoadPrintsNoRefusedValueAsTheSetting) {
    struct Case {
        int TestId;
        const char* Settings;
        const char* Refused;  // as the message quotes it
        const char* Row;      // the report's row of the setting
    };
    const Case cases[] = {
        {1400, "<Load>abc</Load>", "\"Load\" holds \"abc\"", "Load                              50 Ohms"},
        {1300, "<DurStep>7000</DurStep>", "\"DurStep\" holds \"7000\"", "Duration per step                 7 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.TestId);
        const std::string id = std::to_string(c.TestId);
        std::ofstream(dir / "doc.xml") << "<TessigDocument><TestElement PlugIn=\"VandrelK40\" TestID=\"" + id +
                                              "\" ID=\"" + id + "\"><PlugInData PlugIn=\"VandrelK40\">" + c.Settings +
                                              "</PlugInData></TestElement></TessigDocument>";
        Outcome run = Run("load doc.xml --report doc.txt", "", 60s);
        EXPECT_EQ(run.Exit, 5) << run.Out << run.Err;
        EXPECT_NE(run.Err.find(c.Refused), std::string::npos) << run.Err;
        std::string report = ReadFile(dir / "doc.txt");
        EXPECT_NE(report.find(c.Row), std::string::npos) << report;
        EXPECT_EQ(report.find("abc Ohms"), std::string::npos) << report;
        EXPECT_EQ(report.find("7000 s"), std::string::npos) << report;
    }
}

// Each element's stored part is let go once it is loaded: a load that fails part-way still
// shows what the earlier elements reported, names the element it stopped at, writes nothing,
// and leaves the document as it was.
TEST_F(LoadErrors, ALoadThatFailsPartWayReportsAsItGoesAndLeavesTheDocumentAsItWas) {
    const std::string element =
        "<TestElement PlugIn=\"VandrelK40\" TestID=\"100\" ID=\"100\"><PlugInData PlugIn=\"VandrelK40\">"
        "<PresetEnergy>100</PresetEnergy><ECGType>Off</ECGType><TestGuideSettings Flags=\"FLAGS\"/></PlugInData>"
        "</TestElement>";
    auto with = [&](const std::string& flags) { return std::regex_replace(element, std::regex("FLAGS"), flags); };
    const std::string unknown = std::to_string(vandrel::test::UnknownTestId());
    const std::string document = "<TessigDocument>" + with("0") + with("x") + "<TestElement PlugIn=\"VandrelK40\" TestID=\"" +
                                 unknown + "\" ID=\"" + unknown + "\"/>" + with("0") + "</TessigDocument>";
    std::ofstream(dir / "doc.xml") << document;
    Outcome run = Run("load doc.xml --report doc.txt", "", 60s);
    EXPECT_EQ(run.Exit, 4) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("Flags=\"x\""), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("test type " + unknown + ", which the catalogue lacks"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(dir / "doc.txt"));
    EXPECT_EQ(ReadFile(dir / "doc.xml"), document);
}

// 70,000 levels around the configuration: found without a recursion that would overflow the
// stack, and the run goes on with it (here to its end; the configuration is saved with it).
TEST_F(LoadErrors, ADeeplyNestedConfigurationIsSearchedWithoutRecursion) {
    const int levels = 70000;
    {
        std::ofstream out(dir / "deep.xml");
        for (int i = 0; i < levels; ++i) out << "<n>";
        out << "<PlugInData PlugIn=\"VandrelK40\"><PresetEnergy>150</PresetEnergy><ECGType>Off</ECGType></PlugInData>";
        for (int i = 0; i < levels; ++i) out << "</n>";
    }
    Outcome run = Run("perform --test 100 --simulator --sim-option wave-trailer=* --config deep.xml --out deep-out.xml",
                      "", 60s);
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("navigation: 0"), std::string::npos) << run.Out;
    EXPECT_NE(ReadFile(dir / "deep-out.xml").find("<PresetEnergy>150</PresetEnergy>"), std::string::npos);
}

// The commands a run sent to the analyzer, as TESSIG_TRACE=1 shows them ("<line> > IDENT\r").
std::vector<std::string> SentCommands(const std::string& trace) {
    std::vector<std::string> sent;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        size_t arrow = line.find(" > ");
        if (arrow != std::string::npos && line.find(' ') == arrow) sent.push_back(line.substr(arrow + 3));
    }
    return sent;
}

// A saved document is the easiest configuration, which makes one of another test type an easy
// mistake: its settings are not this test's, and its limit rows (ENGY, PAVE, ...) would become
// this test's expected results. It is refused, naming both types, before the analyzer is asked
// anything; the same document configures its own test type.
TEST_F(LoadErrors, ASavedDocumentOfAnotherTestTypeIsRefusedBeforeTheAnalyzerIsAsked) {
    Outcome saved = Run("perform --test 100 --simulator --sim-option wave-trailer=* --out saved-energy.xml",
                        "TESSIG_TRACE=1", 60s);
    ASSERT_EQ(saved.Exit, 0) << saved.Out << saved.Err;
    ASSERT_FALSE(SentCommands(saved.Err).empty()) << saved.Err;  // the trace shows what is sent

    std::ofstream(dir / "stop.txt") << "press start\nsleep 500\npress stop\nwait-result\npress next\n";
    Outcome run = Run("perform --test 900 --simulator --config saved-energy.xml --operator stop.txt", "TESSIG_TRACE=1",
                      60s);
    EXPECT_EQ(run.Exit, 5) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("tessig-run: saved-energy.xml holds the configuration of test type 100, not of test "
                           "type 900; the test is not performed"),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(SentCommands(run.Err), std::vector<std::string>{}) << run.Err;
    EXPECT_EQ(run.Out.find("status:"), std::string::npos) << run.Out;

    Outcome again = Run("perform --test 100 --simulator --sim-option wave-trailer=* --config saved-energy.xml", "", 60s);
    EXPECT_EQ(again.Exit, 0) << again.Out << again.Err;
}

}  // namespace
}  // namespace tessig_run_test
