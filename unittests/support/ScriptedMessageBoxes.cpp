#include "ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

ScriptedMessageBoxes::ScriptedMessageBoxes() {
    auto& boxes = ui::MessageBoxes::Instance();
    boxes.ClearRecord();
    boxes.SetResponder([this](const ui::MessageBox& box) -> int32_t {
        if (mAnswers.empty()) {
            ADD_FAILURE() << "unexpected message box \"" << box.Text << "\" (title \"" << box.Title << "\")";
            return box.DefaultAnswer();
        }
        int32_t answer = mAnswers.front();
        mAnswers.pop_front();
        return answer;
    });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    ui::MessageBoxes::Instance().SetResponder(nullptr);
    EXPECT_TRUE(mAnswers.empty()) << mAnswers.size() << " scripted message-box answer(s) never asked for";
}

ScriptedMessageBoxes& ScriptedMessageBoxes::Answer(int32_t answer) {
    mAnswers.push_back(answer);
    return *this;
}

const std::vector<ui::MessageBox>& ScriptedMessageBoxes::Shown() const { return ui::MessageBoxes::Instance().Shown(); }

ui::MessageBox ScriptedMessageBoxes::Last() const {
    auto& shown = Shown();
    if (shown.empty()) {
        ADD_FAILURE() << "no message box was shown";
        return {};
    }
    return shown.back();
}
