#include "tessig-run/Interrupt.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace tessig_run::interrupt {
namespace {

int gPipe[2] = {-1, -1};
volatile sig_atomic_t gFirst = 0;
// The terminal to restore: written before the handler may read it, and the fd last.
termios gSaved{};
volatile sig_atomic_t gTerminalFd = -1;

// Only async-signal-safe calls here: write, tcsetattr, _exit.
void OnSignal(int signal) {
    if (gFirst != 0) {
        if (gTerminalFd >= 0) tcsetattr(gTerminalFd, TCSANOW, &gSaved);
        static const char text[] = "\ntessig-run: interrupted again: ending at once\n";
        (void)!write(STDERR_FILENO, text, sizeof text - 1);
        _exit(128 + signal);
    }
    gFirst = signal;
    int saved = errno;
    char byte = static_cast<char>(signal);
    (void)!write(gPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void Install() {
    if (gPipe[0] >= 0) return;
    if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gPipe[0] = gPipe[1] = -1;
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Not restarted: a blocking read or poll returns, and the loop sees the pipe at once.
    action.sa_flags = 0;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int Received() { return gFirst; }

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
    char buffer[16];
    while (gPipe[0] >= 0 && read(gPipe[0], buffer, sizeof buffer) > 0) {
    }
}

void KeepTerminal(int fd, const termios& saved) {
    gTerminalFd = -1;
    gSaved = saved;
    gTerminalFd = fd;
}

void ForgetTerminal() { gTerminalFd = -1; }

}  // namespace tessig_run::interrupt
