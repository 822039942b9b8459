#pragma once
// A check box. Value: vbUnchecked, vbChecked or vbGrayed. A new value, clicked or set by the
// program, raises "Click"; a click toggles between checked and unchecked.
#include "platform/ui/Control.h"

namespace ui {

constexpr int16_t vbUnchecked = 0;
constexpr int16_t vbChecked = 1;
constexpr int16_t vbGrayed = 2;

class CheckBox : public Control {
public:
    CheckBox() { Control::SetValue(com::Variant(vbUnchecked)); }
    int16_t Checked() const { return Value().ToInteger(); }
    void SetChecked(int16_t value) { SetValue(com::Variant(value)); }
    // Values other than 0, 1 and 2 are refused with an "invalid property value" error.
    void SetValue(const com::Variant& value) override;
    void Click() override;
};

}  // namespace ui
