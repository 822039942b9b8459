// What the command line refuses before anything runs: each with its exit code and the one line
// that says why, and the files it names left as they were.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "TessigRunFixture.h"
#include "tessig-run/InputFile.h"

namespace tessig_run_test {
namespace {

// Makes a socket's file in the folder (it stays once its socket is closed). Bound from a child
// process that works in the folder: a socket's path has room for about a hundred characters
// only, fewer than a test's folder may take.
bool MakeSocketFile(const fs::path& folder, const char* name) {
    pid_t child = fork();
    if (child == 0) {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, name, sizeof address.sun_path - 1);
        _exit(fd >= 0 && chdir(folder.c_str()) == 0 &&
                      bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
                  ? 0
                  : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Refused {
    const char* name;
    const char* arguments;
    const char* environment;
    int exit;
    const char* says;  // a part of the message
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class CommandLineRefusals : public TessigRun, public testing::WithParamInterface<Refused> {};

TEST_P(CommandLineRefusals, EndBeforeAnythingRunsWithTheirExitCodeAndWhy) {
    // The report of an earlier run, a link to it, a script, and a FIFO where a file would be.
    std::ofstream(dir / "run.txt") << "the last good report";
    fs::create_symlink("run.txt", dir / "link.txt");
    fs::create_symlink("new.txt", dir / "new-link.txt");  // a link to a file still to be made
    std::ofstream(dir / "measured.txt") << "press start\nwait-result\npress next\n";
    ASSERT_EQ(mkfifo((dir / "fifo.xml").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir / "locked.xml.lock").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.xml.lock");
    // A link to the registry's lock file, and one to the registry, for outputs that name them.
    fs::create_symlink("registry.xml.lock", dir / "lock-link.txt");
    fs::create_symlink("registry.xml", dir / "registry-link.xml");
    // A document to load, a socket, and a file past what any document holds (holes only).
    std::ofstream(dir / "doc.xml") << "<TessigDocument/>";
    ASSERT_TRUE(MakeSocketFile(dir, "socket.xml"));
    std::ofstream(dir / "huge.xml").close();
    fs::resize_file(dir / "huge.xml", tessig_run::kLargestInput + 1);
    Outcome run = Run(GetParam().arguments, GetParam().environment, 30s);
    ASSERT_FALSE(run.TimedOut) << "hung: " << run.Err;
    EXPECT_EQ(run.Exit, GetParam().exit) << run.Out << run.Err;
    EXPECT_NE(run.Err.find(GetParam().says), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.rfind("tessig-run: ", 0), 0u) << run.Err;
    // A usage error says where the usage is, as every one does.
    EXPECT_EQ(run.Err.find("see `tessig-run --help`") != std::string::npos, GetParam().exit == 2) << run.Err;
    EXPECT_EQ(run.Out.find("status:"), std::string::npos) << "nothing was run: " << run.Out;
    EXPECT_EQ(ReadFile(dir / "run.txt"), "the last good report");
    EXPECT_EQ(ReadFile(dir / "measured.txt"), "press start\nwait-result\npress next\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefusals,
    testing::Values(
        Refused{"OutAndReportOneFile", "perform --test 100 --simulator --out run.txt --report run.txt", "", 2,
                "--out and --report name one file (run.txt): give each its own"},
        Refused{"OneFileThroughDotSlash", "perform --test 100 --simulator --out run.txt --report ./run.txt", "", 2,
                "--out and --report name one file (./run.txt)"},
        Refused{"OneFileThroughALink", "perform --test 100 --simulator --out link.txt --report run.txt", "", 2,
                "--out and --report name one file (run.txt)"},
        Refused{"OneNewFileTwice", "perform --test 100 --simulator --out new.txt --report ./sub/../new.txt", "", 2,
                "--out and --report name one file"},
        Refused{"OneNewFileThroughALink", "perform --test 100 --simulator --out new-link.txt --report new.txt", "",
                2, "--out and --report name one file (new.txt)"},
        Refused{"ReportOverTheScript", "perform --test 100 --simulator --operator measured.txt --report measured.txt", "",
                2, "--report and --operator name one file (measured.txt)"},
        Refused{"ReportOverTheLoadedDocument", "load run.txt --report ./run.txt", "", 2,
                "--report and the document name one file (run.txt)"},
        Refused{"EmptyOut", "perform --test 100 --simulator --out ''", "", 2, "--out needs a file name, not an empty one"},
        Refused{"EmptyReport", "perform --test 100 --simulator --report ''", "", 2,
                "--report needs a file name, not an empty one"},
        Refused{"EmptyConfig", "perform --test 100 --simulator --config ''", "", 2,
                "--config needs a file name, not an empty one"},
        Refused{"EmptyOperator", "perform --test 100 --simulator --operator ''", "", 2,
                "--operator needs a file name, not an empty one"},
        Refused{"EmptyDocument", "load ''", "", 2, "load needs a document's file name, not an empty one"},
        Refused{"FifoRegistryList", "list", "TESSIG_REGISTRY=fifo.xml", 3,
                "The registry file fifo.xml is no plain file"},
        Refused{"FifoRegistryPerform", "perform --test 100 --simulator --out out.xml", "TESSIG_REGISTRY=fifo.xml", 3,
                "The registry file fifo.xml is no plain file"},
        // A lock file of the wrong kind is found with the registry, before the plug-in has
        // done anything (not only once the command's changes are written at its end).
        Refused{"FifoRegistryLockFile", "list", "TESSIG_REGISTRY=locked.xml", 3,
                "locked.xml.lock is no plain file (a FIFO)"},
        Refused{"FolderRegistryLockFile", "list", "TESSIG_REGISTRY=folder.xml", 3,
                "The registry file folder.xml cannot be locked for a change: folder.xml.lock is no plain file (a folder)"},
        Refused{"FifoRegistryLockFileBeforeARun", "perform --test 100 --simulator --out out.xml",
                "TESSIG_REGISTRY=locked.xml", 3, "locked.xml.lock is no plain file (a FIFO)"},
        Refused{"FolderRegistryLockFileBeforeALoad", "load doc.xml --report doc.txt", "TESSIG_REGISTRY=folder.xml", 3,
                "folder.xml.lock is no plain file (a folder)"},
        // The registry and its lock file are written by the command itself.
        Refused{"OutOverTheRegistry", "perform --test 100 --simulator --out registry.xml", "TESSIG_REGISTRY=registry.xml",
                2, "--out names the registry file (registry.xml, TESSIG_REGISTRY), which the command writes itself"},
        Refused{"OutOverTheRegistryThroughDotSlash", "perform --test 100 --simulator --out ./registry.xml",
                "TESSIG_REGISTRY=registry.xml", 2, "--out names the registry file (registry.xml, TESSIG_REGISTRY)"},
        Refused{"OutOverTheRegistryThroughALink", "perform --test 100 --simulator --out registry-link.xml",
                "TESSIG_REGISTRY=registry.xml", 2, "--out names the registry file (registry.xml, TESSIG_REGISTRY)"},
        Refused{"ReportOverATextRegistry", "perform --test 100 --simulator --report registry.txt",
                "TESSIG_REGISTRY=./registry.txt", 2, "--report names the registry file (./registry.txt, TESSIG_REGISTRY)"},
        Refused{"ReportOverTheLoadedDocumentsRegistry", "load doc.xml --report registry.txt",
                "TESSIG_REGISTRY=registry.txt", 2, "--report names the registry file (registry.txt, TESSIG_REGISTRY)"},
        Refused{"OutOverTheRegistryLockFile", "perform --test 100 --simulator --out registry.xml.lock",
                "TESSIG_REGISTRY=registry.xml", 2,
                "--out names the registry's lock file (registry.xml.lock), which the command uses itself"},
        Refused{"ReportOverTheRegistryLockFileThroughALink", "perform --test 100 --simulator --report lock-link.txt",
                "TESSIG_REGISTRY=registry.xml", 2, "--report names the registry's lock file (registry.xml.lock)"},
        // Files read as documents: a device or a socket is no file, and nothing is read past
        // what any document holds.
        Refused{"ConfigurationFromDevZero", "perform --test 100 --simulator --config /dev/zero", "", 9,
                "cannot read the configuration /dev/zero: it is a device, not a file"},
        Refused{"ConfigurationFromDevNull", "perform --test 100 --simulator --config /dev/null", "", 9,
                "cannot read the configuration /dev/null: it is a device, not a file"},
        Refused{"OperatorScriptFromDevZero", "perform --test 100 --simulator --operator /dev/zero", "", 9,
                "cannot read the operator script /dev/zero: it is a device, not a file"},
        Refused{"DocumentFromDevZero", "load /dev/zero", "", 9, "cannot read the document /dev/zero: it is a device, not a file"},
        Refused{"ConfigurationThatIsASocket", "perform --test 100 --simulator --config socket.xml", "", 9,
                "cannot read the configuration socket.xml: it is a socket, not a file"},
        Refused{"OperatorScriptThatIsASocket", "perform --test 100 --simulator --operator socket.xml", "", 9,
                "cannot read the operator script socket.xml: it is a socket, not a file"},
        Refused{"ConfigurationPastTheLargestDocument", "perform --test 100 --simulator --config huge.xml", "", 9,
                "cannot read the configuration huge.xml: it holds more than 512 MiB, more than any saved document"},
        Refused{"DocumentPastTheLargestDocument", "load huge.xml", "", 9,
                "cannot read the document huge.xml: it holds more than 512 MiB"},
        Refused{"OperatorScriptPastTheLargestDocument", "perform --test 100 --simulator --operator huge.xml", "", 9,
                "cannot read the operator script huge.xml: it holds more than 512 MiB"},
        Refused{"UnknownTestType", "perform --test 150 --simulator", "", 4,
                "no test type 150 in the catalogue (`tessig-run list` shows the test types)"},
        Refused{"UnknownStandard", "perform --test 100 --simulator --standard NOPE", "", 2,
                "the element has no standard \"NOPE\"; its standards: "},
        Refused{"UnknownSimulatorOption", "perform --test 100 --simulator --sim-option foo=bar", "", 2,
                "--sim-option foo=bar"},
        Refused{"PulseParametersNeedAStop", "perform --test 900 --simulator", "", 2,
                "test type 900 runs until the operator's Stop: give it with --operator SCRIPT (press start, sleep MS, "
                "press stop, wait-result, press next) or --interactive"},
        Refused{"NoiseNeedsAStopAndAVerdict", "perform --test 1200 --simulator", "", 2,
                "test type 1200 runs until the operator's Stop and takes the operator's verdict: give them with "
                "--operator SCRIPT (press start, sleep MS, press stop, wait-result, verdict pass|fail, press next)"}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// An output refused for naming the registry (or its lock file) leaves the registry as it was:
// every later command can still read it.
TEST_F(TessigRun, RegistryNamedAsAnOutputStaysWhole) {
    struct Case {
        const char* Name;
        const char* Registry;
        const char* Arguments;
    };
    const Case cases[] = {
        {"document", "registry.xml", "perform --test 100 --simulator --out registry.xml"},
        {"report", "registry.txt", "perform --test 100 --simulator --report ./registry.txt"},
        {"lock file", "registry.xml", "perform --test 100 --simulator --out registry.xml.lock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string registry = std::string("TESSIG_REGISTRY=") + c.Registry;
        ASSERT_EQ(Run("list", registry).Exit, 0);
        const std::string before = ReadFile(dir / c.Registry);
        const std::string lock = ReadFile(dir / (std::string(c.Registry) + ".lock"));
        Outcome run = Run(c.Arguments, registry);
        EXPECT_EQ(run.Exit, 2) << run.Err;
        EXPECT_EQ(ReadFile(dir / c.Registry), before);
        EXPECT_EQ(ReadFile(dir / (std::string(c.Registry) + ".lock")), lock);
        Outcome later = Run("list", registry);
        EXPECT_EQ(later.Exit, 0) << later.Err;
    }
}

// A registry file that exists but holds nothing (as `mktemp` makes it) is a new registry, as a
// missing one is; one that holds anything else it cannot read is damaged, and left as it is.
TEST_F(TessigRun, EmptyRegistryFileIsANewRegistryAndWhitespaceIsDamage) {
    struct Case {
        const char* Name;
        const char* Content;
        int Exit;
    };
    const Case cases[] = {{"empty", "", 0}, {"whitespace only", " \n", 3}, {"a line end", "\n", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path registry = dir / (std::string(c.Name) + ".xml");
        std::ofstream(registry) << c.Content;
        Outcome run = Run("perform --test 100 --simulator", "TESSIG_REGISTRY=" + Quote(registry.string()));
        EXPECT_EQ(run.Exit, c.Exit) << run.Err;
        if (c.Exit == 0) {
            // It holds the plug-in's settings and the analyzer's record now, and reads again.
            EXPECT_NE(ReadFile(registry).find("VANDREL K40DP"), std::string::npos) << ReadFile(registry);
            EXPECT_EQ(Run("list", "TESSIG_REGISTRY=" + Quote(registry.string())).Exit, 0);
        } else {
            EXPECT_NE(run.Err.find(registry.string() + " is damaged"), std::string::npos) << run.Err;
            EXPECT_EQ(run.Out.find("status:"), std::string::npos) << "nothing was run: " << run.Out;
            EXPECT_EQ(ReadFile(registry), c.Content);
        }
    }
}

// A configuration or an operator script given through a FIFO is read as the stream it is: the
// run waits for its writer, takes what it writes, and runs on it.
TEST_F(TessigRun, InputThroughAFifoIsReadAsAStream) {
    struct Case {
        const char* Name;
        const char* Option;
        std::string Content;
    };
    const Case cases[] = {{"configuration", "--config", kEnergyLimit},
                          {"operator script", "--operator", "press start\nwait-result\npress next\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path fifo = dir / "input.fifo";
        fs::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        Child child = Start(std::string("perform --test 100 --simulator --out e.xml ") + c.Option + " input.fifo");
        // The writer's end opens once the run has opened the reader's.
        int writer = -1;
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (writer < 0 && Running(child) && std::chrono::steady_clock::now() < until) {
            writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer < 0) std::this_thread::sleep_for(20ms);
        }
        ASSERT_GE(writer, 0) << "the run ended without reading the FIFO: " << ReadFile(dir / "err.txt");
        EXPECT_EQ(::write(writer, c.Content.data(), c.Content.size()), static_cast<ssize_t>(c.Content.size()));
        ::close(writer);
        Outcome run = Wait(child, 60s);
        EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
        EXPECT_NE(ReadFile(dir / "e.xml").find("<TessigDocument"), std::string::npos);
        // The configuration's limit judged the run (without it: "passed — no limits enabled").
        if (c.Option == std::string("--config")) {
            EXPECT_NE(run.Out.find("  status: passed\n"), std::string::npos) << run.Out;
        }
    }
}

// The document a run was configured from may be saved over by that run: it is read whole first.
TEST_F(TessigRun, OutMayReplaceTheConfigurationItWasReadFrom) {
    std::ofstream(dir / "energy.xml") << kEnergyLimit;
    Outcome run = Run("perform --test 100 --simulator --config energy.xml --out ./energy.xml");
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(ReadFile(dir / "energy.xml").find("<TessigDocument"), std::string::npos);
}

}  // namespace
}  // namespace tessig_run_test
