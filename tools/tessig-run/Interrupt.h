#pragma once
// The operator's interrupt: SIGINT, SIGTERM and SIGHUP. The first of them is delivered into
// the message loop through a pipe, so that a run stops the way the operator's Stop and Abort
// stop it (the analyzer is told, the guide closes) and the program ends without writing
// anything half-done; a second one ends the process at once, the terminal restored. So does
// the first when the program has not seen it within a second (busy away from the message loop),
// so that a signal is always honoured within a second.
#include <termios.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tessig_run::interrupt {

// Installs the handlers and the watchdog (once).
void Install();
// The first signal received; 0 while none came. Asking counts as having seen it, and from then
// on no wait for the analyzer holds the program up (see serial::InterruptWaits).
int Received();
// What the program exits with after that signal: 128 + its number (130, 143, 129).
int ExitCode();
// "SIGINT", "SIGTERM", "SIGHUP".
const char* Name(int signal);
// Readable once a signal has come (for the message loop to watch); -1 before Install.
int Descriptor();
// Reads what the handler wrote, so that the descriptor is quiet again (the signal is seen).
void Drain();

// The files a completed run writes, by name and how (each written whole or not at all), in
// their order; an empty name is no file. Once a signal has come, the file being written is
// finished and no other is begun. Should the program be ended at once meanwhile (a second
// signal, or the first while a write keeps it busy for most of a second), the end names each
// file as saved whole or not written. A failed write goes on to the caller.
struct Written {
    std::vector<std::string> Saved;       // in place, whole
    std::vector<std::string> NotWritten;  // left as they were: a signal came first
};
Written WriteInTurn(const std::vector<std::pair<std::string, std::function<void()>>>& files);

// The terminal settings that a second signal puts back before the process ends.
void KeepTerminal(int fd, const termios& saved);
void ForgetTerminal();

}  // namespace tessig_run::interrupt
