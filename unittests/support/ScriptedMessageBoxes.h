#pragma once
// A test's answers to the message boxes of the code under test: queue the answers, run the code,
// look at what was shown. While it lives it is the message-box responder; a box with no answer
// left, or answers never asked for, fail the test.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/ui/MessageBoxes.h"

class ScriptedMessageBoxes {
public:
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    // The answer to the next box (vbYes, vbNo, vbOK, ...).
    ScriptedMessageBoxes& Answer(int32_t answer);
    // Every box shown since this object was made.
    const std::vector<ui::MessageBox>& Shown() const;
    size_t Count() const { return Shown().size(); }
    // The last box shown; a failure when none was.
    ui::MessageBox Last() const;
    size_t Unanswered() const { return mAnswers.size(); }

private:
    std::deque<int32_t> mAnswers;
};
