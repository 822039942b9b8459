#pragma once
// The operator's script of the command-line host: one action a line, applied on the message
// loop like real clicks.
#include <cstdint>
#include <string>
#include <vector>

namespace tessig_run {

struct Action {
    enum Kind { Press, WaitResult, WaitStatus, Sleep, Answer, Verdict, Type } What = Press;
    int32_t Item = 0;       // Press: the toolbar item id
    std::string Text;       // WaitStatus, Type: the text; Verdict: "pass" or "fail"
    int32_t Number = 0;     // Sleep, WaitStatus: milliseconds (the wait's limit); Answer: ui::vbOK ...
    int Line = 0;           // where it stands in the script, for messages
};

// The toolbar item of a press name ("start", "next", ...) or of a number; 0 when unknown.
int32_t ToolbarItemOf(const std::string& name);

// The name a script gives the toolbar item ("next"), or "item N" for one it has no name for.
std::string ToolbarItemName(int32_t item);

// How long `wait-status TEXT` waits when the line gives no limit of its own.
constexpr int32_t kDefaultStatusWait = 30000;

// Parses a script; a line it cannot read is an error naming the line (std::runtime_error).
std::vector<Action> ParseScript(const std::string& text, const std::string& origin);

// Without a script: start, wait for the result, next.
std::vector<Action> DefaultScript();

}  // namespace tessig_run
