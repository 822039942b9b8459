// The registry as a run of the command-line host writes it: the plug-in's settings and the
// analyzer's record reach the file in one write as the run ends, also when a signal stops it.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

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

// Another program holds the registry for a change of its own as the run ends: the run says
// within two seconds that it waits for it, goes on waiting while it is held, and ends, its
// changes written, once it is let go.
TEST_F(RegistryWrites, ARegistryHeldByAnotherProgramIsToldAndTheRunEndsOnceItIsLetGo) {
    int held = ::open((dir / "registry.xml.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    Child child = Start("perform --test 100 --simulator --out out.xml");
    // The run has ended and saved once it has printed its closing lines; then it reaches the lock.
    const std::string told = "waiting for the registry " + (dir / "registry.xml").string() +
                             ", which another program holds";
    auto until = std::chrono::steady_clock::now() + 60s;
    std::chrono::steady_clock::time_point ended{};
    while (Running(child) && std::chrono::steady_clock::now() < until) {
        if (ended == std::chrono::steady_clock::time_point{} && OutSoFar().find("test done:") != std::string::npos)
            ended = std::chrono::steady_clock::now();
        if (ReadFile(dir / "err.txt").find(told) != std::string::npos) break;
        std::this_thread::sleep_for(20ms);
    }
    auto toldAt = std::chrono::steady_clock::now();
    ASSERT_NE(ReadFile(dir / "err.txt").find(told), std::string::npos) << ReadFile(dir / "err.txt");
    ASSERT_NE(ended, std::chrono::steady_clock::time_point{}) << "told before the run ended";
    EXPECT_LT(toldAt - ended, 2s) << "told late";
    EXPECT_TRUE(Running(child)) << "ended while the registry was held";
    EXPECT_FALSE(fs::exists(dir / "registry.xml")) << "written while the registry was held";
    EXPECT_TRUE(fs::exists(dir / "out.xml"));

    ::close(held);  // let go
    Outcome run = Wait(child, 60s);
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_NE(ReadFile(dir / "registry.xml").find("\"CommTimeOut\""), std::string::npos);
}

}  // namespace
}  // namespace tessig_run_test
