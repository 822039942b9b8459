/*
 * Stores picture keys in order, so a picture's number is its position; a lookup outside that range
 * returns an empty key.
 */
#include "platform/ui/ImageList.h"

#include "platform/com/Error.h"

namespace ui {

int32_t ImageList::Add(const std::string& key) {
    if (key.empty()) throw com::Error(com::ErrorCode(0x800A0000u + 481), Name(), "Invalid picture");
    mKeys.push_back(key);
    return Count() - 1;
}

std::string ImageList::Key(int32_t index) const {
    return index >= 0 && index < Count() ? mKeys[index] : std::string();
}

}  // namespace ui
