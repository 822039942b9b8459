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
#include "platform/ui/Window.h"

namespace ui::Operator {

// Clicks the control (a check box toggles, an option button is chosen).
void Click(const std::shared_ptr<Control>& control);
// Gives the control the focus and types the text in place of its text (one "Change").
void Type(const std::shared_ptr<Control>& control, const std::string& text);
// Gives a text box the focus and types the text key by key in place of its text, as at the
// keyboard: every key passes the box's key filter ("KeyPress"), so a key it drops is not typed.
void TypeKeys(const std::shared_ptr<Control>& textBox, const std::string& text);
// Gives a text box the focus and types one key at the end of its text, through its key filter
// (a backspace takes the last character back).
void TypeKeyAtEnd(const std::shared_ptr<Control>& textBox, char key);
// Chooses an entry of a list or combo box ("Click").
void Choose(const std::shared_ptr<Control>& list, int32_t index);
// Checks or unchecks an entry of a check-list ("ItemCheck").
void Check(const std::shared_ptr<Control>& list, int32_t index, bool checked);
// Presses a mouse button on the control: "MouseDown"(button, 0, 0, 0).
void MouseDown(const std::shared_ptr<Control>& control, int16_t button);
// Presses a mouse button on a grid's cell (it becomes the current cell first).
void ClickCell(const std::shared_ptr<Control>& grid, int32_t row, int32_t column, int16_t button = vbLeftButton);
// Drags a column edge of a grid to a new width.
void DragColumn(const std::shared_ptr<Control>& grid, int32_t column, int32_t width);
// Drags a slider to a position ("Scroll", then "Change").
void Slide(const std::shared_ptr<Control>& slider, int32_t position);
// Clicks the up or down arrow of an up-down.
void Spin(const std::shared_ptr<Control>& upDown, bool up);
// Selects a tab of a tab strip (from 1).
void SelectTab(const std::shared_ptr<Control>& tabStrip, int32_t index);
// Clicks the close box of a window (it may refuse to close).
void CloseBox(const std::shared_ptr<Window>& window);
// Any other action, at the same point of the loop.
void Do(std::function<void()> action);

}  // namespace ui::Operator
