#pragma once
// An option button: choosing one (a click, or Value := True) clears the other option buttons of
// the same container and raises "Click" on the chosen one.
#include "platform/ui/Control.h"

namespace ui {

class OptionButton : public Control {
public:
    OptionButton() { Control::SetValue(com::Variant(false)); }
    bool Chosen() const { return Value().ToBool(); }
    void SetValue(const com::Variant& value) override;
    void Click() override { SetValue(com::Variant(true)); }
};

}  // namespace ui
