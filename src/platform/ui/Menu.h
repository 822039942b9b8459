#pragma once
// Menus: a menu is a control whose items are the menus in its Controls(). A caption of "-" is a
// separator. Choosing an item (Click) marks nothing by itself; it raises "Click" on the item and
// closes the pop-up it belongs to. PopupMenu opens a menu at the mouse; the operator then chooses
// an item with Operator::Click, or dismisses it with ClosePopup.
#include <memory>

#include "platform/ui/Control.h"

namespace ui {

class Menu : public Control {
public:
    Menu() { SetBackColor(vbButtonFace); }
    bool Checked() const { return mChecked; }
    void SetChecked(bool checked) { mChecked = checked; }
    bool IsSeparator() const { return Caption() == "-"; }

    // Whether the menu is open as a pop-up, and the item shown as its default.
    bool IsOpen() const { return mOpen; }
    std::shared_ptr<Menu> DefaultItem() const { return mDefault.lock(); }
    void ClosePopup();

    void Click() override;

private:
    friend void PopupMenu(const std::shared_ptr<Menu>&, const std::shared_ptr<Menu>&);
    bool mChecked = false;
    bool mOpen = false;
    std::weak_ptr<Menu> mDefault;
};

// Opens the menu as a pop-up at the mouse, with an optional default item (shown in bold).
void PopupMenu(const std::shared_ptr<Menu>& menu, const std::shared_ptr<Menu>& defaultItem = nullptr);

}  // namespace ui
