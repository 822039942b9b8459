// The files the command-line host writes (document, report, registry, the connector's log):
// written whole or not at all, never through a read-only file or folder, through links to their
// targets, and shared safely by two runs at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int Exit = -1;
    std::string Err;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

struct FileState {
    ino_t Inode = 0;
    timespec Modified{};
    mode_t Mode = 0;
    std::string Content;
    bool operator==(const FileState& other) const {
        return Inode == other.Inode && Modified.tv_sec == other.Modified.tv_sec &&
               Modified.tv_nsec == other.Modified.tv_nsec && Mode == other.Mode && Content == other.Content;
    }
};

FileState StateOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return {info.st_ino, info.st_mtim, static_cast<mode_t>(info.st_mode & 07777), ReadFile(path)};
}

class TessigRunFiles : public testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("TESSIG_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "TESSIG_BIN_DIR is not set";
        mProgram = fs::path(bin) / "tessig-run";
        mDir = fs::temp_directory_path() / ("tessig-run-files-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir / "work");
        mRegistry = mDir / "work" / "registry.xml";
    }
    void TearDown() override {
        for (auto& entry : fs::recursive_directory_iterator(mDir))
            if (entry.is_directory() && !entry.is_symlink()) ::chmod(entry.path().c_str(), 0755);
        ::chmod(mDir.c_str(), 0755);
        fs::remove_all(mDir);
    }

    // Starts tessig-run in the work folder with the test's registry; `fileLimit` (bytes) makes
    // every write past it fail as on a full disk.
    pid_t Start(const std::vector<std::string>& arguments, const std::string& errFile, long fileLimit = 0) {
        pid_t pid = ::fork();
        if (pid != 0) return pid;
        ::chdir((mDir / "work").c_str());
        ::setenv("TESSIG_REGISTRY", mRegistry.c_str(), 1);
        ::setenv("TESSIG_LOG_DIR", (mDir / "work").c_str(), 1);
        for (const auto& [name, value] : mEnvironment) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        int out = ::open("/dev/null", O_WRONLY);
        int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        if (fileLimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
            struct rlimit limit {static_cast<rlim_t>(fileLimit), static_cast<rlim_t>(fileLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv{const_cast<char*>(mProgram.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(mProgram.c_str(), argv.data());
        ::_exit(127);
    }
    static int Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Outcome Run(const std::vector<std::string>& arguments, long fileLimit = 0) {
        std::string errFile = (mDir / "err.txt").string();
        Outcome outcome;
        outcome.Exit = Wait(Start(arguments, errFile, fileLimit));
        outcome.Err = ReadFile(errFile);
        return outcome;
    }
    // An energy run on the built-in simulator that saves its document and report.
    Outcome Perform(const std::vector<std::string>& more = {}, long fileLimit = 0) {
        std::vector<std::string> arguments{"perform", "--test", "100", "--simulator", "--out", "energy.xml",
                                           "--report", "energy.html"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return Run(arguments, fileLimit);
    }
    fs::path Work(const std::string& name) const { return mDir / "work" / name; }

    fs::path mProgram;
    fs::path mDir;
    fs::path mRegistry;
    // Set (or, without a value, removed) in the program's environment after the defaults.
    std::map<std::string, std::optional<std::string>> mEnvironment;
};

// A full disk while the report is written: the run fails with a message, and the report and
// document of the previous run are still there, whole.
TEST_F(TessigRunFiles, FullDiskKeepsThePreviousDocumentAndReport) {
    Outcome first = Perform();
    ASSERT_EQ(first.Exit, 0) << first.Err;
    FileState report = StateOf(Work("energy.html"));
    // A file size limit between the two: the document is written, the report is not.
    size_t documentSize = ReadFile(Work("energy.xml")).size();
    ASSERT_GT(report.Content.size(), documentSize + 512);
    long limit = static_cast<long>((documentSize + report.Content.size()) / 2);
    std::set<std::string> names = Names(mDir / "work");

    Outcome full = Perform({}, limit);
    EXPECT_EQ(full.Exit, 7) << full.Err;
    EXPECT_NE(full.Err.find("energy.html"), std::string::npos) << full.Err;
    EXPECT_NE(full.Err.find("File too large"), std::string::npos) << full.Err;
    EXPECT_EQ(ReadFile(Work("energy.html")), report.Content);
    EXPECT_EQ(Names(mDir / "work"), names) << "no temporary file is left";
    std::string saved = ReadFile(Work("energy.xml"));
    EXPECT_EQ(saved.substr(saved.size() - 18), "</TessigDocument>\n") << "the document is whole";
}

// Output files and folders marked read-only are refused with the reason and stay as they were.
TEST_F(TessigRunFiles, ReadOnlyOutputIsRefusedAndKept) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* file;     // the output, in the work folder
        bool folderReadOnly;  // else the file itself
    };
    const Case cases[] = {
        {"read-only report", {"perform", "--test", "100", "--simulator", "--report", "old.html"}, "old.html", false},
        {"read-only document", {"perform", "--test", "100", "--simulator", "--out", "old.xml"}, "old.xml", false},
        {"report in a read-only folder",
         {"perform", "--test", "100", "--simulator", "--report", "locked/old.html"}, "locked/old.html", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = Work(c.file);
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "the previous output";
        ::chmod((c.folderReadOnly ? file.parent_path() : file).c_str(), c.folderReadOnly ? 0555 : 0444);
        FileState before = StateOf(file);

        Outcome run = Run(c.arguments);
        EXPECT_EQ(run.Exit, 7) << run.Err;
        EXPECT_NE(run.Err.find(c.file), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find("read-only"), std::string::npos) << run.Err;
        EXPECT_EQ(StateOf(file), before);
        ::chmod(file.parent_path().c_str(), 0755);
    }
}

// A read-only registry keeps its records; the run says that the analyzer's record was not kept
// instead of ending as a plain success.
TEST_F(TessigRunFiles, ReadOnlyRegistryIsReportedAndKept) {
    ASSERT_EQ(Run({"list"}).Exit, 0);
    ::chmod(mRegistry.c_str(), 0444);
    FileState before = StateOf(mRegistry);
    Outcome run = Run({"perform", "--test", "100", "--simulator"});
    EXPECT_EQ(run.Exit, 7) << run.Err;
    EXPECT_NE(run.Err.find(mRegistry.string()), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("read-only"), std::string::npos) << run.Err;
    EXPECT_EQ(StateOf(mRegistry), before);
}

TEST_F(TessigRunFiles, RegistryAndLogThatAreLinksAreWrittenThroughToTheirTargets) {
    fs::create_directories(mDir / "shared");
    fs::create_symlink(mDir / "shared" / "registry.xml", mRegistry);
    fs::create_symlink(mDir / "shared" / "connector.txt", Work("VandrelK40_WIFI_Connector.txt"));
    Outcome run = Perform();
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_TRUE(fs::is_symlink(mRegistry));
    EXPECT_TRUE(fs::is_symlink(Work("VandrelK40_WIFI_Connector.txt")));
    EXPECT_NE(ReadFile(mDir / "shared" / "registry.xml").find("VANDREL K40DP"), std::string::npos);
    EXPECT_NE(ReadFile(mDir / "shared" / "connector.txt").find("USB scan"), std::string::npos);

    // The log grows; it is never cut back to one run.
    std::string log = ReadFile(mDir / "shared" / "connector.txt");
    ASSERT_EQ(Perform().Exit, 0);
    EXPECT_EQ(ReadFile(mDir / "shared" / "connector.txt").substr(0, log.size()), log);
}

// Without TESSIG_LOG_DIR the connector's log goes to the program's state folder, and a run
// leaves nothing in the folder it was started in.
TEST_F(TessigRunFiles, RunWithoutALogFolderLeavesTheCurrentFolderAsItWas) {
    struct Case {
        const char* Name;
        std::map<std::string, std::optional<std::string>> Environment;
        fs::path Log;
    };
    const Case cases[] = {
        {"XDG_STATE_HOME", {{"XDG_STATE_HOME", (mDir / "state").string()}}, mDir / "state" / "tessig"},
        {"HOME", {{"XDG_STATE_HOME", std::nullopt}, {"HOME", (mDir / "home").string()}},
         mDir / "home" / ".local" / "state" / "tessig"},
    };
    mRegistry = mDir / "registry.xml";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        mEnvironment = c.Environment;
        mEnvironment["TESSIG_LOG_DIR"] = std::nullopt;
        mEnvironment["TESSIG_WAIT_SCALE"] = "0.1";
        Outcome run = Run({"perform", "--test", "100", "--simulator"});
        EXPECT_EQ(run.Exit, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        EXPECT_TRUE(Names(mDir / "work").empty());
        EXPECT_NE(ReadFile(c.Log / "VandrelK40_WIFI_Connector.txt").find("USB scan for K40"), std::string::npos);
    }
}

// A log folder that cannot be made (a file stands where it would go) costs the log, not the
// run: a passing run still passes, and the warning comes once, in the program's own voice.
TEST_F(TessigRunFiles, LogFolderThatCannotBeMadeIsToldOnceAndThePassingRunPasses) {
    std::ofstream(mDir / "state") << "a file, not a folder";
    mRegistry = mDir / "registry.xml";
    mEnvironment = {{"TESSIG_LOG_DIR", std::nullopt},
                    {"XDG_STATE_HOME", (mDir / "state").string()},
                    {"TESSIG_WAIT_SCALE", "0.1"}};
    Outcome run = Run({"perform", "--test", "100", "--simulator"});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    const std::string warning = "tessig-run: warning: the connector's log is not kept: ";
    ASSERT_EQ(run.Err.rfind(warning, 0), 0u) << run.Err;
    EXPECT_NE(run.Err.find((mDir / "state" / "tessig").string()), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;  // one line
    EXPECT_TRUE(Names(mDir / "work").empty());
}

// A registry that cannot be used is named with what is wrong with it, not taken for a missing
// catalogue.
TEST_F(TessigRunFiles, UnusableRegistryIsNamedWithWhatIsWrong) {
    ASSERT_EQ(Run({"list"}).Exit, 0);
    std::string whole = ReadFile(mRegistry);
    std::ofstream(mRegistry, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() - 20);
    Outcome damaged = Run({"list"});
    EXPECT_EQ(damaged.Exit, 3) << damaged.Err;
    EXPECT_NE(damaged.Err.find(mRegistry.string()), std::string::npos) << damaged.Err;
    EXPECT_NE(damaged.Err.find("damaged"), std::string::npos) << damaged.Err;
    EXPECT_EQ(damaged.Err.find("catalogue"), std::string::npos) << damaged.Err;
    EXPECT_EQ(ReadFile(mRegistry), whole.substr(0, whole.size() - 20));

    // The registry's folder cannot be made: a file stands where it would go.
    std::ofstream(Work("config")) << "not a folder";
    mRegistry = Work("config") / "tessig" / "registry.xml";
    Outcome noFolder = Run({"list"});
    EXPECT_EQ(noFolder.Exit, 3) << noFolder.Err;
    EXPECT_NE(noFolder.Err.find(Work("config").string() + "/tessig"), std::string::npos) << noFolder.Err;
    EXPECT_NE(noFolder.Err.find("cannot be created"), std::string::npos) << noFolder.Err;
    EXPECT_EQ(noFolder.Err.find("catalogue"), std::string::npos) << noFolder.Err;
}

// Listing the catalogue reads the settings; once they are stored it writes nothing at all.
TEST_F(TessigRunFiles, ListWritesNothingWhenTheSettingsAreThere) {
    ASSERT_EQ(Run({"list"}).Exit, 0);
    FileState registry = StateOf(mRegistry);
    std::set<std::string> names = Names(mDir / "work");
    ASSERT_EQ(Run({"list"}).Exit, 0);
    EXPECT_EQ(StateOf(mRegistry), registry);
    EXPECT_EQ(Names(mDir / "work"), names);
}

// The run's registry changes are written as it ends: a write that fails there (here a full
// disk) is reported naming the file, the passed run ends with exit 7, and the registry stays
// as it was, with nothing left beside it.
TEST_F(TessigRunFiles, RegistryWriteThatFailsAsTheRunEndsIsReportedAndKeepsTheFile) {
    ASSERT_EQ(Run({"perform", "--test", "100", "--simulator", "--sim-option", "serial=K40-OLD"}).Exit, 0);
    FileState before = StateOf(mRegistry);
    ASSERT_GT(before.Content.size(), 300u);
    std::set<std::string> names = Names(mDir / "work");

    Outcome run = Run({"perform", "--test", "100", "--simulator", "--sim-option", "serial=K40-NEW"}, 300);
    EXPECT_EQ(run.Exit, 7) << run.Err;
    EXPECT_NE(run.Err.find(mRegistry.string()), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("File too large"), std::string::npos) << run.Err;
    EXPECT_EQ(StateOf(mRegistry), before);
    EXPECT_EQ(Names(mDir / "work"), names) << "no temporary file is left";
}

// Two runs at once, each on its own analyzer model: both analyzers' records are kept.
TEST_F(TessigRunFiles, TwoRunsSharingTheRegistryKeepBothAnalyzerRecords) {
    ASSERT_EQ(Run({"list"}).Exit, 0);
    pid_t k40 = Start({"perform", "--test", "100", "--simulator", "--sim-model", "K40DP", "--sim-option",
                       "serial=K40-SERIAL"},
                      (mDir / "k40.txt").string());
    pid_t k30 = Start({"perform", "--test", "100", "--simulator", "--sim-model", "K30D", "--sim-option",
                       "serial=K30-SERIAL"},
                      (mDir / "k30.txt").string());
    EXPECT_EQ(Wait(k40), 0) << ReadFile(mDir / "k40.txt");
    EXPECT_EQ(Wait(k30), 0) << ReadFile(mDir / "k30.txt");
    std::string registry = ReadFile(mRegistry);
    EXPECT_NE(registry.find("K40-SERIAL"), std::string::npos) << registry;
    EXPECT_NE(registry.find("K30-SERIAL"), std::string::npos) << registry;
}

}  // namespace
