#pragma once
// A text box. A new text, typed or set by the program, raises "Change".
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

namespace ui {

class TextBox : public Control {
public:
    TextBox() { SetBackColor(vbWindowBackground); }
    void SetText(const std::string& text) override;
    // A text box has no caption; its caption is its text.
    std::string Caption() const override { return Text(); }
    void SetCaption(const std::string& caption) override { SetText(caption); }

    // Read-only for the operator (the program can still set the text).
    bool Locked() const { return mLocked; }
    void SetLocked(bool locked) { mLocked = locked; }
    bool MultiLine() const { return mMultiLine; }
    void SetMultiLine(bool multiLine) { mMultiLine = multiLine; }
    int16_t Alignment() const { return mAlignment; }
    void SetAlignment(int16_t alignment) { mAlignment = alignment; }
    int16_t BorderStyle() const { return mBorderStyle; }
    void SetBorderStyle(int16_t style) { mBorderStyle = style; }

    // The selection, in characters.
    int32_t SelStart() const { return mSelStart; }
    int32_t SelLength() const { return mSelLength; }
    void SetSelStart(int32_t start);
    void SetSelLength(int32_t length);
    std::string SelText() const;

    // A key typed at the keyboard: "KeyPress" with its character code, which a handler may
    // change or drop (code 0); a key left standing replaces the selection at the caret
    // (backspace removes the selection, or the character before the caret), with one "Change".
    void TypeKey(int16_t keyAscii);

private:
    bool mLocked = false;
    bool mMultiLine = false;
    int16_t mAlignment = vbLeftJustify;
    int16_t mBorderStyle = 1;
    int32_t mSelStart = 0;
    int32_t mSelLength = 0;
};

}  // namespace ui
