// The measuring pacemaker tests performed by the command-line host on its built-in simulator.
#include <fstream>

#include "TessigRunFixture.h"

namespace {

using namespace tessig_run_test;

// The operator stops once the live readings show (a Stop while the pacemaker is still being
// set up would end the run without one), then goes on with Next.
TEST_F(TessigRun, PerformsThePulseParameterTestUntilTheOperatorStops) {
    Child child = Start("perform --test 900 --simulator --interactive --out pulse.xml", "", true);
    ASSERT_TRUE(Keys(child, "s"));
    ASSERT_TRUE(WaitForOutput(child, " ppm ")) << OutSoFar();
    Outcome run = StopAndGoOn(child);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << run.Out;
    std::string document = ReadFile(dir / "pulse.xml");
    EXPECT_NE(document.find("Key=\"PACR\""), std::string::npos) << document;
    EXPECT_NE(document.find("Key=\"PACE\""), std::string::npos) << document;
}

TEST_F(TessigRun, PerformsTheRefractoryAndSensitivityTests) {
    struct Case {
        const char* Test;
        const char* Key;
    } cases[] = {{"1000", "Key=\"SERP\""}, {"1100", "Key=\"SENS\""}};
    for (const auto& c : cases) {
        Outcome run = Run(std::string("perform --test ") + c.Test + " --simulator --out pacer.xml");
        ASSERT_EQ(run.Exit, 0) << c.Test << run.Out << run.Err;
        EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
        EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << run.Out;
        EXPECT_NE(ReadFile(dir / "pacer.xml").find(c.Key), std::string::npos) << c.Test;
    }
}

TEST_F(TessigRun, ASilentRefractoryMeasurementEndsAtTheTimeOutWithoutAResult) {
    std::ofstream(dir / "registry.xml")
        << "<Registry><Key Name=\"HKEY_LOCAL_MACHINE\"><Key Name=\"Software\"><Key Name=\"Marrick\"><Key Name=\"tessig\">"
           "<Key Name=\"VandrelK40\"><Value Name=\"PacerRefractoryTimeout\" Type=\"Long\">1</Value>"
           "</Key></Key></Key></Key></Key></Registry>";
    // A run that ended without a result offers no Next.
    std::ofstream(dir / "previous.txt") << "press start\nwait-result\npress previous\n";
    Outcome run = Run("perform --test 1000 --simulator --sim-option refractory-delay=-1 --operator previous.txt");
    EXPECT_NE(run.Exit, 0) << run.Out;
    EXPECT_NE(run.Out.find("test done: no"), std::string::npos) << run.Out;
}

// Fault: a reply of the sensed period alone stored it as the paced one ("PARP" 250 measured).
// Each period is read by its label: the paced one is not measured, the sensed one is 250 ms.
TEST_F(TessigRun, ARefractoryReplyOfTheSensedPeriodAloneLeavesThePacedOneNotMeasured) {
    for (const char* reply : {"S=250", "X=180;S=250"}) {
        SCOPED_TRACE(reply);
        Outcome run = Run(std::string("perform --test 1000 --simulator --sim-option 'reply=PARAUTO:") + reply +
                          "' --out sensed.xml");
        EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
        EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
        EXPECT_NE(RowOf(run.Out, "PARP").find("not measured"), std::string::npos) << run.Out;
        EXPECT_NE(RowOf(run.Out, "SERP").find("250 ms"), std::string::npos) << run.Out;
        std::string stored = ReadFile(dir / "sensed.xml");
        EXPECT_NE(stored.find("Key=\"SERP\""), std::string::npos) << stored;
        EXPECT_NE(stored.find(">250</Value>"), std::string::npos) << stored;
        EXPECT_EQ(stored.find("/250/"), std::string::npos) << stored;
    }
}

// The periods in the other order are each still read by their label.
TEST_F(TessigRun, ARefractoryReplyWithTheSensedPeriodFirstMeasuresBoth) {
    Outcome run = Run("perform --test 1000 --simulator --sim-option 'reply=PARAUTO:S=250;P=180' --out both.xml");
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(RowOf(run.Out, "PARP").find("180 ms"), std::string::npos) << run.Out;
    EXPECT_NE(RowOf(run.Out, "SERP").find("250 ms"), std::string::npos) << run.Out;
}

// An error line among the live readings is passed over: the last reading is judged and passes.
// The operator stops once the analyzer has sent every streamed line and a reading after the
// last error line (the wire trace on stderr shows what came).
TEST_F(TessigRun, PulseParametersPassOverAnErrorLineAmongTheReadings) {
    Child child = Start("perform --test 900 --simulator --sim-option 'stream-lines=!0003;!0003;"
                        "0072.0,000.75,00200.0,0065.0;!0003' --sim-option reading=0072.0,000.75,00200.0,0065.0 "
                        "--interactive",
                        "TESSIG_TRACE=1", true);
    ASSERT_TRUE(Keys(child, "s"));
    ASSERT_TRUE(WaitForOutput(
        child,
        [](const std::string& trace) {
            size_t error = 0;
            for (int i = 0; i < 3 && error != std::string::npos; ++i) error = trace.find("< !0003", error + 1);
            return error != std::string::npos && trace.find("< 0072.0", error) != std::string::npos;
        },
        true))
        << ReadFile(dir / "err.txt");
    Outcome run = StopAndGoOn(child);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("72.0 ppm"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find("[message box]"), std::string::npos) << run.Out;
}

// A threshold that holds no number is not measured: the run does not pass.
TEST_F(TessigRun, SensitivityWithoutANumberDoesNotPass) {
    Outcome run = Run("perform --test 1100 --simulator --sim-option sensitivity=abc");
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_EQ(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
}

}  // namespace
