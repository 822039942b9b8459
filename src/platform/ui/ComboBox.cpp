/*
 * A drop-down list shows its selected entry's text; a drop-down combo shows its own typed text.
 */
#include "platform/ui/ComboBox.h"

#include "platform/com/Error.h"

namespace ui {

std::string ComboBox::Text() const { return mStyle == vbComboDropdownList ? ListControl::Text() : mTyped; }

void ComboBox::SetText(const std::string& text) {
    if (mStyle == vbComboDropdownList) {
        for (int32_t i = 0; i < ListCount(); ++i)
            if (mItems[i].text == text) {
                SetListIndex(i);
                return;
            }
        // Text that matches no entry fails with error 383 and leaves the selection as it was.
        throw com::Error(com::ErrorCode(0x800A0000u + 383), Name(), "'Text' property is read-only");
    }
    if (text == mTyped) return;
    mTyped = text;
    RaiseEvent("Change");
}

void ComboBox::SetListIndex(int32_t index) {
    // In a drop-down combo, choosing an entry copies its text without raising Change; an index out
    // of range leaves the typed text as it was.
    if (mStyle != vbComboDropdownList && index >= 0 && index < ListCount()) mTyped = mItems[index].text;
    ListControl::SetListIndex(index);
}

}  // namespace ui
