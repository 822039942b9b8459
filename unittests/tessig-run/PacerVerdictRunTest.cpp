// The command-line host performing the pacemaker tests that the operator judges, with scripted
// verdicts. The simulations are ended with Stop, so no run waits out its steps.
#include <sstream>

#include "TessigRunFixture.h"

namespace {

using namespace tessig_run_test;

class PacerVerdictTessigRun : public TessigRun {
protected:
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // The operator at the keys: Start, Stop once the analyzer has taken the simulation's rate
    // (a Stop while the pacemaker is still being set up ends the run without a verdict to
    // give), the verdict, Next.
    Outcome JudgeBetweenKeys(const std::string& arguments, const std::string& verdictKey) {
        Child child = Start(arguments + " --interactive", "TESSIG_TRACE=1", true);
        EXPECT_TRUE(Keys(child, "s"));
        EXPECT_TRUE(WaitForOutput(child, Accepted("NSR="), true)) << ReadFile(dir / "err.txt");
        return StopAndGoOn(child, verdictKey);
    }
    // The text report's result table holds a row with the name and, after it, the value.
    static bool ReportHasRow(const std::string& report, const std::string& name, const std::string& value) {
        size_t table = report.find("Result:");
        if (table == std::string::npos) return false;
        std::istringstream lines(report.substr(table));
        for (std::string line; std::getline(lines, line);) {
            size_t at = line.find(name);
            if (at != std::string::npos && line.find(value, at + name.size()) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(PacerVerdictTessigRun, AsynchronousTestPassedByTheOperator) {
    Outcome run = JudgeBetweenKeys("perform --test 1400 --simulator --out async.xml --report async.txt", "P");
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << run.Out;
    std::string document = ReadFile(dir / "async.xml");
    EXPECT_NE(document.find("Key=\"PDA\""), std::string::npos) << document;
    EXPECT_NE(document.find("<StartRate>60</StartRate>"), std::string::npos);
    EXPECT_TRUE(ReportHasRow(ReadFile(dir / "async.txt"), "Async Mode Operative", "Pass")) << ReadFile(dir / "async.txt");
    // The stored element prints the same row.
    Outcome loaded = Run("load async.xml --report loaded.txt");
    ASSERT_EQ(loaded.Exit, 0) << loaded.Out << loaded.Err;
    EXPECT_TRUE(ReportHasRow(ReadFile(dir / "loaded.txt"), "Async Mode Operative", "Pass")) << ReadFile(dir / "loaded.txt");
}

TEST_F(PacerVerdictTessigRun, DemandTestFailedByTheOperator) {
    Outcome run = JudgeBetweenKeys("perform --test 1300 --simulator --report demand.txt", "F");
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
    EXPECT_TRUE(ReportHasRow(ReadFile(dir / "demand.txt"), "Demand Mode Operative", "Fail")) << ReadFile(dir / "demand.txt");
}

TEST_F(PacerVerdictTessigRun, InteractiveTestOfAStoredConfiguration) {
    Write("config.xml",
          "<PlugInData PlugIn=\"VandrelK40\"><ArrType>Asystole</ArrType><Duration>1</Duration></PlugInData>");
    Write("pass.txt", "press start\nwait-result\nverdict pass\npress next\n");
    Outcome run = Run("perform --test 800 --simulator --config config.xml --operator pass.txt --out int.xml "
                      "--report int.txt");
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_NE(ReadFile(dir / "int.xml").find("Key=\"PAIN\""), std::string::npos);
    // The verdict's row is named after the response wave.
    EXPECT_TRUE(ReportHasRow(ReadFile(dir / "int.txt"), "Asystole", "Pass")) << ReadFile(dir / "int.txt");
}

TEST_F(PacerVerdictTessigRun, SmallerModelEndsThePacemakerTestUnjudged) {
    Write("pass.txt", "press start\nwait-result\nverdict pass\npress next\n");
    // The script's verdict is never taken: it ends naming its line.
    Outcome run = Run("perform --test 1400 --simulator --sim-model K30D --operator pass.txt --patience 0.5");
    EXPECT_EQ(run.Exit, 5) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("script line 3: the view took no verdict"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out.find("status: passed"), std::string::npos) << run.Out;
}

// The demand-mode rates were simulated, then the analyzer leaves the closing identity questions
// unanswered: the operator's verdict stands, and the run completes without an analyzer record.
TEST_F(PacerVerdictTessigRun, DemandVerdictStandsWhenTheIdentityReadIsUnanswered) {
    Write("config.xml", "<PlugInData PlugIn=\"VandrelK40\"><StartRate>60</StartRate><EndRate>60</EndRate>"
                        "<DurStep>1</DurStep></PlugInData>");
    Write("pass.txt", "press start\nwait-result\nverdict pass\npress next\n");
    Outcome run = Run("perform --test 1300 --simulator --sim-option silent=EXIT --config config.xml "
                      "--operator pass.txt --out demand.xml");
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_EQ(run.Out.find("communication error"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << run.Out;
    EXPECT_NE(ReadFile(dir / "demand.xml").find("Key=\"PDM\""), std::string::npos) << ReadFile(dir / "demand.xml");
}

}  // namespace
