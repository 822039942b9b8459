// The command-line host performing the sync-time and pulse-repetition tests on its built-in
// simulator, with short settings (a few discharges within one minute, on a schedule).
#include <fstream>

#include "TessigRunFixture.h"

namespace {

using namespace tessig_run_test;

TEST_F(TessigRun, PerformsTheSyncTimeTest) {
    std::ofstream(dir / "sync.xml") << "<PlugInData PlugIn=\"VandrelK40\"><PresetEnergy>150</PresetEnergy>"
                                       "<ECGType>Normal Sinus</ECGType><PSWaveform>No Convert</PSWaveform>"
                                       "<Amplitude>1</Amplitude><Rate>75</Rate>"
                                       "<LoadCheckValue>0</LoadCheckValue></PlugInData>";
    Outcome run = Run("perform --test 300 --simulator --config sync.xml --sim-option sync-time=42 --out sync-out.xml");
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << run.Out;
    std::string document = ReadFile(dir / "sync-out.xml");
    EXPECT_NE(document.find("Key=\"SYNC\""), std::string::npos) << document;
    EXPECT_NE(document.find("<Rate>75</Rate>"), std::string::npos) << document;
}

// A shock that never synchronised is told to the operator and stored as the analyzer's "NO
// SYNC", which fails the result whatever the limits: an "X" in the sync field, or a monophasic
// report that ends before it (fault: that one stored the sync time not measured, untold).
TEST_F(TessigRun, SyncTimeTestWithoutSyncFails) {
    for (const char* option : {"no-sync=1", "reply=DREADY:1,99.5,1800,36.0,4.10,6.80"}) {
        SCOPED_TRACE(option);
        Outcome run = Run(std::string("perform --test 300 --simulator --sim-option ") + option + " --out nosync.xml");
        EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
        EXPECT_NE(run.Out.find("No Sync detected."), std::string::npos) << run.Out;
        EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
        // The analyzer's text stands without the unit of the number it replaces.
        EXPECT_NE(run.Out.find(" NO SYNC      failed\n"), std::string::npos) << run.Out;
        EXPECT_EQ(run.Out.find("NO SYNC ms"), std::string::npos) << run.Out;
        EXPECT_NE(ReadFile(dir / "nosync.xml").find("NO SYNC"), std::string::npos);
    }
}

TEST_F(TessigRun, PerformsThePulseRepetitionTest) {
    std::ofstream(dir / "pulses.xml") << "<PlugInData PlugIn=\"VandrelK40\"><PresetEnergy>150</PresetEnergy>"
                                         "<PulseCount>3</PulseCount><Minutes>1</Minutes>"
                                         "<LoadCheckValue>0</LoadCheckValue></PlugInData>";
    Outcome run = Run("perform --test 1600 --simulator --config pulses.xml "
                      "--sim-option discharge-schedule=50,50,50 --out pulses-out.xml");
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << run.Out;
    std::string document = ReadFile(dir / "pulses-out.xml");
    for (const char* key : {"Key=\"TYPE-M-0\"", "Key=\"ENGY1\"", "Key=\"ENGY2\"", "Key=\"ENGY3\""})
        EXPECT_NE(document.find(key), std::string::npos) << key << document;
    EXPECT_EQ(document.find("Key=\"ENGY4\""), std::string::npos) << document;
    // The rows stand in column, the long key's too: where each row's description begins.
    auto column = [&](const std::string& key) {
        size_t at = run.Out.find("\n  " + key + " ");
        if (at == std::string::npos) return std::string::npos;
        return run.Out.find_first_not_of(' ', at + 3 + key.size()) - (at + 1);
    };
    EXPECT_NE(column("TYPE-M-0"), std::string::npos) << run.Out;
    EXPECT_EQ(column("TYPE-M-0"), column("ENGY1")) << run.Out;
}

// No discharge within the test's minute: the missing pulses are not measured and fail the
// element, whatever the limits, and the operator is told how many came. The run's seconds are
// hundredths here (the waits' scale for tests), so the minute passes in well under a second.
TEST_F(TessigRun, PulseRepetitionWithoutADischargeWithinItsMinuteFails) {
    std::ofstream(dir / "pulses.xml") << "<PlugInData PlugIn=\"VandrelK40\"><PresetEnergy>150</PresetEnergy>"
                                         "<PulseCount>2</PulseCount><Minutes>1</Minutes>"
                                         "<LoadCheckValue>0</LoadCheckValue></PlugInData>";
    Outcome run = Run("perform --test 1600 --simulator --config pulses.xml --sim-option discharge-polls=-1 "
                      "--out none.xml",
                      "TESSIG_WAIT_SCALE=0.01", 30s);
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("Test Failed!  Detected 0 of 2 discharges within 1 minute."), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find("passed —"), std::string::npos) << run.Out;
    EXPECT_LT(run.Seconds, 20) << "the minute was waited out";
    std::string document = ReadFile(dir / "none.xml");
    EXPECT_NE(document.find("Key=\"ENGY2\""), std::string::npos) << document;
}

// The analyzer refusing the set-up ends the run without a result, and the operator is told.
TEST_F(TessigRun, PulseRepetitionRefusedSetUpIsNotDone) {
    std::ofstream(dir / "previous.txt") << "press start\nwait-result\npress previous\n";
    Outcome run = Run("perform --test 1600 --simulator --sim-option error=MODE:7 --operator previous.txt "
                      "--out refused.xml");
    EXPECT_NE(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("communication error"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("test done: no"), std::string::npos) << run.Out;
    EXPECT_EQ(ReadFile(dir / "refused.xml").find("Key=\"ENGY1\""), std::string::npos);
}

}  // namespace
