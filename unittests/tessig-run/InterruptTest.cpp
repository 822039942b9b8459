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
#include <functional>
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


// A run has completed and its document and report are written in turn when the program is
// ended at once: the first signal while a write keeps it busy for most of a second, or a second
// signal. The end names each file, saved whole or not written; what was not written is left as
// it was, with nothing beside it.
struct EndWhileWriting {
    const char* Name;
    bool DuringTheDocument;  // else during the report
    int Signals;             // sent while that file is made
    bool SlowFolderSync;     // the file is whole in place, its folder's sync lasts
    const char* Said;
    bool DocumentSaved;
    bool ReportSaved;
};

void PrintTo(const EndWhileWriting& c, std::ostream* out) { *out << c.Name; }

class EndedAtOnceWhileWriting : public testing::TestWithParam<EndWhileWriting> {};

TEST_P(EndedAtOnceWhileWriting, NamesWhatWasSavedWholeAndWhatWasNotWritten) {
    const EndWhileWriting& c = GetParam();
    fs::path folder = fs::temp_directory_path() / ("tessig-interrupt-files-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "run");
    const fs::path document = folder / "run" / "e.xml";
    const fs::path report = folder / "run" / "e.html";
    std::ofstream(document) << "the last good document";
    std::ofstream(report) << "the last good report";
    const fs::path err = folder / "err.txt";

    pid_t child = fork();
    if (child == 0) {
        StderrTo(err);
        interrupt::Install();
        // The file is made in pieces: the signals come once the slow file's first piece is
        // written, and its rest takes far longer than a signal waits (a slow disk, a report of
        // many elements).
        auto writing = [&c](const fs::path& path, const char* content, bool slow) -> std::function<void()> {
            return [&c, path, content, slow] {
                com::WriteFileAtomically(
                    path.string(),
                    [&](const com::PieceWriter& write) {
                        write(content);
                        if (!slow) return;
                        for (int i = 0; i < c.Signals; ++i) raise(SIGTERM);
                        if (c.SlowFolderSync) {
                            gSlowFolderSync = true;
                            return;
                        }
                        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                        volatile unsigned long spin = 0;
                        while (std::chrono::steady_clock::now() < until) spin = spin + 1;
                    },
                    1, "test");
            };
        };
        interrupt::WriteInTurn({{document.string(), writing(document, "the new document", c.DuringTheDocument)},
                                {report.string(), writing(report, "the new report", !c.DuringTheDocument)}});
        _exit(0);  // not reached: the program was ended
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);

    std::string said = TextOf(err);
    EXPECT_NE(said.find(c.Said), std::string::npos) << said;
    auto told = [&](const fs::path& path, bool saved) {
        return "tessig-run: " + path.string() + (saved ? " was saved whole before the end\n" : " was not written\n");
    };
    EXPECT_NE(said.find(told(document, c.DocumentSaved) + told(report, c.ReportSaved)), std::string::npos) << said;
    EXPECT_EQ(TextOf(document), c.DocumentSaved ? "the new document" : "the last good document");
    EXPECT_EQ(TextOf(report), c.ReportSaved ? "the new report" : "the last good report");
    EXPECT_EQ(NamesIn(folder / "run"), (std::vector<std::string>{"e.html", "e.xml"}));
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndedAtOnceWhileWriting,
    testing::Values(
        EndWhileWriting{"BusyWithTheReport", false, 1, false, "interrupted while busy: ending at once", true, false},
        EndWhileWriting{"SignalledAgainDuringTheReport", false, 2, false, "interrupted again: ending at once", true,
                        false},
        EndWhileWriting{"BusyWithTheReportsFolderSync", false, 1, true, "interrupted while busy: ending at once", true,
                        true},
        EndWhileWriting{"BusyWithTheDocument", true, 1, false, "interrupted while busy: ending at once", false, false},
        EndWhileWriting{"SignalledAgainDuringTheDocument", true, 2, false, "interrupted again: ending at once", false,
                        false}),
    [](const testing::TestParamInfo<EndWhileWriting>& info) { return std::string(info.param.Name); });

// A signal that the program sees between the two files (the document's write was quick) lets
// the document stand and leaves the report unwritten, and the caller is told which is which.
TEST(Interrupt, SignalSeenBetweenTheFilesLeavesTheRestUnwritten) {
    fs::path folder = fs::temp_directory_path() / ("tessig-interrupt-between-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "e.html") << "the last good report";
    pid_t child = fork();
    if (child == 0) {
        interrupt::Install();
        interrupt::Written written = interrupt::WriteInTurn(
            {{(folder / "e.xml").string(),
              [&] {
                  com::WriteFileAtomically((folder / "e.xml").string(), "the new document", 1, "test");
                  raise(SIGTERM);
              }},
             {"", [] { _exit(3); }},
             {(folder / "e.html").string(), [] { _exit(4); }}});
        bool told = written.Saved == std::vector<std::string>{(folder / "e.xml").string()} &&
                    written.NotWritten == std::vector<std::string>{(folder / "e.html").string()};
        _exit(told && interrupt::Received() == SIGTERM ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: a file without a name was written, 4: the report was begun, 5: told wrong";
    EXPECT_EQ(TextOf(folder / "e.xml"), "the new document");
    EXPECT_EQ(TextOf(folder / "e.html"), "the last good report");
    fs::remove_all(folder);
}

}  // namespace
