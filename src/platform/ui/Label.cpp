/*
 * Setting the same caption again raises no "Change".
 */
#include "platform/ui/Label.h"

namespace ui {

void Label::SetCaption(const std::string& caption) {
    if (caption == Control::Caption()) return;
    Control::SetCaption(caption);
    RaiseEvent("Change");
}

}  // namespace ui
