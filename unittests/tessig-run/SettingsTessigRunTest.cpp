// The command-line host with stored settings that hold no number, a ramp that must end and the
// registry's time-outs: what is refused is refused before the analyzer is asked anything, naming
// the setting, and what the registry holds never turns a completed run into a failure.
#include "TessigRunFixture.h"

namespace {

using namespace tessig_run_test;

class SettingsTessigRun : public TessigRun {
protected:
    // Writes the text as a file of that name in the test's own folder, replacing any earlier one.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Nests the given Value elements five keys deep, under the machine key, in registry.xml, which
    // the tests below read back after the run.
    void WriteRegistry(const std::string& values) {
        Write("registry.xml",
              "<Registry><Key Name=\"HKEY_LOCAL_MACHINE\"><Key Name=\"Software\"><Key Name=\"Marrick\"><Key "
              "Name=\"tessig\"><Key Name=\"VandrelK40\">" +
                  values + "</Key></Key></Key></Key></Key></Registry>");
    }
    // A demand-mode configuration with the ramp's children given.
    void WriteDemand(const std::string& ramp) {
        // The ramp runs from a start rate of 60 to an end rate of 70; the caller's children follow
        // these two, so a test can vary only the step and the move.
        Write("demand.xml", "<PlugInData PlugIn=\"VandrelK40\"><StartRate>60</StartRate><EndRate>70</EndRate>" + ramp +
                                "</PlugInData>");
    }
    // The run was refused before the analyzer got a rate, naming the setting and its value.
    static void ExpectRefusedNaming(const Outcome& run, const std::string& child, const std::string& value) {
        // Exit 5 is the refusal; the message must quote both the setting's name and the value it
        // held, for example "DurStep" holds "abc".
        EXPECT_EQ(run.Exit, 5) << run.Out << run.Err;
        EXPECT_NE(run.Err.find("\"" + child + "\" holds \"" + value + "\""), std::string::npos) << run.Err;
        // Out and Err are searched together because the trace may land on either; no NSR= or
        // PALOAD= command in them means no rate or load reached the analyzer.
        EXPECT_EQ((run.Out + run.Err).find("NSR="), std::string::npos) << run.Out;
        EXPECT_EQ((run.Out + run.Err).find("PALOAD="), std::string::npos) << run.Out;
    }
};

TEST_F(SettingsTessigRun, ADemandStepOfNoTimeOrNoNumberIsRefusedBeforeAnyRate) {
    // "0" is a step that takes no time and "abc" is no number; each is refused the same way, under
    // its own trace.
    for (const char* step : {"0", "abc"}) {
        SCOPED_TRACE(step);
        WriteDemand(std::string("<DurStep>") + step + "</DurStep>");
        Outcome run = Run("perform --test 1300 --simulator --config demand.xml", "TESSIG_TRACE=1", 60s);
        ExpectRefusedNaming(run, "DurStep", step);
    }
}

TEST_F(SettingsTessigRun, ADemandMovePastTheEndRateSendsItsFirstRateAndTakesTheVerdict) {
    // One move of 1000 from the start rate of 60 would ask for 1060, past the end rate of 70. The
    // test expects NSR=060 to be sent, NSR=1060 never to be sent, and the scripted pass verdict to
    // be taken.
    WriteDemand("<DurStep>1</DurStep><AutoIncDec>1000</AutoIncDec>");
    Write("pass.txt", "press start\nwait-result\nverdict pass\npress next\n");
    Outcome run = Run("perform --test 1300 --simulator --config demand.xml --operator pass.txt", "TESSIG_TRACE=1", 60s);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    std::string trace = run.Out + run.Err;
    EXPECT_NE(trace.find("NSR=060"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("NSR=1060"), std::string::npos) << trace;
}

TEST_F(SettingsTessigRun, APacerLoadWithoutANumberIsRefused) {
    // The same unreadable load must be refused by both test types. The stop script only matters if
    // a run wrongly starts.
    for (const char* test : {"900", "1400"}) {
        SCOPED_TRACE(test);
        Write("load.xml", "<PlugInData PlugIn=\"VandrelK40\"><Load>abc</Load></PlugInData>");
        Write("stop.txt", "press start\nsleep 300\npress stop\nwait-result\npress next\n");
        Outcome run = Run(std::string("perform --test ") + test + " --simulator --config load.xml --operator stop.txt",
                          "TESSIG_TRACE=1", 60s);
        ExpectRefusedNaming(run, "Load", "abc");
    }
}

TEST_F(SettingsTessigRun, ACommTimeOutWithoutANumberBecomesTheDefaultAndThePassingRunExitsZero) {
    // A String value holding no number must not fail the run; the host writes the default of 600
    // over it, so "abc" is gone afterwards.
    WriteRegistry("<Value Name=\"CommTimeOut\" Type=\"String\">abc</Value>");
    Write("config.xml", kEnergyLimit);
    Outcome run = Run("perform --test 100 --simulator --config config.xml", "", 60s);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    std::string registry = ReadFile(dir / "registry.xml");
    EXPECT_NE(registry.find(">600<"), std::string::npos) << registry;
    EXPECT_EQ(registry.find("abc"), std::string::npos) << registry;
}

TEST_F(SettingsTessigRun, ATimeOutOutsideItsRangeIsWrittenOverWithOneWarningLine) {
    // Both values are out of range, -5 below and 99999 above; they are expected to be rewritten as
    // 600 and 120.
    WriteRegistry("<Value Name=\"CommTimeOut\" Type=\"Long\">-5</Value>"
                  "<Value Name=\"PacerRefractoryTimeout\" Type=\"Long\">99999</Value>");
    Write("config.xml", kEnergyLimit);
    Outcome run = Run("perform --test 100 --simulator --config config.xml", "", 60s);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    for (const char* name : {"\"CommTimeOut\"", "\"PacerRefractoryTimeout\""}) {
        size_t first = run.Err.find(name);
        EXPECT_NE(first, std::string::npos) << run.Err;
        // Searching again from just past the first hit finds no second one, so each setting is
        // warned about on exactly one line.
        EXPECT_EQ(run.Err.find(name, first + 1), std::string::npos) << "one line each\n" << run.Err;
    }
    std::string registry = ReadFile(dir / "registry.xml");
    EXPECT_NE(registry.find(">600<"), std::string::npos) << registry;
    EXPECT_NE(registry.find(">120<"), std::string::npos) << registry;
}

}  // namespace
