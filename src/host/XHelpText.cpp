/*
 * Estimates the height a help caption needs by simulating word wrap at a fixed average character
 * width, then grows the control to at least that height and keeps it.
 */
#include "host/XHelpText.h"

#include <algorithm>
#include <cmath>

#include "platform/com/ClassTable.h"

namespace tessig {

namespace {
constexpr float kCharWidth = 90;   // an average character of the help font, in twips
constexpr float kLineHeight = 195;
constexpr float kMargin = 60;
}  // namespace

float XHelpText::AdjustHeight(float height) {
    // Characters per line come from the width minus both margins, at least 1; for example, width
    // 1020 gives (1020 - 120) / 90 = 10.
    size_t perLine = static_cast<size_t>(std::max(1.0f, (Width() - 2 * kMargin) / kCharWidth));
    // Words wrap at blanks; a word longer than a line is broken.
    size_t lines = 0, column = 0;
    std::string caption = Caption();
    size_t pos = 0;
    while (pos <= caption.size()) {
        size_t end = caption.find_first_of(" \n", pos);
        if (end == std::string::npos) end = caption.size();
        size_t word = end - pos;
        if (lines == 0) lines = 1;
        // A word that no longer fits after a blank starts a new line; at 10 per line, "hello
        // world" takes two lines, each ending at column 5.
        if (column > 0 && column + 1 + word > perLine) {
            ++lines;
            column = 0;
        }
        column += (column > 0 ? 1 : 0) + word;
        // A word longer than a line spills over: 25 characters at 10 per line add two lines and
        // leave column 5.
        while (column > perLine) {
            ++lines;
            column -= perLine;
        }
        // A newline always starts a new line, so a caption ending in a newline counts one extra
        // line.
        if (end < caption.size() && caption[end] == '\n') {
            ++lines;
            column = 0;
        }
        pos = end + 1;
    }
    // Two lines need 2 * 195 + 120 = 510 twips; an empty caption still counts as one line.
    float needed = static_cast<float>(std::max<size_t>(lines, 1)) * kLineHeight + 2 * kMargin;
    float result = std::max(height, needed);
    SetHeight(result);
    return result;
}

TESSIG_REGISTER_CLASS("tessigView.XHelpText", XHelpText)
TESSIG_REGISTER_CLASS("TessigView.XHelpText", XHelpText)

}  // namespace tessig
