/*
 * Keeps the tabs in a vector and the selection as a 1-based index that is 0 while there are none;
 * At checks the index for every accessor and setter, and SetSelectedIndex raises Click only on a
 * real change.
 */
#include "platform/ui/TabStrip.h"

#include "platform/com/Error.h"

namespace ui {

int32_t TabStrip::AddTab(const std::string& key, const std::string& caption) {
    mTabs.push_back({key, caption});
    if (mSelected == 0) mSelected = 1;
    return TabCount();
}

const TabStrip::Tab& TabStrip::At(int32_t index) const {
    if (index < 1 || index > TabCount()) throw com::Error(com::ErrorCode(0x800A0000u + 35600), Name(), "Index out of bounds");
    return mTabs[index - 1];
}

std::string TabStrip::TabCaption(int32_t index) const { return At(index).caption; }
void TabStrip::SetTabCaption(int32_t index, const std::string& caption) {
    // Called only for its range check, which throws before the write on a bad index.
    At(index);
    mTabs[index - 1].caption = caption;
}

void TabStrip::Clear() {
    mTabs.clear();
    mSelected = 0;
}

void TabStrip::SetSelectedIndex(int32_t index) {
    At(index);
    if (index == mSelected) return;
    mSelected = index;
    RaiseEvent("Click");
}

}  // namespace ui
