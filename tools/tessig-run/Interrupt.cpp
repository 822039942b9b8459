#include "tessig-run/Interrupt.h"

#include <fcntl.h>
#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <initializer_list>
#include <thread>

#include "platform/com/FileWrite.h"
#include "platform/serial/Interruption.h"

namespace tessig_run::interrupt {
namespace {

int gPipe[2] = {-1, -1};
volatile sig_atomic_t gFirst = 0;
// The terminal to restore: written before the handler may read it, and the fd last.
termios gSaved{};
volatile sig_atomic_t gTerminalFd = -1;

// Set once the program has seen the first signal (the message loop drained the pipe, or the
// program asked for it): from then on it stops the run its own way.
std::atomic<bool> gTaken{false};
// Posted by the handler for the watchdog.
sem_t gSignalled;
// How long the first signal may wait to be seen: a run waits in the message loop, which sees
// the pipe at once, so only work that keeps the thread from the loop (a long computation, a
// blocked call) lets this pass; the process then ends as on a second signal, within a second.
constexpr auto kGrace = std::chrono::milliseconds(800);

// Only async-signal-safe calls here: write, tcsetattr, unlink, _exit. A save cut short leaves
// no temporary file beside the document it would have replaced, and the old document stays; a
// save whose new file had taken the old one's place already is done, and is told as saved. Of
// the files a completed run writes, each is named: saved whole, or not written (cut short, or
// not begun), so that a document in place is never taken for the old one, nor the reverse.
void EndAtOnce(int signal, const char* text, size_t length) {
    if (gTerminalFd >= 0) tcsetattr(gTerminalFd, TCSANOW, &gSaved);
    com::RemoveUnfinishedTemporaries();
    (void)!write(STDERR_FILENO, text, length);
    com::TellWritesAtAbruptEnd(STDERR_FILENO, "tessig-run: ", " was saved whole before the end\n",
                               " was not written\n");
    _exit(128 + signal);
}

// Only async-signal-safe calls here: write, sem_post, and those of EndAtOnce.
void OnSignal(int signal) {
    if (gFirst != 0) {
        static const char text[] = "\ntessig-run: interrupted again: ending at once\n";
        EndAtOnce(signal, text, sizeof text - 1);
    }
    gFirst = signal;
    int saved = errno;
    char byte = static_cast<char>(signal);
    (void)!write(gPipe[1], &byte, 1);
    sem_post(&gSignalled);
    errno = saved;
}

// Waits for the first signal, then gives the program kGrace to see it.
void Watchdog() {
    while (sem_wait(&gSignalled) != 0) {
    }
    auto until = std::chrono::steady_clock::now() + kGrace;
    while (!gTaken && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (gTaken) return;
    static const char text[] = "\ntessig-run: interrupted while busy: ending at once\n";
    EndAtOnce(gFirst, text, sizeof text - 1);
}

// The program has seen the first signal: from now on it ends the run its own way, and no wait
// for the analyzer holds it up (the one running ends at once, and its command is cancelled).
void TakeUp() {
    if (!gFirst) return;
    gTaken = true;
    serial::InterruptWaits();
}

}  // namespace

void Install() {
    if (gPipe[0] >= 0) return;
    if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gPipe[0] = gPipe[1] = -1;
        return;
    }
    sem_init(&gSignalled, 0, 0);
    {
        // The handlers run on the program's own thread, where a blocking call returns at once.
        sigset_t blocked, previous;
        sigemptyset(&blocked);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&blocked, signal);
        pthread_sigmask(SIG_BLOCK, &blocked, &previous);
        std::thread(Watchdog).detach();
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Not restarted: a blocking read or poll returns, and the loop sees the pipe at once.
    action.sa_flags = 0;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int Received() {
    TakeUp();
    return gFirst;
}

int ExitCode() { return gFirst ? 128 + gFirst : 0; }

const char* Name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

int Descriptor() { return gPipe[0]; }

void Drain() {
    TakeUp();
    char buffer[16];
    while (gPipe[0] >= 0 && read(gPipe[0], buffer, sizeof buffer) > 0) {
    }
}

Written WriteInTurn(const std::vector<std::pair<std::string, std::function<void()>>>& files) {
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file.first);
    com::ExpectWrites(names);
    Written written;
    for (const auto& [path, write] : files) {
        if (path.empty()) continue;
        if (Received()) {
            written.NotWritten.push_back(path);
            continue;
        }
        write();
        written.Saved.push_back(path);
    }
    return written;
}

void KeepTerminal(int fd, const termios& saved) {
    gTerminalFd = -1;
    gSaved = saved;
    gTerminalFd = fd;
}

void ForgetTerminal() { gTerminalFd = -1; }

}  // namespace tessig_run::interrupt
