#pragma once
// The interactive guide's screen. On a terminal it keeps one screen that it redraws in place
// (lines wrapped at the terminal's width, so that the cursor knows where the screen begins); on
// anything else it appends the whole screen again whenever it changed, as plain lines.
#include <cstdio>
#include <string>
#include <vector>

namespace tessig_run {

class TerminalScreen {
public:
    explicit TerminalScreen(std::FILE* out);
    bool InPlace() const { return mInPlace; }
    // Shows the lines; nothing happens when they are what is shown already.
    void Show(const std::vector<std::string>& lines);
    // What is printed next goes below the screen, which is then left as it stands.
    void Leave();

    // A line wrapped at its blanks into lines of at most `columns` characters; the lines after
    // the first keep its indent. A word longer than a line is cut.
    static std::vector<std::string> Wrap(const std::string& line, size_t columns);

private:
    std::FILE* mOut;
    bool mInPlace;
    size_t mColumns = 80;
    std::vector<std::string> mShown;
    size_t mHeight = 0;  // lines of the screen now on the terminal
};

}  // namespace tessig_run
