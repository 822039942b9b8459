// The command-line host when the analyzer's line vanishes in the middle of a run, against the
// built-in simulator, through the real serial layer. Before verdict entry the loss ends the run
// at once, not completed: the "no longer available" box once, no verdict, nothing passed or
// saved, and no word written to the dead line. A loss only at the identity read that closes a
// simulation which ran to its end keeps the operator's verdict.
#include <string>

#include "TessigRunFixture.h"

namespace {

using namespace tessig_run_test;

const char* const kVerdictScript = "press start\nwait-result\nverdict pass\npress next\n";
const char* const kRateScript = "press start\nwait-result\ntype 72\nverdict pass\npress next\n";

struct VerdictType {
    const char* Test;
    const char* StartsSimulation;  // the command whose acceptance starts the simulation
    const char* Script;
    const char* LongRun;   // configuration of a simulation that would last a minute
    const char* ShortRun;  // the same, over in a moment
};

const char* const kMinute = "<PlugInData PlugIn=\"VandrelK40\"><Duration>60</Duration></PlugInData>";
const char* const kSecond = "<PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration></PlugInData>";
const char* const kRampMinute =
    "<PlugInData PlugIn=\"VandrelK40\"><StartRate>60</StartRate><EndRate>60</EndRate><DurStep>60</DurStep></PlugInData>";
const char* const kRampSecond =
    "<PlugInData PlugIn=\"VandrelK40\"><StartRate>60</StartRate><EndRate>60</EndRate><DurStep>1</DurStep></PlugInData>";
// The noise runs until Stop: the configuration has no time for it.
const char* const kUntilStop = "<PlugInData PlugIn=\"VandrelK40\"></PlugInData>";

const VerdictType kTypes[] = {
    {"400", "NSR", kRateScript, kMinute, kSecond},
    {"500", "AFIB", kVerdictScript, kMinute, kSecond},
    {"600", "EPFWAVE", kVerdictScript, kMinute, kSecond},
    {"700", "EPFRWAVE", kVerdictScript, kMinute, kSecond},
    {"800", "EPADEMAND", kVerdictScript, kMinute, kSecond},
    {"1200", "NOISEAMPL", kVerdictScript, kUntilStop, kUntilStop},
    {"1300", "NSR", kVerdictScript, kRampMinute, kRampSecond},
    {"1400", "NSR", kVerdictScript, kRampMinute, kRampSecond},
};

constexpr const char* kLostText = "no longer available";

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The wire trace has a command written after the line was reported lost.
bool WroteAfterTheLoss(const std::string& trace) {
    size_t lost = trace.find("! device lost");
    return lost != std::string::npos && trace.find(" > ", lost) != std::string::npos;
}

class LostLineRun : public TessigRun {
protected:
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

// The line closes a second after the analyzer accepted the simulation, which would run for a
// minute (the noise: until Stop). The run ends at once: the box once, no verdict taken (the
// script's verdict line finds the run ended without taking one, exit 5 as for any run of these
// types that ends without a result before its verdict), "test done: no", nothing saved.
TEST_F(LostLineRun, AVanishedLineDuringTheSimulationTakesNoVerdict) {
    for (const auto& type : kTypes) {
        std::string what = std::string("test ") + type.Test;
        Write("config.xml", type.LongRun);
        Write("script.txt", type.Script);
        fs::remove(dir / "out.xml");
        Outcome run = Run(std::string("perform --test ") + type.Test + " --simulator --config config.xml" +
                              " --operator script.txt --out out.xml --sim-option hangup=" + type.StartsSimulation +
                              ":1000",
                          "TESSIG_TRACE=1", 90s);
        ASSERT_FALSE(run.TimedOut) << what << "\n" << run.Out << run.Err;
        // Not the simulation's minute: the run ended on the loss.
        EXPECT_LT(run.Seconds, 30) << what;
        EXPECT_NE(run.Err.find(std::string("COM1 > ") + type.StartsSimulation), std::string::npos)
            << what << ": the simulation never started\n" << run.Err;
        EXPECT_EQ(run.Exit, 5) << what << "\n" << run.Out << run.Err;
        EXPECT_NE(run.Err.find("took no verdict"), std::string::npos) << what << "\n" << run.Err;
        EXPECT_EQ(CountOf(run.Out, kLostText), 1u) << what << "\n" << run.Out;
        EXPECT_NE(run.Out.find("test done: no"), std::string::npos) << what << "\n" << run.Out;
        EXPECT_EQ(run.Out.find("passed"), std::string::npos) << what << "\n" << run.Out;
        EXPECT_FALSE(fs::exists(dir / "out.xml")) << what;
        EXPECT_FALSE(WroteAfterTheLoss(run.Err)) << what << "\n" << run.Err;
    }
}

// The same types, the line closing only in the middle of the closing identity read's "EXIT":
// the simulation ran its time with the line present, so the operator's verdict stands and the
// result names no analyzer.
TEST_F(LostLineRun, ALineLostOnlyAtTheIdentityReadKeepsTheVerdict) {
    for (const auto& type : kTypes) {
        std::string what = std::string("test ") + type.Test;
        Write("config.xml", type.ShortRun);
        // The noise is stopped by the operator; the others end by their time.
        bool untilStop = std::string(type.ShortRun) == kUntilStop;
        Write("script.txt", untilStop ? "press start\nsleep 300\npress stop\nwait-result\nverdict pass\npress next\n"
                                      : type.Script);
        fs::remove(dir / "out.xml");
        Outcome run = Run(std::string("perform --test ") + type.Test +
                          " --simulator --config config.xml --operator script.txt --out out.xml --sim-option close=EXIT");
        ASSERT_FALSE(run.TimedOut) << what << "\n" << run.Out << run.Err;
        EXPECT_EQ(run.Exit, 0) << what << "\n" << run.Out << run.Err;
        EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << what << "\n" << run.Out;
        EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << what << "\n" << run.Out;
        std::string document = ReadFile(dir / "out.xml");
        EXPECT_FALSE(document.empty()) << what;
        EXPECT_EQ(document.find("MTI="), std::string::npos) << what << "\n" << document;
    }
}

// A measuring type loses its line while the analyzer waits for the discharge (none is given),
// the pacemaker pulse test in its live phase and the battery test in its idle minute (with the
// full waits: a minute unless the loss ends it): each ends at once, not completed, on the
// "no longer available" box, as the next command on the lost line would end it.
TEST_F(LostLineRun, AMeasuringRunEndsAtOnceOnALineLostWhileItWaits) {
    const struct {
        const char* Test;
        const char* Options;
        const char* Config;
        const char* Environment;
    } cases[] = {
        {"100", "--sim-option discharge-polls=-1 --sim-option hangup=DREADY:1000", nullptr, ""},
        {"900", "--sim-option hangup=PAREADY:1000", nullptr, ""},
        {"1500", "--sim-option hangup=DREADY:500",
         "<PlugInData PlugIn=\"VandrelK40\"><TotalDisc>2</TotalDisc><DiscPerMin>1</DiscPerMin></PlugInData>",
         "TESSIG_WAIT_SCALE=1"},
    };
    Write("script.txt", "press start\nwait-result\npress next\n");
    for (const auto& c : cases) {
        std::string what = std::string("test ") + c.Test;
        fs::remove(dir / "out.xml");
        std::string config;
        if (c.Config) {
            Write("config.xml", c.Config);
            config = " --config config.xml";
        }
        Outcome run = Run(std::string("perform --test ") + c.Test + " --simulator --operator script.txt --out out.xml " +
                              c.Options + config,
                          std::string("TESSIG_TRACE=1 ") + c.Environment, 120s);
        ASSERT_FALSE(run.TimedOut) << what << "\n" << run.Out << run.Err;
        // Unnoticed, the loss would leave the run waiting for a discharge or a Stop that never
        // come, or for the rest of the idle minute.
        EXPECT_LT(run.Seconds, 30) << what;
        EXPECT_EQ(run.Exit, 8) << what << "\n" << run.Out << run.Err;
        EXPECT_EQ(CountOf(run.Out, kLostText), 1u) << what << "\n" << run.Out;
        EXPECT_NE(run.Out.find("test done: no"), std::string::npos) << what << "\n" << run.Out;
        EXPECT_FALSE(fs::exists(dir / "out.xml")) << what;
        EXPECT_FALSE(WroteAfterTheLoss(run.Err)) << what << "\n" << run.Err;
    }
}

}  // namespace
