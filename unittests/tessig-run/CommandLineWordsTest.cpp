// The words a technician reads where a command line, a setting or a file is not what was meant:
// each names the cause as it stands (the entry of the port map, the plug-in a configuration
// belongs to, the option the command does not take) and a way that works, with the exit code a
// calling script tells apart; and what reads as it is written is taken (a status in quotes, a
// report's extension in capitals).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "TessigRunFixture.h"

namespace tessig_run_test {
namespace {

struct Words {
    const char* name;
    const char* arguments;
    const char* environment;
    int exit;
    const char* says;                // a part of stderr
    const char* saysNot = nullptr;   // no part of stderr
    const char* writes = nullptr;    // a file the run writes
    const char* holding = nullptr;   // a part of that file
};
void PrintTo(const Words& c, std::ostream* os) { *os << c.name; }

class CommandLineWords : public TessigRun, public testing::WithParamInterface<Words> {};

TEST_P(CommandLineWords, NameTheCauseAndTheWayThatWorks) {
    const Words& c = GetParam();
    std::ofstream(dir / "other.xml") << "<PlugInData PlugIn=\"Other\"><PresetEnergy>150</PresetEnergy></PlugInData>";
    std::ofstream(dir / "quoted.txt") << "press start\nwait-status \"Test in progress\" 20\nwait-result\npress next\n";
    std::ofstream(dir / "never.txt") << "press start\nwait-status \"Calibrating # 2\" 0.3\n";
    Outcome run = Run(std::string(c.arguments) + (c.writes ? std::string(" --report ") + c.writes : ""),
                      c.environment, 60s);
    ASSERT_FALSE(run.TimedOut) << "hung: " << run.Err;
    EXPECT_EQ(run.Exit, c.exit) << run.Out << run.Err;
    EXPECT_NE(run.Err.find(c.says), std::string::npos) << run.Err;
    if (c.saysNot) {
        EXPECT_EQ(run.Err.find(c.saysNot), std::string::npos) << run.Err;
    }
    if (c.exit == 2) {
        // A usage error is one line, and where the usage is.
        EXPECT_EQ(run.Err.rfind("tessig-run: ", 0), 0u) << run.Err;
        EXPECT_EQ(run.Err.find('\n'), run.Err.find("\nsee `tessig-run --help`\n")) << run.Err;
        EXPECT_EQ(run.Out.find("status:"), std::string::npos) << "nothing was run: " << run.Out;
    }
    if (c.writes) {
        EXPECT_NE(ReadFile(dir / c.writes).find(c.holding), std::string::npos) << c.writes;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineWords,
    testing::Values(
        // A port map entry that maps no port is named, not left to the scan to find its port
        // without a device.
        Words{"PortMapColonForEquals", "perform --test 100 --port 1", "TESSIG_SERIAL_PORTS=1:/dev/ttyS9", 2,
              "TESSIG_SERIAL_PORTS: the entry \"1:/dev/ttyS9\" cannot be used: it has no \"=\" between the port "
              "and the device; write PORT=DEVICE entries",
              "no serial device stands behind"},
        Words{"PortMapPortZero", "perform --test 100 --port 1", "TESSIG_SERIAL_PORTS='1=/dev/null;0=/dev/x'", 2,
              "the entry \"0=/dev/x\" cannot be used: \"0\" is no port number from 1 to 256"},
        Words{"PortMapPortBeyondTheLast", "perform --test 100", "TESSIG_SERIAL_PORTS=300=/dev/x", 2,
              "the entry \"300=/dev/x\" cannot be used: \"300\" is no port number from 1 to 256"},
        Words{"PortMapPortNoNumber", "query --port 1", "TESSIG_SERIAL_PORTS=x=/dev/y", 2,
              "the entry \"x=/dev/y\" cannot be used: \"x\" is no port number"},
        Words{"PortMapNoDevice", "query --port 1", "TESSIG_SERIAL_PORTS=1=", 2,
              "the entry \"1=\" cannot be used: port 1 is given no device"},
        // The simulator is the only port of its run: the map is not read.
        Words{"PortMapNotReadBesideTheSimulator", "perform --test 100 --simulator",
              "TESSIG_SERIAL_PORTS=1:/dev/ttyS9", 0, ""},

        // A status in double quotes is the text inside them, '#' included.
        Words{"QuotedStatusIsFound", "perform --test 100 --simulator --sim-option wave-trailer=* --operator quoted.txt",
              "", 0, "", "did not appear"},
        Words{"QuotedStatusIsNamedWithoutItsQuotes", "perform --test 100 --simulator --operator never.txt", "", 5,
              "script line 2: the status \"Calibrating # 2\" did not appear within 0.3 s"},

        // The report's extension in any letter case; its kind follows the extension.
        Words{"ReportInCapitalsIsAPage", "perform --test 100 --simulator", "", 0, "", nullptr, "R.HTML",
              "<!DOCTYPE html>"},
        Words{"ReportInMixedCaseIsText", "perform --test 100 --simulator", "", 0, "", nullptr, "R.TxT",
              "Test report\ntessig-run perform"},

        // A query asks a serial port: it has no simulator, and its hint says what it takes.
        Words{"QueryWithTheSimulator", "query --simulator", "", 2, "query takes --port N only, not --simulator"},
        Words{"QueryOnAPortWithTheSimulator", "query --port 3 --simulator", "", 2,
              "query takes --port N only, not --simulator"},
        Words{"QueryOnAnUnmappedPort", "query --port 7", "TESSIG_SERIAL_PORTS=3=/dev/null", 6,
              "no serial device stands behind port 7: map one with TESSIG_SERIAL_PORTS=\"7=/dev/ttyUSB0\"",
              "--simulator"},
        Words{"PerformOnAnUnmappedPort", "perform --test 100 --port 7", "TESSIG_SERIAL_PORTS=3=/dev/null", 6,
              "no serial device stands behind port 7: map one with TESSIG_SERIAL_PORTS=\"7=/dev/ttyUSB0\" (the "
              "analyzer's device), or use --simulator"},
        Words{"LoadWithAnOut", "load doc.xml --out copy.xml", "", 2,
              "load takes a document and --report FILE only, not --out"},
        Words{"ListWithAPort", "list --port 3", "", 2, "list takes no options, not --port"},

        // A configuration of another plug-in is named as such.
        Words{"ConfigurationOfAnotherPlugIn", "perform --test 100 --simulator --config other.xml", "", 5,
              "other.xml holds the configuration of the plug-in \"Other\", not of this plug-in (\"VandrelK40\")",
              "not a configuration element"}),
    [](const testing::TestParamInfo<Words>& info) { return std::string(info.param.name); });

using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// Runs tessig-run in `work` with its environment changed (a variable set, or unset where its
// value is none), as a user's shell would start it there; stderr in err.txt. The exit code, or
// -1 where it did not exit.
int RunInFolder(const fs::path& work, const fs::path& dir, const fs::path& binDir, const EnvironmentChanges& changes,
                const std::vector<std::string>& arguments) {
    // The program's environment and arguments, made before the fork: the child only changes
    // folder, redirects and executes.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        std::string entry = *variable;
        if (!changes.count(entry.substr(0, entry.find('=')))) environment.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) environment.push_back(name + "=" + *value);
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = (binDir / "tessig-run").string();
    std::vector<const char*> argv{program.c_str()};
    for (const auto& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    std::string folder = work.string(), outFile = (dir / "out.txt").string(), errFile = (dir / "err.txt").string();
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (chdir(folder.c_str()) != 0 || out < 0 || err < 0) _exit(126);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execve(program.c_str(), const_cast<char* const*>(argv.data()), envp.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.insert(entry.path().filename().string());
    return files;
}

// The connector's log without TESSIG_LOG_DIR goes to the program's state folder. A relative
// XDG_STATE_HOME is ignored (the log then goes under HOME), and with a relative HOME too the
// log is not kept, said once: the folder the run started in stays empty, and the run passes.
TEST_F(TessigRun, RelativeStateFoldersLeaveTheCurrentFolderEmpty) {
    struct Case {
        const char* Name;
        std::optional<std::string> StateHome;
        std::optional<std::string> Home;
        bool Kept;  // the log is kept under the absolute HOME
    };
    const Case cases[] = {
        {"RelativeStateHome", "state", (dir / "home").string(), true},
        {"DotStateHome", "./state", (dir / "home").string(), true},
        {"RelativeStateHomeAndHome", "state", "home", false},
        {"NoStateHomeAndARelativeHome", std::nullopt, "home", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(dir / "work");
        fs::remove_all(dir / "home");
        fs::create_directories(dir / "work");
        int exit = RunInFolder(dir / "work", dir, binDir,
                               {{"TESSIG_REGISTRY", (dir / "registry.xml").string()},
                                {"TESSIG_WAIT_SCALE", "0.1"},
                                {"TESSIG_LOG_DIR", std::nullopt},
                                {"XDG_STATE_HOME", c.StateHome},
                                {"HOME", c.Home}},
                               {"perform", "--test", "100", "--simulator"});
        std::string err = ReadFile(dir / "err.txt");
        EXPECT_EQ(exit, 0) << err;
        std::set<std::string> left = FilesIn(dir / "work");
        EXPECT_TRUE(left.empty()) << *left.begin();
        fs::path log = dir / "home" / ".local" / "state" / "tessig" / "VandrelK40_WIFI_Connector.txt";
        if (c.Kept) {
            EXPECT_NE(ReadFile(log).find("USB scan for K40"), std::string::npos);
            EXPECT_EQ(err, "");
        } else {
            EXPECT_FALSE(fs::exists(dir / "home"));
            const std::string warning = "tessig-run: warning: the connector's log is not kept: it has no folder";
            EXPECT_EQ(err.rfind(warning, 0), 0u) << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "said once: " << err;
        }
    }
}

// Without TESSIG_REGISTRY the registry is the user's, wherever a command starts: a relative
// XDG_CONFIG_HOME is ignored (the registry goes under HOME), and with no absolute HOME either
// every command ends with exit 3 before the plug-in is loaded, saying what to set. Nothing is
// ever made under the current folder. TESSIG_REGISTRY, our own setting, is taken as given.
TEST_F(TessigRun, TheRegistryIsNeverMadeUnderTheCurrentFolder) {
    struct Case {
        const char* Name;
        std::optional<std::string> ConfigHome;
        std::optional<std::string> Home;
        std::optional<std::string> Registry;
        const char* Made;  // the registry file the commands make, relative to the test's folder
    };
    const std::string home = (dir / "home").string();
    const Case cases[] = {
        {"RelativeConfigHome", "cfg", home, std::nullopt, "home/.config/tessig/registry.xml"},
        {"AbsoluteConfigHome", (dir / "cfg").string(), home, std::nullopt, "cfg/tessig/registry.xml"},
        {"RelativeHome", std::nullopt, "relhome", std::nullopt, nullptr},
        {"EmptyHome", std::nullopt, "", std::nullopt, nullptr},
        {"NoHome", "cfg", std::nullopt, std::nullopt, nullptr},
        {"RelativeRegistryTakenAsGiven", std::nullopt, "", "own.xml", "work/own.xml"},
    };
    const std::vector<std::vector<std::string>> commands = {
        {"list"}, {"query", "--port", "3"}, {"load", "doc.xml"}, {"perform", "--test", "100", "--simulator"}};
    for (const Case& c : cases) {
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(c.Name) + ": " + command[0]);
            fs::remove_all(dir / "work");
            fs::remove_all(dir / "home");
            fs::remove_all(dir / "cfg");
            fs::create_directories(dir / "work");
            int exit = RunInFolder(dir / "work", dir, binDir,
                                   {{"TESSIG_REGISTRY", c.Registry},
                                    {"TESSIG_WAIT_SCALE", "0.1"},
                                    {"TESSIG_LOG_DIR", (dir / "logs").string()},
                                    {"TESSIG_SERIAL_PORTS", std::nullopt},
                                    {"XDG_CONFIG_HOME", c.ConfigHome},
                                    {"HOME", c.Home}},
                                   command);
            std::string err = ReadFile(dir / "err.txt");
            std::set<std::string> left = FilesIn(dir / "work");
            if (c.Made) {
                // list and perform pass, and make the registry with the plug-in's settings;
                // query finds no analyzer and load no document, after they read the registry.
                EXPECT_NE(exit, 3) << err;
                if (command[0] == "list" || command[0] == "perform") {
                    EXPECT_TRUE(fs::exists(dir / c.Made)) << err;
                }
                if (c.Registry) left.erase(*c.Registry), left.erase(*c.Registry + ".lock");
                EXPECT_TRUE(left.empty()) << *left.begin();
            } else {
                EXPECT_EQ(exit, 3) << err;
                EXPECT_NE(err.find("The registry has no place"), std::string::npos) << err;
                EXPECT_NE(err.find("set TESSIG_REGISTRY"), std::string::npos) << err;
                EXPECT_TRUE(left.empty()) << *left.begin();
                EXPECT_FALSE(fs::exists(dir / "home"));
                EXPECT_FALSE(fs::exists(dir / "cfg"));
            }
        }
    }
}

}  // namespace
}  // namespace tessig_run_test
