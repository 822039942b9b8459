// tessig-run as a technician uses it: the built-in operator refuses what it cannot do instead
// of hanging or inventing a verdict, a scripted verdict waits for the view to take it, a script
// that ends while the run goes on stops the run, exit codes tell a failed device from a run
// that completed nothing, and such a run keeps the last good files.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "TessigRunFixture.h"

namespace tessig_run_test {
namespace {

using Technician = TessigRun;

struct RefusedCase {
    const char* name;
    const char* arguments;
    const char* says;  // a part of the one line that says why and how
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class BuiltInOperatorRefuses : public Technician, public testing::WithParamInterface<RefusedCase> {};

// Without a script a test that needs the operator's Stop or verdict ends at once with exit 2,
// saying how to give them; nothing is run, no verdict is stored.
TEST_P(BuiltInOperatorRefuses, AtOnceWithTheWayToGiveIt) {
    Outcome run = Run(std::string("perform --simulator --out out.xml ") + GetParam().arguments, "", 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, 2) << run.Out << run.Err;
    EXPECT_LT(run.Seconds, 10) << "refused at once";
    EXPECT_NE(run.Err.find(GetParam().says), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("--operator SCRIPT"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("--interactive"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("script line"), std::string::npos) << "names no script the user never wrote: " << run.Err;
    EXPECT_EQ(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_FALSE(fs::exists(dir / "out.xml"));
}

INSTANTIATE_TEST_SUITE_P(
    Types, BuiltInOperatorRefuses,
    testing::Values(RefusedCase{"PulseParametersRunUntilStop", "--test 900", "runs until the operator's Stop"},
                    RefusedCase{"NoiseRunsUntilStop", "--test 1200", "runs until the operator's Stop"},
                    RefusedCase{"InteractivePacingTakesAVerdict", "--test 800", "needs the operator's verdict"},
                    RefusedCase{"AsyncPacingTakesAVerdict", "--test 1400", "needs the operator's verdict"},
                    RefusedCase{"NormalSinusTakesARate", "--test 400", "needs the operator's reading and verdict"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// "press stop" then at once "verdict pass": the verdict waits for the view to take it (the
// run is still ending when the line comes) and is stored. The Stop comes once the noise is on:
// a Stop while its commands are still being sent ends the run without a result, so the script
// waits for the run to be in progress and then gives its four commands time on a busy machine.
// A script has nothing to wait on once the noise is on, and no timer of the run's own ends it
// meanwhile (it runs until Stop), so the pause is made ample rather than tight: only commands
// answered by the simulator, no deadline, stand between the status and the noise.
TEST_F(Technician, AVerdictRightAfterStopIsTaken) {
    std::ofstream(dir / "pass.txt")
        << "press start\nwait-status Test in progress 20\nsleep 3000\npress stop\nverdict pass\npress next\n";
    Outcome run = Run("perform --test 1200 --simulator --operator pass.txt --out out.xml", "", 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_NE(ReadFile(dir / "out.xml").find("Key=\"PNI\""), std::string::npos);
}

// A verdict that no run can take ends with exit 5 naming the script's line, within patience.
TEST_F(Technician, AVerdictThatIsNeverTakenNamesTheLine) {
    std::ofstream(dir / "early.txt") << "# no run yet\nverdict pass\npress next\n";
    std::ofstream(dir / "out.xml") << "last good";
    Outcome run = Run("perform --test 800 --simulator --operator early.txt --patience 0.5 --out out.xml", "", 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, 5) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("script line 2: the view took no verdict within 0.5 s"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFile(dir / "out.xml"), "last good");
}

// A verdict after a run that ended without taking one ends the script at once: the patience
// (here far longer than the test lets the run take) is for a run still ending, not for one
// that has ended.
TEST_F(Technician, AVerdictAfterARunThatTookNoneDoesNotWaitOutThePatience) {
    std::ofstream(dir / "pass.txt") << "press start\nwait-result\nverdict pass\npress next\n";
    Outcome run = Run("perform --test 1400 --simulator --sim-model K30D --operator pass.txt --patience 600", "", 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, 5) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("script line 3: the view took no verdict (the run ended without taking one)"),
              std::string::npos)
        << run.Err;
}

// A script of only "press start" on a test that runs until Stop: after the operator's patience
// the run is stopped and aborted, the analyzer goes local, nothing is saved, exit 5 names the
// script.
TEST_F(Technician, AScriptThatEndsWhileTheRunGoesOnStopsIt) {
    std::ofstream(dir / "start.txt") << "press start\n";
    std::ofstream(dir / "out.xml") << "last good";
    Outcome run = Run("perform --test 900 --simulator --operator start.txt --patience 1 --out out.xml",
                      "TESSIG_TRACE=1", 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, 5) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("start.txt ended while the run was still going on (waited 1 s"), std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("LOCAL"), std::string::npos) << "the analyzer goes back to local: " << run.Err;
    EXPECT_LT(run.Seconds, 30);
    EXPECT_EQ(ReadFile(dir / "out.xml"), "last good");
}

// A run that ends by itself within the patience after the script's last line is left with
// Next, as before.
TEST_F(Technician, AScriptThatEndsBeforeAMeasuredRunEndsWaitsForIt) {
    std::ofstream(dir / "start.txt") << "press start\n";
    Outcome run = Run("perform --test 100 --simulator --sim-option wave-trailer=* --operator start.txt", "", 60s);
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("navigation: 0 (go on to the next element)"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << run.Out;
}

struct PathCase {
    const char* name;
    const char* arguments;
    int exit;
    const char* says;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class OutputPaths : public Technician, public testing::WithParamInterface<PathCase> {
protected:
    void SetUp() override {
        Technician::SetUp();
        fs::create_directories(dir / "folder");
        fs::create_directories(dir / "pages.html");
        fs::create_directories(dir / "locked");
        fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        ASSERT_EQ(mkfifo((dir / "fifo.xml").c_str(), 0600), 0);
        std::ofstream(dir / "kept.xml") << "kept";
        fs::permissions(dir / "kept.xml", fs::perms::owner_read);
    }
    void TearDown() override {
        fs::permissions(dir / "locked", fs::perms::owner_all);
        Technician::TearDown();
    }
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.path().filename() != "out.txt" && entry.path().filename() != "err.txt")  // the run's own output
                names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Output paths are checked before anything runs (the analyzer is not even asked who it is), so
// that no measurement is made only to be lost: a missing folder is not created, a folder, a
// FIFO or a read-only place is named with the path, and the check leaves nothing behind.
TEST_P(OutputPaths, AreRefusedBeforeTheAnalyzerIsTouched) {
    std::vector<std::string> before = Listing();
    Outcome run = Run(std::string("perform --test 100 --simulator ") + GetParam().arguments, "TESSIG_TRACE=1", 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, GetParam().exit) << run.Out << run.Err;
    EXPECT_NE(run.Err.find(GetParam().says), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("IDENT"), std::string::npos) << "the analyzer was asked: " << run.Err;
    EXPECT_EQ(run.Err.find("REMOTE"), std::string::npos) << "the analyzer was put in remote: " << run.Err;
    EXPECT_EQ(run.Out.find("status:"), std::string::npos) << "nothing ran: " << run.Out;
    EXPECT_EQ(Listing(), before) << "the check left something behind, or made a folder";
    EXPECT_EQ(ReadFile(dir / "kept.xml"), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputPaths,
    testing::Values(PathCase{"OutIntoAMissingFolder", "--out missing/e.xml", 7, "the folder missing does not exist"},
                    PathCase{"ReportIntoAMissingFolder", "--report missing/e.html", 7, "the folder missing does not exist"},
                    PathCase{"ReportOfAnotherKind", "--report e.pdf", 2, "FILE.html, FILE.htm or FILE.txt, not \"e.pdf\""},
                    PathCase{"OutNamingAFolder", "--out folder", 7, "--out folder: it is a folder"},
                    PathCase{"ReportNamingAFolder", "--report pages.html", 7, "--report pages.html: it is a folder"},
                    PathCase{"OutIntoAReadOnlyFolder", "--out locked/e.xml", 7, "--out locked/e.xml: the folder locked is read-only"},
                    PathCase{"OutOverAReadOnlyFile", "--out kept.xml", 7, "--out kept.xml: the file is read-only"},
                    PathCase{"OutIntoAFifo", "--out fifo.xml", 7, "--out fifo.xml: it is no plain file"},
                    PathCase{"ReportIntoProc", "--report /proc/x.html", 7, "--report /proc/x.html: the folder /proc "}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

struct KeptCase {
    const char* name;
    const char* arguments;
    const char* script;  // empty: the built-in operator
    int exit;
    const char* environment = "";
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class RunThatCompletesNothing : public Technician, public testing::WithParamInterface<KeptCase> {};

// A run that completed nothing keeps the last good document and report byte for byte, reports
// no completed test and no status, and its exit code tells it from a failed device.
TEST_P(RunThatCompletesNothing, KeepsTheLastGoodFiles) {
    std::ofstream(dir / "pass.txt") << "press start\nwait-result\npress next\n";
    ASSERT_EQ(Run("perform --test 100 --simulator --sim-option wave-trailer=* --out d.xml --report r.html", "", 60s).Exit, 0);
    std::string document = ReadFile(dir / "d.xml"), report = ReadFile(dir / "r.html");
    ASSERT_NE(document.find("Key=\"ENGY\""), std::string::npos);
    std::string script = GetParam().script;
    if (!script.empty()) std::ofstream(dir / "script.txt") << script;
    Outcome run = Run(std::string("perform --test 100 ") + GetParam().arguments +
                          (script.empty() ? "" : " --operator script.txt") + " --out d.xml --report r.html",
                      GetParam().environment, 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, GetParam().exit) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("nothing was written"), std::string::npos) << run.Err;
    EXPECT_NE(run.Out.find("test done: no"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find("status:"), std::string::npos) << run.Out;
    EXPECT_EQ(ReadFile(dir / "d.xml"), document);
    EXPECT_EQ(ReadFile(dir / "r.html"), report);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunThatCompletesNothing,
    testing::Values(KeptCase{"NoAnalyzer", "--port 5", "", 6, "TESSIG_SERIAL_PORTS=5=/dev/null"},
                    KeptCase{"RefusedByTheAnalyzer", "--simulator --sim-option error=MODE:7", "", 8},
                    KeptCase{"Aborted", "--simulator", "press abort\n", 8}),
    [](const testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

// The analyzer stops its sample list halfway through a line while its port stays up (an RS-232
// cable pulled from a USB adapter that stays plugged in): once the reply time has passed the
// run ends not completed, says that the analyzer did not finish its sample list, and saves
// nothing, however many samples came.
TEST_F(Technician, ASampleListThatStopsMidLineEndsTheRunUnsaved) {
    std::ofstream(dir / "d.xml") << "the last good document\n";
    Outcome run = Run("perform --test 100 --simulator --sim-option 'reply=DWAVEDATA:00.00,00.52,01.04,\r\n01.56,02.0'"
                      " --sim-option noend=DWAVEDATA --out d.xml",
                      "", 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, 8) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("did not finish its sample list"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("test done: no"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_EQ(ReadFile(dir / "d.xml"), "the last good document\n");
}

// Stop while the analyzer is still being looked for (it is slow to identify itself) ends the
// run as stopped, not as a missing analyzer: exit 8, and nothing says no analyzer answered.
TEST_F(Technician, AStopWhileTheAnalyzerIsLookedForIsAnAbortedRun) {
    std::ofstream(dir / "stop.txt") << "press start\npress stop\nwait-result\npress abort\n";
    Outcome run = Run("perform --test 100 --simulator --sim-option delay=IDENT:5000 --operator stop.txt", "", 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, 8) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("the run was aborted or ended without a result"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("no analyzer answered"), std::string::npos) << run.Err;
}

// No analyzer answered: every test type ends with exit 6 and the advice, also one whose script's
// verdict line then finds that no run took a verdict. The built-in simulator is kept silent, and
// so is an analyzer on a serial port (where the advice says what to check).
TEST_F(Technician, NoAnalyzerIsExitSixForEveryTypeWhateverTheScriptsVerdictLine) {
    std::ofstream(dir / "measured.txt") << "press start\nwait-result\npress next\n";
    std::ofstream(dir / "verdict.txt") << "press start\nwait-result\nverdict pass\npress next\n";
    std::ofstream(dir / "rate.txt") << "press start\nwait-result\ntype 72\nverdict pass\npress next\n";
    const struct {
        const char* Test;
        const char* Script;
    } types[] = {{"100", "measured.txt"}, {"400", "rate.txt"},     {"500", "verdict.txt"},
                 {"600", "verdict.txt"},  {"700", "verdict.txt"},  {"800", "verdict.txt"},
                 {"1200", "verdict.txt"}, {"1300", "verdict.txt"}, {"1400", "verdict.txt"}};
    const std::string silentOnAPort = "TESSIG_SERIAL_PORTS=5=" + StartSimulator("--option silent=IDENT");
    const struct {
        const char* Name;
        const char* Analyzer;
        std::string Environment;
        const char* Advice;
    } lines[] = {{"SilentSimulator", "--simulator --sim-option silent=IDENT", "", "kept it silent"},
                 {"SilentOnAPort", "--port 5", silentOnAPort, "check that the analyzer is switched on"}};
    for (const auto& line : lines) {
        for (const auto& type : types) {
            SCOPED_TRACE(std::string(line.Name) + ", test " + type.Test);
            Outcome run = Run(std::string("perform --test ") + type.Test + " " + line.Analyzer + " --operator " +
                                  type.Script + " --out out.xml",
                              line.Environment, 60s);
            ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
            EXPECT_EQ(run.Exit, 6) << run.Out << run.Err;
            EXPECT_NE(run.Err.find("no analyzer answered"), std::string::npos) << run.Err;
            EXPECT_NE(run.Err.find(line.Advice), std::string::npos) << run.Err;
            EXPECT_EQ(run.Err.find("took no verdict"), std::string::npos) << run.Err;
            EXPECT_NE(run.Out.find("test done: no"), std::string::npos) << run.Out;
            EXPECT_FALSE(fs::exists(dir / "out.xml"));
        }
    }
}

// A failed device is exit 1, and its run is saved like a passed one.
TEST_F(Technician, AFailedDeviceIsExitOneAndSaved) {
    Outcome run = Run("perform --test 100 --simulator --sim-option wave-trailer=* --sim-option energy-out-of-range=1 "
                      "--out d.xml",
                      "", 60s);
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
    EXPECT_NE(ReadFile(dir / "d.xml").find("Key=\"ENGY\""), std::string::npos);
}

// The pulse-repetition prompts' tones reach the operator: noted as lines where the output is
// no terminal (the terminal's bell rings on a terminal, see the terminal guide's tests).
TEST_F(Technician, ThePlugInsTonesReachTheOperator) {
    std::ofstream(dir / "pulses.xml") << "<PlugInData PlugIn=\"VandrelK40\"><PresetEnergy>150</PresetEnergy>"
                                         "<PulseCount>3</PulseCount><Minutes>1</Minutes>"
                                         "<LoadCheckValue>0</LoadCheckValue></PlugInData>";
    Outcome run = Run("perform --test 1600 --simulator --config pulses.xml --sim-option discharge-schedule=50,50,50",
                      "", 60s);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("[tone] 2500 Hz, 150 ms"), std::string::npos) << run.Out;
}

// The query asks only whether an analyzer answers on the port: it shows what it asked, and
// does not call the serial number and firmware it never asked for empty.
TEST_F(Technician, QueryShowsOnlyWhatItAsked) {
    std::string device = StartSimulator("--serial ''");
    ASSERT_FALSE(device.empty());
    Outcome run = Run("query --port 3", "TESSIG_SERIAL_PORTS=3=" + device, 60s);
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_EQ(run.Out, "port 3: Vandrel K30D/K40DP\n");
}

// Counts the places the text appears.
size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

struct ClosingCase {
    const char* name;
    const char* arguments;
    const char* script;
    const char* says;  // on stderr, once
};
void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }

class GuideLeftOpen : public Technician, public testing::WithParamInterface<ClosingCase> {};

// A script that ends with the guide still open has it closed for it, and says so once in
// words: no question whether to abort is shown that the operator never caused.
TEST_P(GuideLeftOpen, IsClosedWithOneLineAndNoBox) {
    std::ofstream(dir / "script.txt") << GetParam().script;
    Outcome run = Run(std::string("perform ") + GetParam().arguments + " --operator script.txt", "", 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, 8) << run.Out << run.Err;
    EXPECT_EQ(run.Out.find("Do you want to abort the test?"), std::string::npos) << run.Out;
    EXPECT_EQ(CountOf(run.Err, GetParam().says), 1u) << run.Err;
    EXPECT_NE(run.Out.find("test done: no"), std::string::npos) << run.Out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuideLeftOpen,
    testing::Values(
        ClosingCase{"NotApplicableNotOffered", "--test 100 --simulator", "press na\n",
                    "script.txt ended with the guide still open: Next is not enabled, so it is closed with Abort"},
        ClosingCase{"SkipNotOffered", "--test 100 --simulator", "press skip\n",
                    "script.txt ended with the guide still open: Next is not enabled, so it is closed with Abort"},
        ClosingCase{"RunRefusedByTheAnalyzer", "--test 100 --simulator --sim-option error=MODE:3",
                    "press start\nwait-result\n",
                    "script.txt ended with the guide still open: Next is not enabled, so it is closed with Abort"}),
    [](const testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

struct RefusedAnalyzerCase {
    const char* name;
    const char* leave;       // the script's last line
    const char* navigation;  // what the element asked the host
};
void PrintTo(const RefusedAnalyzerCase& c, std::ostream* os) { *os << c.name; }

class InteractivePacingOnTheSmallerModel : public Technician, public testing::WithParamInterface<RefusedAnalyzerCase> {};

// 800 on a K30D: the analyzer cannot test pacemakers and ends the run. Skip or Abort then keep
// nothing: only the operator's own Stop lets them keep a run's result. The answer written
// after the run is that box's, and is not carried over to the question whether to abort.
TEST_P(InteractivePacingOnTheSmallerModel, LeftWithSkipOrAbortReportsNoCompletedTest) {
    std::ofstream(dir / "config.xml") << "<PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration>"
                                         "<TestGuideSettings Flags=\"1\"/></PlugInData>";
    std::ofstream(dir / "script.txt") << "press start\nwait-result\nanswer ok\n" << GetParam().leave << "\n";
    std::ofstream(dir / "out.xml") << "last good";
    Outcome run = Run("perform --test 800 --simulator --sim-model K30D --config config.xml --operator script.txt "
                      "--out out.xml",
                      "", 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, 8) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("does not support pacemaker testing. -> OK"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find(GetParam().navigation), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("test done: no"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("no result"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find("-> No"), std::string::npos) << "an answer went to a box it was not written for: " << run.Out;
    EXPECT_LE(CountOf(run.Out, "Do you want to abort the test?"), 1u) << run.Out;
    EXPECT_EQ(run.Err.find("answer"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFile(dir / "out.xml"), "last good");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InteractivePacingOnTheSmallerModel,
    testing::Values(RefusedAnalyzerCase{"Skip", "press skip", "navigation: 3 (skip this element)"},
                    RefusedAnalyzerCase{"Abort", "press abort", "navigation: 2 (abort the test sequence)"}),
    [](const testing::TestParamInfo<RefusedAnalyzerCase>& info) { return std::string(info.param.name); });

// The measured recipe on a test that takes the operator's verdict: refused before anything
// runs, saying what the script lacks and where it goes.
TEST_F(Technician, AVerdictTestWithoutAVerdictLineIsToldWhatToAdd) {
    std::ofstream(dir / "measured.txt") << "press start\nwait-result\npress next\n";
    Outcome run = Run("perform --test 500 --simulator --operator measured.txt", "TESSIG_TRACE=1", 60s);
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, 5) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("script line 3: test 500 needs a verdict: add `verdict pass|fail` after `wait-result`; "
                           "nothing was run"),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(run.Err.find("REMOTE"), std::string::npos) << "nothing was run: " << run.Err;
    EXPECT_EQ(run.Out.find("[message box]"), std::string::npos) << run.Out;
}

// A run left another way than with Next needs no verdict; a second run of the same script
// needs its own.
TEST_F(Technician, OnlyARunLeftWithNextNeedsAVerdict) {
    std::ofstream(dir / "skip.txt") << "press start\nsleep 100\npress stop\nwait-result\npress abort\n";
    Outcome skipped = Run("perform --test 1200 --simulator --operator skip.txt", "", 60s);
    EXPECT_EQ(skipped.Exit, 8) << skipped.Out << skipped.Err;
    EXPECT_EQ(skipped.Err.find("needs a verdict"), std::string::npos) << skipped.Err;

    std::ofstream(dir / "twice.txt") << "press start\nsleep 100\npress stop\nwait-result\nverdict pass\n"
                                        "press start\nsleep 100\npress stop\nwait-result\n";
    Outcome twice = Run("perform --test 1200 --simulator --operator twice.txt", "", 60s);
    EXPECT_EQ(twice.Exit, 5) << twice.Out << twice.Err;
    EXPECT_NE(twice.Err.find("script line 6: test 1200 needs a verdict"), std::string::npos) << twice.Err;
}

}  // namespace
}  // namespace tessig_run_test
