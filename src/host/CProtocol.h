#pragma once
// The reference message log: groups of messages kept in memory, printable as text.
#include <vector>

#include "host/IProtocol.h"

namespace tessig {

class CProtocol : public IProtocol {
public:
    struct Line {
        int32_t Depth = 0;        // nesting of the group it stands in
        bool IsGroup = false;     // a group's title line
        int32_t Handle = 0;       // the group's handle
        int32_t Number = 0;       // a message's number
        int32_t Level = 0;        // a message's level
        std::string Text;         // the title (and its text) or the message
    };

    int32_t OpenGroup(const std::string& title, const std::string& text) override;
    void CloseGroup(int32_t handle) override;
    void Message(int32_t number, int32_t level, const std::string& text,
                 const com::VariantArray& arguments = {}) override;

    const std::vector<Line>& Lines() const { return mLines; }
    // Handles of the groups still open, innermost last.
    const std::vector<int32_t>& OpenGroups() const { return mOpen; }
    // One line each, indented by group.
    std::string Text() const;

private:
    std::vector<Line> mLines;
    std::vector<int32_t> mOpen;
    int32_t mNextHandle = 0;
};

}  // namespace tessig
