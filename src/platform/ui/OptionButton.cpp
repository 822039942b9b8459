#include "platform/ui/OptionButton.h"

#include "platform/ui/ControlCollection.h"
#include "platform/ui/Window.h"

namespace ui {

void OptionButton::SetValue(const com::Variant& value) {
    bool chosen = value.ToBool();
    if (!chosen) {
        Control::SetValue(com::Variant(false));
        return;
    }
    // Its siblings are cleared first, then it is chosen; a click on the chosen one raises Click again.
    auto container = Container();
    ControlCollection* siblings = nullptr;
    if (auto window = std::dynamic_pointer_cast<Window>(container)) siblings = &window->Controls();
    else if (auto control = std::dynamic_pointer_cast<Control>(container)) siblings = &control->Controls();
    if (siblings)
        for (auto& other : siblings->Items())
            if (auto option = std::dynamic_pointer_cast<OptionButton>(other); option && option.get() != this)
                option->Control::SetValue(com::Variant(false));
    Control::SetValue(com::Variant(true));
    RaiseEvent("Click");
}

}  // namespace ui
