/*
 * Keeps the state in the control's Value and raises Click only when that state changes.
 */
#include "platform/ui/CheckBox.h"

#include "platform/com/Error.h"

namespace ui {

void CheckBox::SetValue(const com::Variant& value) {
    int16_t state = value.ToInteger();
    if (state < vbUnchecked || state > vbGrayed)
        throw com::Error(com::ErrorCode(0x800A0000u + 380), "CheckBox", "Invalid property value");
    // Setting the current state again raises no Click.
    if (state == Checked()) return;
    Control::SetValue(com::Variant(state));
    RaiseEvent("Click");
}

// A click on a grayed box checks it.
void CheckBox::Click() { SetChecked(Checked() == vbChecked ? vbUnchecked : vbChecked); }

}  // namespace ui
