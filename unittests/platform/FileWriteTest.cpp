/*
 * Exercises com::WriteFileAtomically and com::AppendToFile in a separate folder under the
 * temporary directory for each test. A replacement creates missing folders, keeps the old file's
 * permission bits and writes through symbolic links to their target. On any failure it leaves the
 * old content in place and no extra name in the folder. Appends never truncate, and lines from two
 * processes appending at once stay whole. Each failure is expected as a com::Error carrying the
 * number and source given to the call and a description naming the path and the cause; FailureOf
 * collects that description, Names lists a folder and Mode reads the permission bits.
 */
#include "platform/com/FileWrite.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/com/Error.h"

namespace {

namespace fs = std::filesystem;
// Error number given to every call; FailureOf checks that each com::Error hands it back together
// with the source "test".
constexpr int32_t kNumber = 57;

class FileWrite : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process and test name, so parallel runs and separate tests never share
        // files; remove_all first clears anything an earlier run left.
        mDir = fs::temp_directory_path() /
               ("tessig-filewrite-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override {
        // Read-only folders of a case would keep their files.
        for (auto& entry : fs::recursive_directory_iterator(mDir))
            if (entry.is_directory() && !entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        // remove_all needs write and search rights on each folder, the root included, to delete
        // what it contains.
        fs::permissions(mDir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(mDir);
    }

    std::string Path(const std::string& name) const { return (mDir / name).string(); }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
    static void Write(const std::string& path, const std::string& content) {
        // Binary mode keeps the bytes exactly, so Read gives back what was written.
        std::ofstream(path, std::ios::binary) << content;
    }
    static mode_t Mode(const std::string& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        // Keeps the permission, setuid, setgid and sticky bits and masks off the file type; for a
        // path that does not exist stat fails and the zeroed struct gives 0.
        return info.st_mode & 07777;
    }
    // The names in a folder: a failed write leaves no temporary file behind.
    static std::set<std::string> Names(const fs::path& folder) {
        std::set<std::string> names;
        for (auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
        return names;
    }
    // The description of the com::Error that the action fails with ("" when it succeeds).
    static std::string FailureOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const com::Error& error) {
            EXPECT_EQ(error.Number(), kNumber);
            EXPECT_EQ(error.Source(), "test");
            return error.Description();
        }
        return "";
    }
    static void Replace(const std::string& path, const std::string& content) {
        com::WriteFileAtomically(path, content, kNumber, "test");
    }

    fs::path mDir;
};

TEST_F(FileWrite, NewFileAndMissingFoldersAreCreated) {
    std::string path = Path("a/b/report.txt");
    Replace(path, "first");
    EXPECT_EQ(Read(path), "first");
    Replace(path, "second, longer than the first");
    EXPECT_EQ(Read(path), "second, longer than the first");
    Replace(path, "");
    EXPECT_EQ(Read(path), "");
    EXPECT_EQ(Names(mDir / "a/b"), std::set<std::string>{"report.txt"});
}

TEST_F(FileWrite, ReplacedFileKeepsItsPermissions) {
    std::string path = Path("kept.xml");
    Write(path, "old");
    ::chmod(path.c_str(), 0640);
    Replace(path, "new");
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Mode(path), 0640u);
}

// Whatever refuses the write, the file stays as it was and the message names it and the cause.
TEST_F(FileWrite, RefusedWriteNamesTheFileAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string& folder)> prepare;  // gives the path to write
        const char* cause;
        bool appendFails;  // a file that exists can take more lines in a read-only folder
    };
    // Each case gets a folder of its own name; prepare builds the obstacle there and returns the
    // path to write.
    const Case cases[] = {
        {"read-only file",
         [](const std::string& folder) {
             std::string path = folder + "/report.txt";
             Write(path, "old");
             ::chmod(path.c_str(), 0444);
             return path;
         },
         "the file is read-only", true},
        {"read-only folder",
         [](const std::string& folder) {
             std::string path = folder + "/report.txt";
             Write(path, "old");
             ::chmod(folder.c_str(), 0555);
             return path;
         },
         "is read-only", false},
        {"a folder in the file's place",
         [](const std::string& folder) {
             // A folder with the file's name: the target exists but is not a regular file.
             fs::create_directories(folder + "/report.txt");
             return folder + "/report.txt";
         },
         "it is a folder", true},
        {"a folder that cannot be created under a file",
         [](const std::string& folder) {
             // plain is a regular file, so plain/sub can never become a folder.
             Write(folder + "/plain", "old");
             return folder + "/plain/sub/report.txt";
         },
         "cannot be created", true},
        {"a folder that cannot be created under a read-only one",
         [](const std::string& folder) {
             ::chmod(folder.c_str(), 0555);
             return folder + "/sub/report.txt";
         },
         "cannot be created", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = Path(c.name);
        fs::create_directories(folder);
        std::string path = c.prepare(folder);
        std::set<std::string> before = Names(folder);
        // With a folder in the file's place there is no content to read, so content stays empty
        // and is compared only when a regular file is there.
        std::string content = fs::is_regular_file(path) ? Read(path) : "";
        mode_t mode = Mode(path);

        std::string failure = FailureOf([&] { Replace(path, "new content"); });
        EXPECT_NE(failure.find(path), std::string::npos) << failure;
        EXPECT_NE(failure.find(c.cause), std::string::npos) << failure;
        // An unchanged listing shows that no temporary file was left beside the target.
        EXPECT_EQ(Names(folder), before);
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(Read(path), content);
            EXPECT_EQ(Mode(path), mode);
        }
        // In the read-only folder the existing file still accepts an append, so that case skips
        // this part.
        if (c.appendFails) {
            failure = FailureOf([&] { com::AppendToFile(path, "a line\n", kNumber, "test"); });
            EXPECT_NE(failure.find(c.cause), std::string::npos) << failure;
            EXPECT_EQ(Names(folder), before);
            if (fs::is_regular_file(path)) {
                EXPECT_EQ(Read(path), content);
            }
        }
        ::chmod(folder.c_str(), 0755);
    }
}

TEST_F(FileWrite, SymbolicLinksAreWrittenThroughToTheirTarget) {
    fs::create_directories(mDir / "real");
    Write(Path("real/registry.xml"), "old");
    // hop points to real/registry.xml relative to mDir, and registry.xml points to hop by an
    // absolute path, so writing registry.xml passes through two links.
    fs::create_symlink("real/registry.xml", mDir / "hop");  // relative, resolved from its own folder
    fs::create_symlink(mDir / "hop", mDir / "registry.xml");
    fs::create_symlink(mDir / "real/not-yet.txt", mDir / "dangling");

    // WriteTarget follows the whole chain to the regular file that will be replaced.
    EXPECT_EQ(com::WriteTarget(Path("registry.xml")), Path("real/registry.xml"));
    Replace(Path("registry.xml"), "new");
    // Both links stay links; only the target's content changes.
    EXPECT_TRUE(fs::is_symlink(mDir / "registry.xml"));
    EXPECT_TRUE(fs::is_symlink(mDir / "hop"));
    EXPECT_EQ(Read(Path("real/registry.xml")), "new");

    // dangling points to a file that does not exist yet, and writing through the link creates that
    // file.
    Replace(Path("dangling"), "made through the link");
    EXPECT_TRUE(fs::is_symlink(mDir / "dangling"));
    EXPECT_EQ(Read(Path("real/not-yet.txt")), "made through the link");

    com::AppendToFile(Path("registry.xml"), " and more", kNumber, "test");
    EXPECT_EQ(Read(Path("real/registry.xml")), "new and more");
    // No temporary file remains in the target's folder either.
    EXPECT_EQ(Names(mDir / "real"), (std::set<std::string>{"not-yet.txt", "registry.xml"}));
}

// A full disk shows as a write that fails part-way; the file size limit makes one.
TEST_F(FileWrite, WriteFailingPartWayKeepsThePreviousContent) {
    std::string path = Path("report.html");
    // The old file is already larger than the limit below, which only stops writes that go past
    // 4096 bytes, so the file stays readable as it was.
    std::string old(10000, 'o');
    Write(path, old);
    std::string failure;
    {
        struct rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        struct rlimit small = saved;
        // 4096 bytes against 20000 to write: the write stops part-way with EFBIG, whose message
        // text is "File too large".
        small.rlim_cur = 4096;
        // SIGXFSZ would otherwise end the process; while it is ignored the oversized write just
        // returns an error.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &small);
        // The limit and the handler are restored straight after the call, before any check, so the
        // rest of the run can write freely.
        failure = FailureOf([&] { Replace(path, std::string(20000, 'n')); });
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_NE(failure.find(path), std::string::npos) << failure;
    EXPECT_NE(failure.find("File too large"), std::string::npos) << failure;
    EXPECT_EQ(Read(path), old);
    // Only the original name remains, so the half-written temporary file was removed.
    EXPECT_EQ(Names(mDir), std::set<std::string>{"report.html"});
}

// Content made while it is written: the pieces in order, and nothing of it when the maker fails
// part way (the old file stays, no temporary is left).
TEST_F(FileWrite, ContentWrittenInPiecesIsWholeOrNotAtAll) {
    std::string path = Path("report.html");
    Write(path, "old report");
    auto pieces = [](int count, bool failAtEnd) {
        // Piece i is 1000 copies of the letter 'a' + i % 26; with 300 pieces the file is 300000
        // bytes, and the last piece, i = 299, is 'a' + 13, that is 'n'.
        return [=](const com::PieceWriter& write) {
            for (int i = 0; i < count; ++i) write(std::string(1000, char('a' + i % 26)));
            if (failAtEnd) throw std::runtime_error("the report cannot be made");
        };
    };
    // The maker's own exception comes out unchanged rather than as a com::Error, even though all
    // 300 pieces were handed over first.
    EXPECT_THROW(com::WriteFileAtomically(path, pieces(300, true), kNumber, "test"), std::runtime_error);
    EXPECT_EQ(Read(path), "old report");
    EXPECT_EQ(Names(mDir), std::set<std::string>{"report.html"});

    com::WriteFileAtomically(path, pieces(300, false), kNumber, "test");
    std::string content = Read(path);
    ASSERT_EQ(content.size(), 300000u);
    EXPECT_EQ(content.substr(0, 1000), std::string(1000, 'a'));
    EXPECT_EQ(content.substr(299000), std::string(1000, char('a' + 299 % 26)));
    EXPECT_EQ(Names(mDir), std::set<std::string>{"report.html"});
}

TEST_F(FileWrite, AppendNeverTruncatesAndKeepsTheLinesOfTwoWritersWhole) {
    std::string path = Path("logs/connector.txt");
    // The logs folder does not exist yet; the first append creates it and the file, and the second
    // goes after it without truncating.
    com::AppendToFile(path, "first\n", kNumber, "test");
    com::AppendToFile(path, "second\n", kNumber, "test");
    EXPECT_EQ(Read(path), "first\nsecond\n");

    // Each line is 301 bytes with its newline; a line that mixes the two writers is counted under
    // others.
    constexpr int kLines = 200;
    const std::string parent(300, 'p'), child(300, 'c');
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child appends its lines alongside the parent and leaves through _exit, so it runs none
    // of the test framework's exit handling, which belongs to the parent.
    if (pid == 0) {
        for (int i = 0; i < kLines; ++i) com::AppendToFile(path, child + "\n", kNumber, "test");
        ::_exit(0);
    }
    for (int i = 0; i < kLines; ++i) com::AppendToFile(path, parent + "\n", kNumber, "test");
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An exception escaping in the child ends it abnormally, and this check turns that into a
    // failure here.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::istringstream lines(Read(path));
    std::string line;
    int parents = 0, children = 0, others = 0;
    while (std::getline(lines, line)) {
        if (line == parent) ++parents;
        else if (line == child) ++children;
        else if (line != "first" && line != "second") ++others;
    }
    EXPECT_EQ(parents, kLines);
    EXPECT_EQ(children, kLines);
    EXPECT_EQ(others, 0);
}

}  // namespace
