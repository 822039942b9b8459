// The command-line host performing the pacemaker tests that the operator judges, with scripted
// verdicts. The simulations are ended with Stop, so no run waits out its steps.
#include "TessigRunFixture.h"

namespace {

using namespace tessig_run_test;

class PacerVerdictTessigRun : public TessigRun {
protected:
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(PacerVerdictTessigRun, AsynchronousTestPassedByTheOperator) {
    Write("pass.txt", "press start\nsleep 300\npress stop\nwait-result\nverdict pass\npress next\n");
    Outcome run = Run("perform --test 1400 --simulator --operator pass.txt --out async.xml --report async.txt");
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << run.Out;
    std::string document = ReadFile(dir / "async.xml");
    EXPECT_NE(document.find("Key=\"PDA\""), std::string::npos) << document;
    EXPECT_NE(document.find("<StartRate>60</StartRate>"), std::string::npos);
    EXPECT_FALSE(ReadFile(dir / "async.txt").empty());
}

TEST_F(PacerVerdictTessigRun, DemandTestFailedByTheOperator) {
    Write("fail.txt", "press start\nsleep 300\npress stop\nwait-result\nverdict fail\npress next\n");
    Outcome run = Run("perform --test 1300 --simulator --operator fail.txt");
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
}

TEST_F(PacerVerdictTessigRun, InteractiveTestOfAStoredConfiguration) {
    Write("config.xml",
          "<PlugInData PlugIn=\"VandrelK40\"><ArrType>Asystole</ArrType><Duration>1</Duration></PlugInData>");
    Write("pass.txt", "press start\nwait-result\nverdict pass\npress next\n");
    Outcome run = Run("perform --test 800 --simulator --config config.xml --operator pass.txt --out int.xml");
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_NE(ReadFile(dir / "int.xml").find("Key=\"PAIN\""), std::string::npos);
}

TEST_F(PacerVerdictTessigRun, SmallerModelEndsThePacemakerTestUnjudged) {
    Write("pass.txt", "press start\nwait-result\nverdict pass\npress next\n");
    Outcome run = Run("perform --test 1400 --simulator --sim-model K30D --operator pass.txt");
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_EQ(run.Out.find("status: passed"), std::string::npos) << run.Out;
}

}  // namespace
