/*
 * Works out a box's buttons and default answer from its style, passes every box through one shared
 * service that records it, and supplies a responder that asks at a terminal. MsgBox starts from
 * the default answer and asks the responder, if one is set. It keeps the responder's answer only
 * when that answer is one of the box's buttons, then stores the box with the answer it got. The
 * terminal responder prints the box and reads lines through ReadLine, which pumps the message loop
 * while it waits.
 */
#include "platform/ui/MessageBoxes.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ostream>

#include "platform/ui/MessageLoop.h"

namespace ui {

std::vector<int32_t> MessageBox::Answers() const {
    switch (Buttons()) {
        case vbOKCancel: return {vbOK, vbCancel};
        case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
        case vbYesNo: return {vbYes, vbNo};
        case vbRetryCancel: return {vbRetry, vbCancel};
        default: return {vbOK};
    }
}

int32_t MessageBox::DefaultAnswer() const {
    auto answers = Answers();
    // Button 3 is tested first, so a style with both default bits picks the third button. The
    // index is clamped to the last button, so vbOKOnly | vbDefaultButton3 gives index 2, clamped
    // to 0, which answers vbOK.
    size_t index = (Style & vbDefaultButton3) ? 2 : (Style & vbDefaultButton2) ? 1 : 0;
    return answers[std::min(index, answers.size() - 1)];
}

MessageBoxes& MessageBoxes::Instance() {
    static MessageBoxes boxes;
    return boxes;
}

void MessageBoxes::SetResponder(Responder responder) { mResponder = std::move(responder); }

int32_t MessageBoxes::MsgBox(const std::string& text, int32_t style, const std::string& title) {
    MessageBox box{text, title, style, 0};
    int32_t answer = box.DefaultAnswer();
    if (mResponder) {
        // The copy keeps the callable alive even if SetResponder replaces mResponder during the
        // call.
        auto responder = mResponder;  // the responder may replace itself
        int32_t given = responder(box);
        auto answers = box.Answers();
        // For example, vbYes given to a vbOKCancel box is not one of its buttons, so the box keeps
        // its default, vbOK.
        if (std::find(answers.begin(), answers.end(), given) != answers.end()) answer = given;
    }
    box.Answer = answer;
    mShown.push_back(box);
    return answer;
}

namespace {
const char* AnswerName(int32_t answer) {
    switch (answer) {
        case vbOK: return "OK";
        case vbCancel: return "Cancel";
        case vbAbort: return "Abort";
        case vbRetry: return "Retry";
        case vbIgnore: return "Ignore";
        case vbYes: return "Yes";
        case vbNo: return "No";
        default: return "?";
    }
}

const char* IconName(int32_t icon) {
    switch (icon) {
        case vbCritical: return "[error] ";
        case vbQuestion: return "[question] ";
        case vbExclamation: return "[warning] ";
        case vbInformation: return "[information] ";
        default: return "";
    }
}

// Reads one line from the descriptor while the message loop goes on; false at end of input.
bool ReadLine(int fd, std::string& line) {
    line.clear();
    bool done = false, ended = false;
    auto& loop = MessageLoop::Current();
    // The handler reads one byte per readiness, so nothing past the newline is taken from the
    // descriptor. Capturing the locals by reference works because the watch is removed before the
    // function returns.
    auto id = loop.WatchFd(fd, [&](unsigned) {
        char c;
        ssize_t n = read(fd, &c, 1);
        if (n <= 0) {
            ended = done = true;
        } else if (c == '\n') {
            done = true;
        } else {
            line += c;
        }
    });
    while (!done) loop.PumpOnce();
    loop.Unwatch(id);
    // This is false only when input ended before any character was read, so a last line without a
    // newline still counts as a line.
    return !(ended && line.empty());
}
}  // namespace

MessageBoxes::Responder TerminalResponder(int inFd, std::ostream& out) {
    return [inFd, &out](const MessageBox& box) -> int32_t {
        auto answers = box.Answers();
        out << "\n" << (box.Title.empty() ? std::string("Message") : box.Title) << ": " << IconName(box.Icon())
            << box.Text << "\n";
        for (size_t i = 0; i < answers.size(); ++i)
            out << "  " << (i + 1) << ") " << AnswerName(answers[i])
                << (answers[i] == box.DefaultAnswer() ? " (default)" : "") << "\n";
        for (;;) {
            out << "> " << std::flush;
            std::string line;
            if (!ReadLine(inFd, line)) return box.DefaultAnswer();
            // A line of blanks only becomes empty here (find_first_not_of gives npos), so it is
            // answered with the default.
            line.erase(0, line.find_first_not_of(" \t\r"));
            line.erase(line.find_last_not_of(" \t\r") + 1);
            if (line.empty()) return box.DefaultAnswer();
            for (size_t i = 0; i < answers.size(); ++i) {
                std::string name = AnswerName(answers[i]);
                bool byNumber = line == std::to_string(i + 1);
                // Matching by name looks only at the first letter, tried in button order alongside
                // the number. For example, "retry" or "r" picks Retry in an Abort/Retry/Ignore
                // box, and "2" picks No in a Yes/No box.
                bool byName = std::tolower(static_cast<unsigned char>(line[0])) ==
                              std::tolower(static_cast<unsigned char>(name[0]));
                if (byNumber || byName) return answers[i];
            }
            out << "Please answer with a number from 1 to " << answers.size() << ".\n";
        }
    };
}

}  // namespace ui
