#pragma once
// What the views' and editors' text boxes do with the operator's input.
#include "platform/com/Variant.h"

namespace ui {
class TextBox;
}

namespace vandrel {

// Selects the whole text of a text box (when it gets the focus).
void SelectAllText(ui::TextBox& txtText);

// The key filter of a box for whole numbers (its "KeyPress" arguments, the key code first): a
// digit or backspace stays, any other key is dropped (its code becomes 0).
void KeepDigitKeysOnly(com::VariantArray& keyPressArguments);

}  // namespace vandrel
