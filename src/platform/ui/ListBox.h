#pragma once
// A list box; with the check-box style (vbListBoxCheckbox) every entry carries a check
// (Selected), and a check changed by the operator or the program raises "ItemCheck" with the
// entry's index.
#include "platform/ui/ListControl.h"

namespace ui {

constexpr int16_t vbListBoxStandard = 0;
constexpr int16_t vbListBoxCheckbox = 1;

class ListBox : public ListControl {
public:
    ListBox() { SetBackColor(vbWindowBackground); }
    int16_t Style() const { return mStyle; }
    void SetStyle(int16_t style) { mStyle = style; }

    // The check of an entry (the selection of a plain list box).
    bool Selected(int32_t index) const;
    void SetSelected(int32_t index, bool selected);

private:
    int16_t mStyle = vbListBoxStandard;
};

}  // namespace ui
