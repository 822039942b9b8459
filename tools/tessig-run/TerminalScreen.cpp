#include "tessig-run/TerminalScreen.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace tessig_run {

TerminalScreen::TerminalScreen(std::FILE* out) : mOut(out), mInPlace(isatty(fileno(out)) != 0) {
    winsize size{};
    if (mInPlace && ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 10) mColumns = size.ws_col;
}

std::string TerminalScreen::Fit(const std::string& line, size_t columns) {
    size_t shown = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte belongs to the character before
        if (shown == columns) return line.substr(0, i);
        ++shown;
    }
    return line;
}

void TerminalScreen::Show(const std::vector<std::string>& lines) {
    if (lines == mShown) return;
    mShown = lines;
    std::string text;
    if (mInPlace) {
        // Back to the first line of the screen, each line written over the old one and the
        // rest of the old screen cleared. One column is left free, so that no line wraps.
        if (mHeight > 0) text += "\r\x1b[" + std::to_string(mHeight) + "A";
        for (const std::string& line : lines) text += Fit(line, mColumns - 1) + "\x1b[K\n";
        text += "\x1b[J";
        mHeight = lines.size();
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
