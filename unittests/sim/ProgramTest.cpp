// The analyzer-sim program: its first output line, its options, and its end when stdin closes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "LinePeer.h"

using ms = std::chrono::milliseconds;

namespace {

// The programs are built beside the test programs; TESSIG_BIN_DIR names the place when set.
std::string ProgramDir() {
    // A non-empty TESSIG_BIN_DIR wins; otherwise the directory of the running test binary is used,
    // and "." if that link cannot be read.
    if (const char* dir = std::getenv("TESSIG_BIN_DIR"); dir && *dir) return dir;
    char self[4096];
    // readlink does not terminate the string, so only the returned n bytes are used.
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return ".";
    std::string path(self, n);
    return path.substr(0, path.rfind('/'));
}

// The program as a child process with a pipe to its stdin and one from its stdout.
class Program {
public:
    // The path is built before fork so the child can exec it without any further work.
    explicit Program(const std::vector<std::string>& args) {
        std::string path = ProgramDir() + "/analyzer-sim";
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe");
        mPid = ::fork();
        // In the child, stdin and stdout become the pipe ends, stderr goes to /dev/null, and the
        // parent's ends are closed; _exit(127) keeps a failed exec from running test code in the
        // child.
        if (mPid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, 2);
            ::close(in[1]);
            ::close(out[0]);
            std::vector<char*> argv{const_cast<char*>(path.c_str())};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(path.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        mStdin = in[1];
        mStdout = out[0];
    }
    // Closing stdin comes first; if WaitExit already reaped the child, mPid is -1 and the kill is
    // skipped.
    ~Program() {
        CloseStdin();
        if (mPid > 0) {
            ::kill(mPid, SIGKILL);
            ::waitpid(mPid, nullptr, 0);
        }
        ::close(mStdout);
    }
    // Reading one byte at a time consumes nothing past the newline; the line ends early if no byte
    // arrives for 5 s.
    std::string FirstLine() {
        std::string line;
        char c;
        pollfd p{mStdout, POLLIN, 0};
        while (::poll(&p, 1, 5000) > 0 && ::read(mStdout, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    void WriteStdin(const std::string& text) { [[maybe_unused]] auto n = ::write(mStdin, text.data(), text.size()); }
    void CloseStdin() {
        if (mStdin >= 0) ::close(mStdin);
        mStdin = -1;
    }
    // The exit status, or -1 when it did not end within the time.
    int WaitExit(ms timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(mPid, &status, WNOHANG) == mPid) {
                mPid = -1;
                // 128 stands for a child that ended by a signal rather than an exit.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            ::usleep(10000);
        }
        return -1;
    }

private:
    pid_t mPid = -1;
    int mStdin = -1;
    int mStdout = -1;
};

// "--option" takes more than one value after it here: both discharge-polls=-1 and voltage=2000.
TEST(ProgramTest, PrintsTheDeviceAndAnswersWithTheGivenIdentityAndValues) {
    Program program({"--model", "K30D", "--serial", "30-777", "--firmware", "1.01", "--energy", "200",
                     "--option", "discharge-polls=-1", "voltage=2000"});
    std::string path = program.FirstLine();
    ASSERT_EQ(path.rfind("/dev/", 0), 0u) << path;
    LinePeer peer = LinePeer::OpenDevice(path);
    EXPECT_EQ(peer.Ask("IDENT\n"), "VANDREL K30D,1.01\r\n");
    EXPECT_EQ(peer.Ask("SN\n"), "30-777\r\n");
    EXPECT_EQ(peer.Ask("DREADY\r"), "*\r\n");
    // With discharge-polls=-1 the discharge waits for the "discharge" line written to stdin.
    EXPECT_EQ(peer.ReadFor(ms(200)), "");  // manual discharge: waits for the operator
    program.WriteStdin("discharge\n");
    EXPECT_EQ(peer.ReadLine(), "1,200.0,2000,36.4,4.12,6.85\r\n");
    program.CloseStdin();
    // Closing stdin ends the program with status 0.
    EXPECT_EQ(program.WaitExit(ms(5000)), 0);
}

TEST(ProgramTest, BiphasicOnTcpWithAFault) {
    // With "--tcp 0" the first line is the port number instead of a device path; "error=REMOTE:3"
    // makes REMOTE fail with code 3.
    Program program({"--tcp", "0", "--biphasic", "--option", "discharge-delay=0", "--option", "error=REMOTE:3"});
    int port = std::atoi(program.FirstLine().c_str());
    ASSERT_GT(port, 0);
    LinePeer peer = LinePeer::Connect(static_cast<uint16_t>(port));
    EXPECT_EQ(peer.Ask("REMOTE\r"), "!0003\r\n");
    peer.Write("DREADY\r");
    // With discharge-delay=0 the "*" and the biphasic report come together, so both lines are read
    // as one.
    EXPECT_EQ(peer.ReadLines(2), "*\r\n2,150.2,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00\r\n");
}

TEST(ProgramTest, RefusesBadArguments) {
    // Each bad argument must end the program with status 2.
    for (std::vector<std::string> args : {std::vector<std::string>{"--model", "K50"},
                                          std::vector<std::string>{"--option", "nosuch=1"},
                                          std::vector<std::string>{"--option", "type=4"},
                                          std::vector<std::string>{"--energy", "abc"},
                                          std::vector<std::string>{"--bogus"}}) {
        Program program(args);
        EXPECT_EQ(program.WaitExit(ms(5000)), 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    }
}

}  // namespace
