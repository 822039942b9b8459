// The operator's steps always end: a step that cannot apply to the test type is a script error
// naming its line, every step that waits has a limit, and the keyboard's end aborts the guide.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "TessigRunFixture.h"

namespace tessig_run_test {
namespace {

using OperatorSteps = TessigRun;

struct ScriptCase {
    const char* name;
    const char* script;
    const char* message;  // the end of tessig-run's message
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class ScriptThatCannotBeDone : public OperatorSteps, public testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptThatCannotBeDone, IsAScriptErrorNamingItsLine) {
    std::ofstream(dir / "script.txt") << GetParam().script;
    std::ofstream(dir / "out.xml") << "untouched";
    Outcome run = Run("perform --test 100 --simulator --sim-option wave-trailer=* --operator script.txt --out out.xml",
                      "", 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, 5) << run.Out << run.Err;
    EXPECT_NE(run.Err.find(std::string("tessig-run: ") + GetParam().message), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFile(dir / "out.xml"), "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptThatCannotBeDone,
    testing::Values(
        ScriptCase{"VerdictOnAMeasuredTest", "press start\nverdict pass\n",
                   "script line 2: this test type takes no verdict from the operator"},
        ScriptCase{"TypingWhereNothingTakesText", "# a comment line\ntype all fine\npress start\n",
                   "script line 2: this test type has no text to type into"},
        ScriptCase{"WaitingForAResultOfNoRun", "wait-result\n",
                   "script line 1: wait-result, but no run is running or starting"},
        ScriptCase{"AStatusThatNeverComes", "wait-status Calibrating 0.3\n",
                   "script line 1: the status \"Calibrating\" did not appear within 0.3 s"},
        ScriptCase{"AWaitWithoutALimit", "wait-status Calibrating 0\n",
                   "script.txt:1: wait-status waits more than 0 and at most 86400 seconds"}),
    [](const testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

// The status the run shows while it measures is seen before the wait's limit; the run goes on.
TEST_F(OperatorSteps, AStatusThatComesEndsItsWait) {
    std::ofstream(dir / "script.txt") << "press start\nwait-status Test in progress 20\nwait-result\npress next\n";
    Outcome run = Run("perform --test 100 --simulator --sim-option wave-trailer=* --operator script.txt", "", 60s);
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
}

// Standard input at its end before anything was pressed: the guide is aborted and the program
// ends, the screen drawn as plain lines since the output is no terminal.
TEST_F(OperatorSteps, TheKeyboardsEndAbortsTheGuide) {
    Outcome run = Run("perform --test 100 --simulator --interactive", "", 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, 8) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("the keyboard's input ended: aborting the guide"), std::string::npos) << run.Err;
    EXPECT_NE(run.Out.find("navigation: 2"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("== "), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find("\x1b["), std::string::npos) << "no terminal controls when the output is a file";
}

// The keyboard's end while a run waits for the discharge: the run is stopped, then the guide
// aborted.
TEST_F(OperatorSteps, TheKeyboardsEndDuringARunStopsIt) {
    Child child = Start("perform --test 100 --simulator --sim-option discharge-polls=-1 "
                        "--interactive",
                        "", true);
    ASSERT_TRUE(Keys(child, "s"));
    ASSERT_TRUE(WaitForOutput(child, "Defibrillate Now")) << OutSoFar();
    close(child.In);
    child.In = -1;
    Outcome run = Wait(child, 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, 8) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("  no result"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("navigation: 2"), std::string::npos) << run.Out;
}

}  // namespace
}  // namespace tessig_run_test
