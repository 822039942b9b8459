#include "tessig-run/TerminalScreen.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace tessig_run {

TerminalScreen::TerminalScreen(std::FILE* out) : mOut(out), mInPlace(isatty(fileno(out)) != 0) {
    winsize size{};
    if (mInPlace && ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 10) mColumns = size.ws_col;
}

std::vector<std::string> TerminalScreen::Wrap(const std::string& line, size_t columns) {
    // Where each character begins (UTF-8 sequences count as one).
    std::vector<size_t> starts;
    for (size_t i = 0; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (columns < 8 || starts.size() <= columns) return {line};
    size_t indent = 0;
    while (indent < starts.size() && line[starts[indent]] == ' ' && indent < columns / 2) ++indent;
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

void TerminalScreen::Show(const std::vector<std::string>& lines) {
    if (lines == mShown) return;
    mShown = lines;
    std::string text;
    if (mInPlace) {
        // Back to the first line of the screen, each line written over the old one and the
        // rest of the old screen cleared. A line longer than the terminal is wide is wrapped
        // at its blanks, one column left free, so that the terminal itself wraps nothing and
        // the screen's height is known.
        if (mHeight > 0) text += "\r\x1b[" + std::to_string(mHeight) + "A";
        size_t height = 0;
        for (const std::string& line : lines)
            for (const std::string& piece : Wrap(line, mColumns - 1)) {
                text += piece + "\x1b[K\n";
                ++height;
            }
        text += "\x1b[J";
        mHeight = height;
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
