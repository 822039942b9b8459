#pragma once
// The interactive guide's screen. On a terminal it keeps one screen that it redraws in place
// (lines wrapped at the terminal's width and the screen kept within its height, so that the
// cursor knows where the screen begins); on anything else it appends the whole screen again
// whenever it changed, as plain lines.
#include <cstdio>
#include <string>
#include <vector>

namespace tessig_run {

class TerminalScreen {
public:
    // Lines [Begin, End) of a screen that may be shortened from their end when the screen is
    // taller than the terminal; the lines left out are counted in one line that names them
    // ("… 9 more rows").
    struct Elastic {
        size_t Begin = 0, End = 0;
        std::string What;  // "rows", "steps"
    };

    explicit TerminalScreen(std::FILE* out);
    bool InPlace() const { return mInPlace; }
    // Shows the lines; nothing happens when they are what is shown already. The elastic parts
    // are shortened, in their order, as far as the terminal's height needs.
    void Show(const std::vector<std::string>& lines, const std::vector<Elastic>& elastic = {});
    // What is printed next goes below the screen, which is then left as it stands.
    void Leave();
    // The terminal's size changed: the next Show draws the whole screen anew, at the new size,
    // also when its lines are those shown. The terminal may have wrapped the old screen's lines
    // again, so the screen is drawn from the top of a cleared terminal.
    void Resized();

    // Readable after the terminal's size changed (SIGWINCH), for the message loop to watch; -1
    // when that cannot be watched. DrainResizes makes it quiet again.
    static int ResizeDescriptor();
    static void DrainResizes();

    // A line wrapped at its blanks into lines of at most `columns` characters; the lines after
    // the first are indented as far as its text begins (after its blanks and a "> " mark). A
    // word longer than a line is cut.
    static std::vector<std::string> Wrap(const std::string& line, size_t columns);
    // The screen's lines wrapped at `columns` and, where they are more than `rows`, the elastic
    // parts shortened until they are not (or are shortened to their note alone).
    static std::vector<std::string> Fit(const std::vector<std::string>& lines, const std::vector<Elastic>& elastic,
                                        size_t columns, size_t rows);

private:
    std::FILE* mOut;
    bool mInPlace;
    std::vector<std::string> mShown;
    size_t mHeight = 0;  // lines of the screen now on the terminal
    bool mResized = false;
};

}  // namespace tessig_run
