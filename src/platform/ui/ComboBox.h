#pragma once
// A combo box: a drop-down list (vbComboDropdownList, no free text) or a drop-down combo whose
// text the operator can also type (raising "Change").
#include "platform/ui/ListControl.h"

namespace ui {

constexpr int16_t vbComboDropdown = 0;
constexpr int16_t vbComboDropdownList = 2;

class ComboBox : public ListControl {
public:
    ComboBox() { SetBackColor(vbWindowBackground); }
    int16_t Style() const { return mStyle; }
    void SetStyle(int16_t style) { mStyle = style; }

    std::string Text() const override;
    // A drop-down list takes only the text of one of its entries (which it then selects); other
    // text is a "property is read-only" error. A drop-down combo takes any text.
    void SetText(const std::string& text) override;
    void SetListIndex(int32_t index) override;

private:
    int16_t mStyle = vbComboDropdownList;
    std::string mTyped;
};

}  // namespace ui
