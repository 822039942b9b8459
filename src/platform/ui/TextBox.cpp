#include "platform/ui/TextBox.h"

#include <algorithm>

namespace ui {

void TextBox::SetText(const std::string& text) {
    if (text == Control::Text()) return;
    Control::SetText(text);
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

}  // namespace ui
