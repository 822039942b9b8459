#include "platform/ui/Menu.h"

namespace ui {

void Menu::ClosePopup() {
    mOpen = false;
    mDefault.reset();
}

void Menu::Click() {
    // The pop-up closes before the item's handler runs, as the menu has gone from the screen.
    for (auto container = std::dynamic_pointer_cast<Menu>(Container()); container;
         container = std::dynamic_pointer_cast<Menu>(container->Container()))
        container->ClosePopup();
    if (IsSeparator()) return;
    RaiseEvent("Click");
}

void PopupMenu(const std::shared_ptr<Menu>& menu, const std::shared_ptr<Menu>& defaultItem) {
    if (!menu) return;
    menu->mOpen = true;
    menu->mDefault = defaultItem;
}

}  // namespace ui
