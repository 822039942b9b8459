/*
 * In a plain list box, a check is the single ListIndex selection; a check-box list box keeps one
 * flag per entry.
 */
#include "platform/ui/ListBox.h"

namespace ui {

bool ListBox::Selected(int32_t index) const {
    if (mStyle != vbListBoxCheckbox) return index == ListIndex() && index >= 0 && index < ListCount();
    return At(index).selected;
}

void ListBox::SetSelected(int32_t index, bool selected) {
    if (mStyle != vbListBoxCheckbox) {
        // The index is validated even when nothing changes.
        At(index);
        if (selected) SetListIndex(index);
        else if (ListIndex() == index) SetListIndex(-1);
        return;
    }
    auto& item = At(index);
    // An unchanged check raises no "ItemCheck".
    if (item.selected == selected) return;
    item.selected = selected;
    RaiseEvent("ItemCheck", {com::Variant(static_cast<int16_t>(index))});
}

}  // namespace ui
