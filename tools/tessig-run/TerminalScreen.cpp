#include "tessig-run/TerminalScreen.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tessig_run {

namespace {
int gResizePipe[2] = {-1, -1};

// Only async-signal-safe calls here.
void OnResize(int) {
    int saved = errno;
    char byte = 1;
    (void)!write(gResizePipe[1], &byte, 1);
    errno = saved;
}
}  // namespace

int TerminalScreen::ResizeDescriptor() {
    if (gResizePipe[0] >= 0) return gResizePipe[0];
    if (pipe2(gResizePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gResizePipe[0] = gResizePipe[1] = -1;
        return -1;
    }
    struct sigaction action {};
    action.sa_handler = OnResize;
    sigemptyset(&action.sa_mask);
    // A resize interrupts nothing: the loop learns of it through the pipe.
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, nullptr);
    return gResizePipe[0];
}

void TerminalScreen::DrainResizes() {
    char buffer[64];
    while (gResizePipe[0] >= 0 && read(gResizePipe[0], buffer, sizeof buffer) > 0) {
    }
}

void TerminalScreen::Resized() {
    mResized = true;
    mShown.clear();
}

TerminalScreen::TerminalScreen(std::FILE* out) : mOut(out), mInPlace(isatty(fileno(out)) != 0) {}

std::vector<std::string> TerminalScreen::Wrap(const std::string& line, size_t columns) {
    // Where each character begins (UTF-8 sequences count as one).
    std::vector<size_t> starts;
    for (size_t i = 0; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (columns < 8 || starts.size() <= columns) return {line};
    // The text begins after the leading blanks and a mark such as " > " or ">>> ".
    size_t indent = 0;
    while (indent < starts.size() && line[starts[indent]] == ' ') ++indent;
    size_t mark = indent;
    while (mark < starts.size() && line[starts[mark]] == '>') ++mark;
    if (mark > indent && mark < starts.size() && line[starts[mark]] == ' ') indent = mark + 1;
    indent = std::min(indent, columns / 2);
    std::vector<std::string> lines;
    size_t from = 0;  // the first character of the line being made
    bool first = true;
    while (from < starts.size()) {
        size_t room = first ? columns : columns - indent;
        size_t end = from + room;  // one past the last character that fits
        if (end >= starts.size()) end = starts.size();
        else {
            // Break after the last blank that fits; a word longer than the line is cut.
            size_t blank = end;
            while (blank > from && line[starts[blank]] != ' ') --blank;
            if (blank > from) end = blank;
        }
        size_t byteEnd = end < starts.size() ? starts[end] : line.size();
        std::string piece = line.substr(starts[from], byteEnd - starts[from]);
        while (!piece.empty() && piece.back() == ' ') piece.pop_back();
        lines.push_back(first ? piece : std::string(indent, ' ') + piece);
        first = false;
        from = end;
        while (from < starts.size() && line[starts[from]] == ' ') ++from;
    }
    return lines;
}

std::vector<std::string> TerminalScreen::Fit(const std::vector<std::string>& lines, const std::vector<Elastic>& elastic,
                                             size_t columns, size_t rows) {
    // Each line's wrapped pieces; a part is shortened by keeping fewer of its lines.
    std::vector<std::vector<std::string>> wrapped;
    size_t height = 0;
    for (const std::string& line : lines) {
        wrapped.push_back(Wrap(line, columns));
        height += wrapped.back().size();
    }
    std::vector<size_t> kept;  // per elastic part: its lines kept
    for (const Elastic& part : elastic) kept.push_back(part.End > part.Begin ? part.End - part.Begin : 0);
    auto heightOf = [&](size_t index, size_t keep) {  // the part's height with `keep` lines and its note
        const Elastic& part = elastic[index];
        size_t total = 0;
        for (size_t i = part.Begin; i < part.Begin + keep && i < wrapped.size(); ++i) total += wrapped[i].size();
        return total + (keep < part.End - part.Begin ? 1 : 0);
    };
    for (size_t index = 0; index < elastic.size() && height > rows; ++index) {
        const Elastic& part = elastic[index];
        if (part.End <= part.Begin || part.End > wrapped.size()) continue;
        while (kept[index] > 0 && height > rows) {
            size_t before = heightOf(index, kept[index]);
            --kept[index];
            height = height - before + heightOf(index, kept[index]);
        }
    }
    std::vector<std::string> screen;
    for (size_t i = 0; i < wrapped.size(); ++i) {
        size_t index = 0;
        while (index < elastic.size() && !(i >= elastic[index].Begin && i < elastic[index].End)) ++index;
        if (index < elastic.size()) {
            const Elastic& part = elastic[index];
            size_t total = part.End - part.Begin;
            if (i >= part.Begin + kept[index]) {
                if (i == part.Begin + kept[index]) {
                    size_t left = total - kept[index];
                    std::string what = left == 1 && !part.What.empty() ? part.What.substr(0, part.What.size() - 1) : part.What;
                    screen.push_back("  \u2026 " + std::to_string(left) + " more " + what + " (a taller terminal shows them)");
                }
                continue;
            }
        }
        screen.insert(screen.end(), wrapped[i].begin(), wrapped[i].end());
    }
    return screen;
}

void TerminalScreen::Show(const std::vector<std::string>& lines, const std::vector<Elastic>& elastic) {
    if (lines == mShown) return;
    mShown = lines;
    std::string text;
    if (mInPlace) {
        // Back to the first line of the screen, each line written over the old one and the
        // rest of the old screen cleared. A line longer than the terminal is wide is wrapped
        // at its blanks, one column left free, so that the terminal itself wraps nothing; the
        // screen is kept a line lower than the terminal, so that nothing scrolls out of reach.
        // The size is taken anew each time: the terminal may have been resized.
        size_t columns = 80, rows = 24;
        winsize size{};
        if (ioctl(fileno(mOut), TIOCGWINSZ, &size) == 0) {
            if (size.ws_col > 10) columns = size.ws_col;
            if (size.ws_row > 4) rows = size.ws_row;
        }
        if (mResized && mHeight > 0) text += "\x1b[H\x1b[2J";
        else if (mHeight > 0) text += "\r\x1b[" + std::to_string(mHeight) + "A";
        mResized = false;
        std::vector<std::string> screen = Fit(lines, elastic, columns - 1, rows - 1);
        for (const std::string& piece : screen) text += piece + "\x1b[K\n";
        text += "\x1b[J";
        mHeight = screen.size();
    } else {
        text += "\n";
        for (const std::string& line : lines) text += line + "\n";
    }
    std::fputs(text.c_str(), mOut);
    std::fflush(mOut);
}

void TerminalScreen::Leave() {
    mHeight = 0;
    mShown.clear();
}

}  // namespace tessig_run
