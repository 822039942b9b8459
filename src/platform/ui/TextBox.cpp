/*
 * Holds the selection as a start and length kept within the text; program-set text and typed keys
 * both leave an empty selection and raise one Change, and nothing is raised when the text stays
 * the same.
 */
#include "platform/ui/TextBox.h"

#include <algorithm>

#include "platform/com/Error.h"

namespace ui {

void TextBox::SetText(const std::string& text) {
    if (text == Control::Text()) return;
    Control::SetText(text);
    // The caret stays where it was unless the text is now shorter: start 8 on a new 5-character
    // text becomes 5.
    mSelStart = static_cast<int32_t>(std::min<size_t>(mSelStart, text.size()));
    mSelLength = 0;
    RaiseEvent("Change");
}

void TextBox::SetSelStart(int32_t start) {
    int32_t size = static_cast<int32_t>(Text().size());
    mSelStart = std::clamp(start, 0, size);
    mSelLength = 0;
}

void TextBox::SetSelLength(int32_t length) {
    int32_t size = static_cast<int32_t>(Text().size());
    mSelLength = std::clamp(length, 0, size - mSelStart);
}

std::string TextBox::SelText() const { return Text().substr(mSelStart, mSelLength); }

void TextBox::TypeKey(int16_t keyAscii) {
    com::VariantArray arguments{com::Variant(keyAscii)};
    Events().RaiseEventRef("KeyPress", arguments);
    int32_t key = 0;
    com::IgnoreErrors([&] { key = arguments.empty() ? 0 : arguments[0].ToLong(); });
    if (key <= 0 || key > 0xFF) return;
    std::string text = Text();
    size_t start = std::min<size_t>(mSelStart, text.size());
    size_t length = std::min<size_t>(mSelLength, text.size() - start);
    // Code 8 is backspace: with no selection it removes the character before the caret, so caret 3
    // in "abcd" gives "abd" with the caret at 2.
    if (key == 8) {
        if (length == 0 && start > 0) {
            --start;
            length = 1;
        }
        text.erase(start, length);
    } else {
        text.replace(start, length, 1, static_cast<char>(key));
        ++start;
    }
    if (text == Text()) return;  // a backspace in an empty box changes nothing
    Control::SetText(text);
    mSelStart = static_cast<int32_t>(start);
    mSelLength = 0;
    RaiseEvent("Change");
}

}  // namespace ui
