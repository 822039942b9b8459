// The registry as a run of the command-line host writes it: the plug-in's settings and the
// analyzer's record reach the file in one write as the run ends, also when a signal stops it.
#include <signal.h>

#include "TessigRunFixture.h"
#include "support/FileReplacements.h"

namespace tessig_run_test {
namespace {

using RegistryWrites = TessigRun;

TEST_F(RegistryWrites, FirstRunWithANewRegistryWritesItOnce) {
    tessig::test::FileReplacements writes(dir / "registry.xml");
    ASSERT_TRUE(writes.Watching());
    Outcome run = Run("perform --test 100 --simulator --sim-option serial=K40-FIRST");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(writes.Count(), 1);
    std::string registry = ReadFile(dir / "registry.xml");
    for (const char* held : {"\"CommTimeOut\"", "\"PacerRefractoryTimeout\"", "\"MRU\"", "\"VANDREL K40DP\"",
                             "K40-FIRST", "\"Firmware\""})
        EXPECT_NE(registry.find(held), std::string::npos) << held << " is missing from\n" << registry;

    // The next run finds everything there and writes nothing.
    ASSERT_EQ(Run("perform --test 100 --simulator --sim-option serial=K40-FIRST").Exit, 0);
    EXPECT_EQ(writes.Count(), 1);
}

// SIGTERM stops the run through the program's own ending, which writes what the run changed.
TEST_F(RegistryWrites, RunStoppedBySIGTERMStillWritesItsChangesOnce) {
    tessig::test::FileReplacements writes(dir / "registry.xml");
    ASSERT_TRUE(writes.Watching());
    std::ofstream(dir / "until-stop.txt") << "press start\nsleep 60000\npress stop\nwait-result\npress next\n";
    // The trace on stderr tells when the run talks to the analyzer: the settings are made by then.
    Child child = Start("perform --test 900 --simulator --operator until-stop.txt", "TESSIG_TRACE=1");
    WaitForOutput(child, "REMOTE", true);
    EXPECT_EQ(writes.Count(), 0) << "written before the run ended";
    ::kill(child.Pid, SIGTERM);
    Outcome run = Wait(child, 60s);
    EXPECT_EQ(run.Exit, 128 + SIGTERM) << run.Err;
    EXPECT_EQ(writes.Count(), 1);
    std::string registry = ReadFile(dir / "registry.xml");
    EXPECT_NE(registry.find("\"CommTimeOut\""), std::string::npos) << registry;
    EXPECT_NE(registry.find("\"PacerRefractoryTimeout\""), std::string::npos) << registry;
}

}  // namespace
}  // namespace tessig_run_test
