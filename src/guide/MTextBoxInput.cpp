#include "guide/MTextBoxInput.h"

#include "platform/com/Error.h"
#include "platform/ui/TextBox.h"

namespace vandrel {

void SelectAllText(ui::TextBox& txtText) {
    txtText.SetSelStart(0);
    txtText.SetSelLength(static_cast<int32_t>(txtText.Text().size()));
}

void KeepDigitKeysOnly(com::VariantArray& keyPressArguments) {
    if (keyPressArguments.empty()) return;
    int32_t key = 0;
    // A key code that is no number is no digit either.
    com::IgnoreErrors([&] { key = keyPressArguments[0].ToLong(); });
    if (!(key >= '0' && key <= '9') && key != 8) keyPressArguments[0] = com::Variant(int16_t{0});
}

}  // namespace vandrel
