#pragma once
// The list of a list box or a combo box: entries and one selected
// entry (ListIndex, -1 for none). Choosing an entry, by the operator or by the program, raises
// "Click"; so does a programmatic ListIndex that changes the selection.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class ListControl : public Control {
public:
    // Adds an entry at the end, or before `index`; an index beyond the end is an error.
    void AddItem(const std::string& text, int32_t index = -1);
    void RemoveItem(int32_t index);
    void Clear();
    int32_t ListCount() const { return static_cast<int32_t>(mItems.size()); }
    // Entries by index; an index outside the list is an "invalid property array index" error.
    std::string List(int32_t index) const;
    // The index of the last entry added, as the platform keeps it.
    int32_t NewIndex() const { return mNewIndex; }

    int32_t ListIndex() const { return mListIndex; }
    // -1 clears the selection; other values outside the list are an "invalid property value" error.
    virtual void SetListIndex(int32_t index);

    // The text of the selected entry (empty without a selection).
    std::string Text() const override;

protected:
    struct Item {
        std::string text;
        bool selected = false;
    };
    Item& At(int32_t index);
    const Item& At(int32_t index) const;
    std::vector<Item> mItems;
    int32_t mListIndex = -1;
    int32_t mNewIndex = -1;
};

}  // namespace ui
