#pragma once
// A list of pictures, each given by its resource key, that grids and list views draw from.
// Pictures are numbered from 0 in the order they were added.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class ImageList : public Control {
public:
    // Adds a picture and returns its number; an empty key is an error.
    int32_t Add(const std::string& key);
    int32_t Count() const { return static_cast<int32_t>(mKeys.size()); }
    // The key of picture `index` (empty when there is none).
    std::string Key(int32_t index) const;
    void Clear() { mKeys.clear(); }

private:
    std::vector<std::string> mKeys;
};

}  // namespace ui
