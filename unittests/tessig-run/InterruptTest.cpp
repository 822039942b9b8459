#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/FileWrite.h"
#include "tessig-run/Interrupt.h"

namespace {

namespace interrupt = tessig_run::interrupt;

// Runs `body` in a child process that installed the handlers and got SIGTERM; its exit status.
template <class Body>
int ExitOfChildInterruptedWhile(Body body) {
    pid_t child = fork();
    if (child == 0) {
        interrupt::Install();
        raise(SIGTERM);
        body();
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The program's thread away from the message loop for much longer than a second: a long
// computation, or a call that blocks. The signal still ends the process.
TEST(Interrupt, FirstSignalNotSeenByABusyProgramEndsTheProcess) {
    int status = ExitOfChildInterruptedWhile([] {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        volatile unsigned long spin = 0;
        while (std::chrono::steady_clock::now() < until) spin = spin + 1;
    });
    EXPECT_EQ(status, 128 + SIGTERM) << "the busy program ran to its end";
}

// A program that sees the signal (its message loop drained the pipe) stops the run its own
// way, taking the time that needs: the watchdog leaves it alone.
TEST(Interrupt, FirstSignalSeenByTheProgramLeavesTheEndingToIt) {
    int status = ExitOfChildInterruptedWhile([] {
        if (interrupt::Received() != SIGTERM) _exit(2);
        interrupt::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    });
    EXPECT_EQ(status, 0);
}

// SIGTERM while a document is being saved, and the save does not end within the second the
// signal waits: the process ends, and the temporary file of the save is removed with it. The
// document stays as it was.
TEST(Interrupt, ASaveCutShortLeavesNoTemporaryFile) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("tessig-interrupt-save-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "d.xml") << "the last good document";
    int status = ExitOfChildInterruptedWhile([&] {
        try {
            com::WriteFileAtomically(
                (folder / "d.xml").string(),
                [](const com::PieceWriter& write) {
                    write("<TessigDocument>");
                    // A save that takes far longer than the signal waits (a slow disk).
                    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                    volatile unsigned long spin = 0;
                    while (std::chrono::steady_clock::now() < until) spin = spin + 1;
                },
                1, "test");
        } catch (...) {
        }
    });
    EXPECT_EQ(status, 128 + SIGTERM);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"d.xml"});
    std::ifstream in(folder / "d.xml");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "the last good document");
    fs::remove_all(folder);
}

}  // namespace
