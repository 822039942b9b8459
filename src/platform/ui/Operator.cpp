#include "platform/ui/Operator.h"

#include "platform/ui/ListBox.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/TextBox.h"

namespace ui::Operator {

namespace {
template <class T, class Action>
void PostOn(const std::shared_ptr<Control>& control, Action action) {
    std::weak_ptr<Control> weak = control;
    MessageLoop::Current().Post([weak, action] {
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
        if (box && box->Locked()) return;  // the operator cannot type into a read-only box
        c.SetFocus();
        c.SetText(text);
    });
}

void Choose(const std::shared_ptr<Control>& list, int32_t index) {
    PostOn<ListControl>(list, [index](ListControl& c) {
        if (index >= -1 && index < c.ListCount()) c.SetListIndex(index);
    });
}

void Check(const std::shared_ptr<Control>& list, int32_t index, bool checked) {
    PostOn<ListBox>(list, [index, checked](ListBox& c) {
        if (index >= 0 && index < c.ListCount()) c.SetSelected(index, checked);
    });
}

void Do(std::function<void()> action) { MessageLoop::Current().Post(std::move(action)); }

}  // namespace ui::Operator
