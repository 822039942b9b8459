#pragma once
// Message boxes: one service that every box of the system goes through. It records each box
// (text, title, buttons, icon, answer) and takes the answer from a responder: a scripted queue in
// tests, the terminal in the command-line host. Without a responder a box gets its default button.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace ui {

// Buttons (the low four bits of the style).
constexpr int32_t vbOKOnly = 0;
constexpr int32_t vbOKCancel = 1;
constexpr int32_t vbAbortRetryIgnore = 2;
constexpr int32_t vbYesNoCancel = 3;
constexpr int32_t vbYesNo = 4;
constexpr int32_t vbRetryCancel = 5;
// Icons.
constexpr int32_t vbCritical = 16;
constexpr int32_t vbQuestion = 32;
constexpr int32_t vbExclamation = 48;
constexpr int32_t vbInformation = 64;
// Default button.
constexpr int32_t vbDefaultButton1 = 0;
constexpr int32_t vbDefaultButton2 = 256;
constexpr int32_t vbDefaultButton3 = 512;
// Answers.
constexpr int32_t vbOK = 1;
constexpr int32_t vbCancel = 2;
constexpr int32_t vbAbort = 3;
constexpr int32_t vbRetry = 4;
constexpr int32_t vbIgnore = 5;
constexpr int32_t vbYes = 6;
constexpr int32_t vbNo = 7;

struct MessageBox {
    std::string Text;
    std::string Title;
    int32_t Style = 0;
    int32_t Answer = 0;
    int32_t Buttons() const { return Style & 0x0F; }
    int32_t Icon() const { return Style & 0xF0; }
    // The answers its buttons give, left to right, and the one of the default button.
    std::vector<int32_t> Answers() const;
    int32_t DefaultAnswer() const;
};

class MessageBoxes {
public:
    // Returns the answer to a box. An answer that is not one of the box's buttons counts as
    // the default button.
    using Responder = std::function<int32_t(const MessageBox& box)>;

    static MessageBoxes& Instance();

    // Shows a box and returns the answer (vbOK, vbYes, ...).
    int32_t MsgBox(const std::string& text, int32_t style = vbOKOnly, const std::string& title = "");

    // nullptr: every box gets its default button.
    void SetResponder(Responder responder);
    // Every box shown since the last ClearRecord, with its answer.
    const std::vector<MessageBox>& Shown() const { return mShown; }
    void ClearRecord() { mShown.clear(); }

private:
    Responder mResponder;
    std::vector<MessageBox> mShown;
};

inline int32_t MsgBox(const std::string& text, int32_t style = vbOKOnly, const std::string& title = "") {
    return MessageBoxes::Instance().MsgBox(text, style, title);
}

// A responder that prints the box on `out` and reads the answer from the descriptor `inFd`
// (a button's number or its first letter); the message loop keeps running while it waits,
// as it does under a real box. End of input answers the default button.
MessageBoxes::Responder TerminalResponder(int inFd, std::ostream& out);

}  // namespace ui
