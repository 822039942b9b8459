/*
 * Runs tessig-run as a child through /bin/sh in a temporary folder of the test's own, with stdout
 * and stderr going to out.txt and err.txt there and stdin coming from /dev/null or from a pipe the
 * test types keys into. MakeFolder must come first, because it sets binDir and dir, which Start,
 * WaitForOutput and Wait build their paths from. Tests poll those files with WaitForOutput, which
 * never reaps the child; Wait then reaps it, killing it once it passes its limit. TessigRun adds
 * an analyzer simulator child, wired by pipes, whose first stdout line is its device path.
 */
#include "TessigRunFixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace tessig_run_test {

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string RowOf(const std::string& out, const std::string& key) {
    // This matches the first "  KEY " anywhere in the text. If no newline follows it, find gives
    // npos and substr takes the text up to its end.
    size_t at = out.find("  " + key + " ");
    if (at == std::string::npos) return "<no row " + key + ">";
    return out.substr(at, out.find('\n', at) - at);
}

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    // Each quote becomes '\'' (close the quote, an escaped quote, reopen), so "it's" becomes
    // 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

namespace {
// Descriptors of the test process (a simulator's pseudo-terminal among them) must not live on
// in the child: a line the simulator closes would otherwise stay open. One call closes them all;
// a close per possible descriptor (tens of thousands) cost every started run a tenth of a second.
void CloseInherited() {
    // Descriptors 0 to 2 are kept because the caller has already set them with dup2. When the call
    // fails, the loop closes each descriptor up to the open-file limit, capped at 65536.
    if (syscall(SYS_close_range, 3u, ~0u, 0u) == 0) return;
    long last = sysconf(_SC_OPEN_MAX);
    if (last < 0 || last > 65536) last = 65536;
    for (int fd = 3; fd < last; ++fd) close(fd);
}
}  // namespace

void RunFixture::MakeFolder(const std::string& name) {
    const char* bin = std::getenv("TESSIG_BIN_DIR");
    // ASSERT only returns from this function, so on failure dir stays unset.
    ASSERT_NE(bin, nullptr) << "TESSIG_BIN_DIR is not set";
    binDir = bin;
    // One folder, never a folder in a folder: a parameterised test's name holds a '/', which would
    // make a parent that RemoveFolder leaves behind. Everything but letters, digits, '.', '_' and
    // '-' becomes '_', so that the name is a single path component.
    std::string flat = name;
    for (char& c : flat) {
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
        if (!safe) c = '_';
    }
    // The process id keeps suite processes that run at the same time apart. remove_all clears
    // whatever a run before left under the same name.
    dir = fs::temp_directory_path() / ("tessig-run-test-" + std::to_string(getpid()) + "-" + flat);
    fs::remove_all(dir);
    fs::create_directories(dir);
}

void RunFixture::RemoveFolder() {
    std::error_code ignored;
    // The error_code overload keeps the cleanup from throwing.
    fs::remove_all(dir, ignored);
}

Child RunFixture::Start(const std::string& arguments, const std::string& environment, bool stdinPipe) {
    // With exec, tessig-run replaces the shell, so Pid is its own process id, and Wait's SIGKILL
    // and waitpid reach it. The arguments and the environment go in unquoted, as shell words.
    std::string command = "cd " + Quote(dir.string()) + " && exec env TESSIG_REGISTRY=" +
                          Quote((dir / "registry.xml").string()) + " TESSIG_LOG_DIR=" + Quote(dir.string()) + " " +
                          kShortWaits + " " + environment + " " + Quote((binDir / "tessig-run").string()) + " " + arguments + " >" +
                          Quote((dir / "out.txt").string()) + " 2>" + Quote((dir / "err.txt").string()) +
                          (stdinPipe ? "" : " </dev/null");
    int input[2] = {-1, -1};
    // When the pipe fails, a default Child with Pid -1 comes back, and Running and Wait treat it
    // as ended.
    if (stdinPipe && pipe(input) != 0) return {};
    Child child;
    // Taken before the fork: Wait's limit counts from here, not from when Wait is called.
    child.Started = std::chrono::steady_clock::now();
    child.Pid = fork();
    if (child.Pid == 0) {
        // The pipe's read end becomes fd 0 before CloseInherited closes the original pipe
        // descriptors, the write end among them. Otherwise the child would hold its own writer,
        // and closing In would never bring end of input.
        if (stdinPipe) dup2(input[0], STDIN_FILENO);
        CloseInherited();
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // This is reached only if execl fails; _exit leaves the parent's copied state alone.
        _exit(127);
    }
    if (stdinPipe) {
        close(input[0]);
        child.In = input[1];
    }
    return child;
}

bool RunFixture::Running(const Child& child) {
    siginfo_t info{};
    if (child.Pid <= 0 || waitid(P_PID, static_cast<id_t>(child.Pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return false;
    // WNOWAIT leaves the process unreaped. With WNOHANG and no exit yet, the zeroed si_pid stays
    // 0.
    return info.si_pid == 0;
}

bool RunFixture::WaitForOutput(const Child& child, const std::function<bool(const std::string&)>& shown,
                               bool fromErr, std::chrono::seconds limit) const {
    const fs::path file = dir / (fromErr ? "err.txt" : "out.txt");
    auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Asked before reading, so that what it wrote before it ended is read too.
        bool running = Running(child);
        if (shown(ReadFile(file))) return true;
        // The output is read once more after the process ends, then polled every 20 ms until the
        // limit.
        if (!running || std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(20ms);
    }
}

bool RunFixture::Keys(const Child& child, const std::string& keys) {
    return child.In >= 0 && write(child.In, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
}

std::function<bool(const std::string&)> RunFixture::Accepted(const std::string& command) {
    return [command](const std::string& trace) {
        size_t sent = trace.find("> " + command);
        // "< *" is searched only after the first "> command", so a reply to an earlier command
        // does not count.
        return sent != std::string::npos && trace.find("< *", sent) != std::string::npos;
    };
}

Outcome RunFixture::StopAndGoOn(Child& child, const std::string& verdictKey) {
    EXPECT_TRUE(Keys(child, "t"));
    if (!verdictKey.empty()) {
        // Each key is typed only after the view shows it, so the key cannot arrive before the view
        // accepts it.
        EXPECT_TRUE(WaitForOutput(child, "P pass")) << OutSoFar();
        EXPECT_TRUE(Keys(child, verdictKey));
    }
    EXPECT_TRUE(WaitForOutput(child, "n next")) << OutSoFar();
    EXPECT_TRUE(Keys(child, "n"));
    // The 60 s count from Started, so they include the time the run has already taken.
    return Wait(child, 60s);
}

Outcome RunFixture::Wait(Child& child, std::chrono::seconds limit) {
    Outcome outcome;
    if (child.Pid <= 0) return outcome;
    int status = 0;
    for (;;) {
        pid_t done = waitpid(child.Pid, &status, WNOHANG);
        if (done == child.Pid) break;
        if (std::chrono::steady_clock::now() - child.Started > limit) {
            kill(child.Pid, SIGKILL);
            // The blocking waitpid reaps the killed process, so status is set.
            waitpid(child.Pid, &status, 0);
            outcome.TimedOut = true;
            break;
        }
        std::this_thread::sleep_for(20ms);
    }
    // Pid -1 makes a second Wait return an empty Outcome right away.
    if (child.In >= 0) close(child.In);
    child.In = -1;
    child.Pid = -1;
    outcome.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - child.Started).count();
    outcome.Exit = WIFEXITED(status) && !outcome.TimedOut ? WEXITSTATUS(status) : -1;
    outcome.Out = ReadFile(dir / "out.txt");
    outcome.Err = ReadFile(dir / "err.txt");
    return outcome;
}

// A parameterised test's name holds '/', and MakeFolder flattens it.
void TessigRun::SetUp() { MakeFolder(testing::UnitTest::GetInstance()->current_test_info()->name()); }

void TessigRun::TearDown() {
    if (simulatorPid > 0) {
        kill(simulatorPid, SIGTERM);
        // The simulator replaced its shell through exec, so the SIGTERM reaches it, and waitpid
        // reaps it.
        waitpid(simulatorPid, nullptr, 0);
    }
    if (simulatorIn) fclose(simulatorIn);
    RemoveFolder();
}

std::string TessigRun::StartSimulator(const std::string& arguments) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return "";
    simulatorPid = fork();
    if (simulatorPid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        CloseInherited();
        std::string program = (binDir / "analyzer-sim").string();
        std::string shell = Quote(program) + " --pty " + arguments;
        execl("/bin/sh", "sh", "-c", ("exec " + shell).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    simulatorIn = fdopen(toChild[1], "w");
    FILE* out = fdopen(fromChild[0], "r");
    char line[256] = {0};
    // fgets blocks until the simulator prints its device path, reading at most 255 characters.
    if (!out || !std::fgets(line, sizeof line, out)) return "";
    std::string path(line);
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    return path;
}

}  // namespace tessig_run_test
