/*
 * Holds entries in a vector with a 0-based selected index, and keeps that index on the same entry
 * as entries are inserted or removed. At validates each index-based access.
 */
#include "platform/ui/ListControl.h"

#include "platform/com/Error.h"

namespace ui {

namespace {
constexpr int32_t kInvalidValue = com::ErrorCode(0x800A0000u + 380);
constexpr int32_t kInvalidIndex = com::ErrorCode(0x800A0000u + 381);
}  // namespace

ListControl::Item& ListControl::At(int32_t index) {
    if (index < 0 || index >= ListCount()) throw com::Error(kInvalidIndex, Name(), "Invalid property array index");
    return mItems[index];
}

const ListControl::Item& ListControl::At(int32_t index) const {
    if (index < 0 || index >= ListCount()) throw com::Error(kInvalidIndex, Name(), "Invalid property array index");
    return mItems[index];
}

void ListControl::AddItem(const std::string& text, int32_t index) {
    // Any negative index appends the entry.
    if (index < 0) index = ListCount();
    if (index > ListCount()) throw com::Error(kInvalidValue, Name(), "Invalid property value");
    mItems.insert(mItems.begin() + index, Item{text});
    // Example: with entry 2 selected, inserting at 1 or at 2 moves the selection to 3, which is
    // still the same entry.
    if (mListIndex >= index) ++mListIndex;
    mNewIndex = index;
}

void ListControl::RemoveItem(int32_t index) {
    At(index);
    mItems.erase(mItems.begin() + index);
    // Removing the selected entry clears the selection; removing an entry before it shifts the
    // selection down by one.
    if (mListIndex == index) mListIndex = -1;
    else if (mListIndex > index) --mListIndex;
}

void ListControl::Clear() {
    mItems.clear();
    mListIndex = -1;
    mNewIndex = -1;
}

std::string ListControl::List(int32_t index) const { return At(index).text; }

void ListControl::SetListIndex(int32_t index) {
    if (index < -1 || index >= ListCount()) throw com::Error(kInvalidValue, Name(), "Invalid property value");
    // Selecting the entry that is already selected raises no "Click".
    if (index == mListIndex) return;
    mListIndex = index;
    RaiseEvent("Click");
}

std::string ListControl::Text() const { return mListIndex < 0 ? std::string() : mItems[mListIndex].text; }

}  // namespace ui
