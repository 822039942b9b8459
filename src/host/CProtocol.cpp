/*
 * Appends group title lines and messages to an in-memory list. Each line is tagged with how many
 * groups were open when it was added, and Text prints the lines indented by that count.
 */
#include "host/CProtocol.h"

#include <algorithm>

#include "host/CTranslator.h"
#include "platform/com/ClassTable.h"

namespace tessig {

int32_t CProtocol::OpenGroup(const std::string& title, const std::string& text) {
    // Handles start at 1 and only grow, so a closed group's handle is not handed out again.
    int32_t handle = ++mNextHandle;
    std::string line = title;
    // Title and text are joined with ": "; with no title, the text stands alone.
    if (!text.empty()) line += line.empty() ? text : ": " + text;
    mLines.push_back({static_cast<int32_t>(mOpen.size()), true, handle, 0, 0, line});
    mOpen.push_back(handle);
    return handle;
}

void CProtocol::CloseGroup(int32_t handle) {
    // Closing a group also closes the groups opened inside it; an unknown handle does nothing.
    auto it = std::find(mOpen.begin(), mOpen.end(), handle);
    if (it != mOpen.end()) mOpen.erase(it, mOpen.end());
}

void CProtocol::Message(int32_t number, int32_t level, const std::string& text, const com::VariantArray& arguments) {
    mLines.push_back({static_cast<int32_t>(mOpen.size()), false, 0, number, level,
                      CTranslator::FillArguments(text, arguments)});
}

std::string CProtocol::Text() const {
    std::string text;
    for (const Line& line : mLines) {
        text += std::string(static_cast<size_t>(line.Depth) * 2, ' ');
        if (line.IsGroup) {
            text += "[" + line.Text + "]";
        } else {
            // A message at level 2 with number 0 inside one open group prints as "  (2) text".
            text += "(" + std::to_string(line.Level) + ") ";
            if (line.Number != 0) text += com::HexNumber(line.Number) + " ";
            text += line.Text;
        }
        text += "\n";
    }
    return text;
}

TESSIG_REGISTER_CLASS("Tessig.Protocol", CProtocol)

}  // namespace tessig
