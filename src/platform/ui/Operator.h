#pragma once
// A test acting as the operator. Every action is posted onto the message loop, so it arrives
// the way a real click does: nested inside whatever wait is running when the loop next pumps.
// An action on a control that is disabled (or inside a disabled container) or destroyed by
// then does nothing, as a real operator could not do it either.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ControlExtender.h"

namespace ui::Operator {

// Clicks the control (a check box toggles, an option button is chosen).
void Click(const std::shared_ptr<Control>& control);
// Gives the control the focus and types the text in place of its text (one "Change").
void Type(const std::shared_ptr<Control>& control, const std::string& text);
// Chooses an entry of a list or combo box ("Click").
void Choose(const std::shared_ptr<Control>& list, int32_t index);
// Checks or unchecks an entry of a check-list ("ItemCheck").
void Check(const std::shared_ptr<Control>& list, int32_t index, bool checked);
// Any other action, at the same point of the loop.
void Do(std::function<void()> action);

}  // namespace ui::Operator
