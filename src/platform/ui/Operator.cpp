/*
 * Turns each operator action into a task posted on the current message loop through PostOn, which
 * holds only a weak pointer to the target. When the task runs, it looks up the control again and
 * casts it to the type the action needs. The task does nothing if the control is gone, is of
 * another type or is not operable. Argument checks such as index ranges and locked boxes are also
 * made at that point, so a request that does not fit is silently dropped. Actions run in the order
 * they were posted.
 */
#include "platform/ui/Operator.h"

#include "platform/ui/Grid.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"

namespace ui::Operator {

namespace {
template <class T, class Action>
void PostOn(const std::shared_ptr<Control>& control, Action action) {
    // The weak pointer means a queued action does not keep a destroyed control alive.
    std::weak_ptr<Control> weak = control;
    MessageLoop::Current().Post([weak, action] {
        // A control of another type than T yields null here, so the action is dropped.
        auto target = std::dynamic_pointer_cast<T>(weak.lock());
        if (!target || !target->IsOperable()) return;
        action(*target);
    });
}
}  // namespace

void Click(const std::shared_ptr<Control>& control) {
    PostOn<Control>(control, [](Control& c) { c.Click(); });
}

void Type(const std::shared_ptr<Control>& control, const std::string& text) {
    PostOn<Control>(control, [text](Control& c) {
        auto box = dynamic_cast<TextBox*>(&c);
        // For a control that is not a text box, box is null and the text is set directly.
        if (box && box->Locked()) return;  // the operator cannot type into a read-only box
        c.SetFocus();
        c.SetText(text);
    });
}

void TypeKeys(const std::shared_ptr<Control>& textBox, const std::string& text) {
    PostOn<TextBox>(textBox, [text](TextBox& box) {
        if (box.Locked()) return;
        box.SetFocus();
        // Selecting the whole text makes the first key typed replace it, as typing over a
        // selection does.
        box.SetSelStart(0);
        box.SetSelLength(static_cast<int32_t>(box.Text().size()));
        // The cast through unsigned char keeps bytes above 127 from becoming negative key codes.
        for (unsigned char key : text) box.TypeKey(static_cast<int16_t>(key));
    });
}

void TypeKeyAtEnd(const std::shared_ptr<Control>& textBox, char key) {
    PostOn<TextBox>(textBox, [key](TextBox& box) {
        if (box.Locked()) return;
        box.SetFocus();  // a box may select its whole text as it gets the focus
        box.SetSelStart(static_cast<int32_t>(box.Text().size()));
        box.SetSelLength(0);
        box.TypeKey(static_cast<int16_t>(static_cast<unsigned char>(key)));
    });
}

void Choose(const std::shared_ptr<Control>& list, int32_t index) {
    PostOn<ListControl>(list, [index](ListControl& c) {
        // Accepts -1 as well as 0 to ListCount()-1; any other index drops the action.
        if (index >= -1 && index < c.ListCount()) c.SetListIndex(index);
    });
}

void Check(const std::shared_ptr<Control>& list, int32_t index, bool checked) {
    PostOn<ListBox>(list, [index, checked](ListBox& c) {
        if (index >= 0 && index < c.ListCount()) c.SetSelected(index, checked);
    });
}

void MouseDown(const std::shared_ptr<Control>& control, int16_t button) {
    PostOn<Control>(control, [button](Control& c) {
        // The remaining arguments are fixed: shift 0 and position (0, 0).
        c.RaiseEvent("MouseDown", {com::Variant(button), com::Variant(int16_t(0)), com::Variant(0.0f),
                                   com::Variant(0.0f)});
    });
}

void ClickCell(const std::shared_ptr<Control>& grid, int32_t row, int32_t column, int16_t button) {
    PostOn<Grid>(grid, [=](Grid& g) { g.MouseDownOnCell(row, column, button); });
}

void DragColumn(const std::shared_ptr<Control>& grid, int32_t column, int32_t width) {
    PostOn<Grid>(grid, [=](Grid& g) {
        // Grid columns count from 1; a column outside 1 to Columns() drops the drag.
        if (column >= 1 && column <= g.Columns()) g.DragColumnWidth(column, width);
    });
}

void Slide(const std::shared_ptr<Control>& slider, int32_t position) {
    PostOn<Slider>(slider, [position](Slider& s) { s.Slide(position); });
}

void Spin(const std::shared_ptr<Control>& upDown, bool up) {
    PostOn<UpDown>(upDown, [up](UpDown& u) { up ? u.StepUp() : u.StepDown(); });
}

void SelectTab(const std::shared_ptr<Control>& tabStrip, int32_t index) {
    PostOn<TabStrip>(tabStrip, [index](TabStrip& t) {
        // Tabs count from 1 to TabCount(); an index outside that range is ignored.
        if (index >= 1 && index <= t.TabCount()) t.SetSelectedIndex(index);
    });
}

void CloseBox(const std::shared_ptr<Window>& window) {
    std::weak_ptr<Window> weak = window;
    MessageLoop::Current().Post([weak] {
        // Windows are checked with IsLoaded rather than IsOperable, so a window that is no longer
        // loaded ignores the click.
        if (auto target = weak.lock(); target && target->IsLoaded()) target->CloseBox();
    });
}

// Unlike the other actions, this one is posted as it is, with no target check.
void Do(std::function<void()> action) { MessageLoop::Current().Post(std::move(action)); }

}  // namespace ui::Operator
