#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/FileWrite.h"
#include "tessig-run/Interrupt.h"

// A slow disk for the sync of a folder, in the child process that asks for it: the save's
// rename is done, the sync that makes it last is not. Every other sync is the system's own.
std::atomic<bool> gSlowFolderSync{false};

extern "C" int fsync(int fd) {
    struct stat info {};
    if (gSlowFolderSync && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        std::this_thread::sleep_for(std::chrono::seconds(20));
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

namespace interrupt = tessig_run::interrupt;
namespace fs = std::filesystem;

std::string TextOf(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The names in the folder, sorted.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// In the child: what it says on stderr goes to the file.
void StderrTo(const fs::path& path) { ::dup2(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO); }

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
    fs::path folder = fs::temp_directory_path() / ("tessig-interrupt-save-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "d.xml") << "the last good document";
    const fs::path err = fs::temp_directory_path() / ("tessig-interrupt-save-err-" + std::to_string(getpid()));
    int status = ExitOfChildInterruptedWhile([&] {
        StderrTo(err);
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
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"d.xml"});
    EXPECT_EQ(TextOf(folder / "d.xml"), "the last good document");
    // Nothing is told as saved.
    std::string said = TextOf(err);
    EXPECT_NE(said.find("interrupted while busy: ending at once"), std::string::npos) << said;
    EXPECT_EQ(said.find("saved"), std::string::npos) << said;
    fs::remove(err);
    fs::remove_all(folder);
}

// SIGTERM while a save has put its new file in place and is syncing the folder: the process
// ends within its second, and says that the file was saved, as it was: the new document stands.
TEST(Interrupt, ASaveCutShortAfterItsRenameIsToldAsSaved) {
    fs::path folder = fs::temp_directory_path() / ("tessig-interrupt-renamed-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "d.xml") << "the last good document";
    const fs::path err = folder / "err.txt";
    int status = ExitOfChildInterruptedWhile([&] {
        StderrTo(err);
        gSlowFolderSync = true;
        com::WriteFileAtomically((folder / "d.xml").string(), "the new document", 1, "test");
    });
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_EQ(TextOf(folder / "d.xml"), "the new document");
    std::string said = TextOf(err);
    EXPECT_NE(said.find("tessig-run: " + (folder / "d.xml").string() + " was saved whole before the end\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"d.xml", "err.txt"}));
    fs::remove_all(folder);
}

}  // namespace
