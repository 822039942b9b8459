#include "tessig-run/OperatorScript.h"
#include "platform/com/Text.h"

#include <cctype>
#include <charconv>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/ui/MessageBoxes.h"

namespace tessig_run {
namespace {

std::string Lower(std::string text) { return com::LowerCase(std::move(text)); }

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

bool ToInt(const std::string& text, int32_t& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// A number of seconds, "5" or "0.5", read without the user's locale.
bool ToSeconds(const std::string& text, double& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// The argument of a line that takes a text (wait-status, type): a text in double quotes is the
// text inside them, so that it may hold blanks at its ends, a '#' or a closing number; what
// follows the closing quote is read as the rest of the line. Unquoted, the text is the line's
// words up to its comment.
struct TextArgument {
    bool Quoted = false;
    std::string Text;
    std::string After;  // after the closing quote, up to the comment
};

std::string WithoutComment(const std::string& text) { return Trim(text.substr(0, text.find('#'))); }

// `line` is the part after the verb, as written; false when a quote opens and does not close.
bool ReadTextArgument(const std::string& line, TextArgument& argument) {
    size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string::npos || line[begin] != '"') {
        argument = {false, WithoutComment(line), ""};
        return true;
    }
    size_t close = line.find('"', begin + 1);
    if (close == std::string::npos) return false;
    argument = {true, line.substr(begin + 1, close - begin - 1), WithoutComment(line.substr(close + 1))};
    return true;
}

}  // namespace

namespace {
// The guide's toolbar items: 101 Abort, 102 Previous, 103 Next, 201 Stop, 202 Start,
// 301 N/A, 302 Skip.
const std::map<std::string, int32_t> kToolbarItems = {
    {"abort", 101}, {"previous", 102}, {"next", 103}, {"stop", 201},
    {"start", 202}, {"na", 301},       {"n/a", 301},  {"skip", 302},
};
}  // namespace

std::string ToolbarItemName(int32_t item) {
    for (const auto& [name, id] : kToolbarItems)
        if (id == item && name != "n/a") return name;
    return "item " + std::to_string(item);
}

int32_t ToolbarItemOf(const std::string& name) {
    auto it = kToolbarItems.find(Lower(name));
    if (it != kToolbarItems.end()) return it->second;
    int32_t id = 0;
    return ToInt(name, id) && id > 0 ? id : 0;
}

std::vector<Action> ParseScript(const std::string& text, const std::string& origin) {
    std::vector<Action> actions;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The verb ends at a blank or at the comment; a text argument reads its own comment.
        std::string written = Trim(line);
        auto verbEnd = written.find_first_of(" \t#");
        std::string verb = Lower(written.substr(0, verbEnd));
        std::string argument = verbEnd == std::string::npos ? "" : written.substr(verbEnd);
        if (verb.empty()) continue;  // a blank line or a comment
        std::string rest = WithoutComment(argument);
        auto fail = [&](const std::string& why) {
            throw std::runtime_error(origin + ":" + std::to_string(number) + ": " + why);
        };
        TextArgument given;
        if ((verb == "wait-status" || verb == "type") && !ReadTextArgument(argument, given))
            fail(verb + ": the text's closing double quote is missing");
        Action action;
        action.Line = number;
        if (verb == "press") {
            action.What = Action::Press;
            action.Item = ToolbarItemOf(rest);
            if (!action.Item) fail("unknown toolbar item \"" + rest + "\"");
        } else if (verb == "wait-result") {
            action.What = Action::WaitResult;
        } else if (verb == "wait-status") {
            // "wait-status TEXT [SECONDS]": a last word that is a number is the wait's limit.
            // A quoted text is followed by the limit or by nothing.
            action.What = Action::WaitStatus;
            action.Number = kDefaultStatusWait;
            std::string limit;
            if (given.Quoted) {
                limit = given.After;
            } else if (auto last = given.Text.find_last_of(" \t"); last != std::string::npos) {
                double seconds = 0;
                if (ToSeconds(given.Text.substr(last + 1), seconds)) {
                    limit = given.Text.substr(last + 1);
                    given.Text = Trim(given.Text.substr(0, last));
                }
            }
            if (!limit.empty()) {
                double seconds = 0;
                if (!ToSeconds(limit, seconds))
                    fail("wait-status: after the quoted text comes the limit in seconds, not \"" + limit + "\"");
                if (seconds <= 0 || seconds > 24 * 3600) fail("wait-status waits more than 0 and at most 86400 seconds");
                action.Number = static_cast<int32_t>(seconds * 1000 + 0.5);
            }
            if (given.Text.empty()) fail("wait-status needs a text");
            action.Text = given.Text;
        } else if (verb == "sleep") {
            action.What = Action::Sleep;
            if (!ToInt(rest, action.Number) || action.Number < 0) fail("sleep needs milliseconds");
        } else if (verb == "answer") {
            static const std::map<std::string, int32_t> answers = {
                {"ok", ui::vbOK}, {"yes", ui::vbYes}, {"no", ui::vbNo}, {"cancel", ui::vbCancel},
                {"abort", ui::vbAbort}, {"retry", ui::vbRetry}, {"ignore", ui::vbIgnore}};
            auto it = answers.find(Lower(rest));
            if (it == answers.end()) fail("unknown answer \"" + rest + "\"");
            action.What = Action::Answer;
            action.Number = it->second;
        } else if (verb == "verdict") {
            action.What = Action::Verdict;
            action.Text = Lower(rest);
            if (action.Text != "pass" && action.Text != "fail") fail("verdict is pass or fail");
        } else if (verb == "type") {
            action.What = Action::Type;
            if (!given.After.empty()) fail("type: after the quoted text comes nothing, not \"" + given.After + "\"");
            action.Text = given.Text;
        } else {
            fail("unknown action \"" + verb + "\"");
        }
        actions.push_back(action);
    }
    return actions;
}

std::vector<Action> DefaultScript() { return ParseScript("press start\nwait-result\npress next\n", "default"); }

}  // namespace tessig_run
