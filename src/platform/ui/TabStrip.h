#pragma once
// A tab strip: tabs with a key and a caption, one of them selected (1-based). Selecting another
// tab, by the operator or the program, raises "Click". The pages are controls of the container
// that the owner shows for the selected tab.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class TabStrip : public Control {
public:
    // Adds a tab at the end and returns its index; the first tab added is selected.
    int32_t AddTab(const std::string& key, const std::string& caption);
    int32_t TabCount() const { return static_cast<int32_t>(mTabs.size()); }
    // Tabs by index from 1; an index outside is an "index out of bounds" error.
    std::string TabCaption(int32_t index) const;
    void SetTabCaption(int32_t index, const std::string& caption);
    void Clear();

    int32_t SelectedIndex() const { return mSelected; }
    void SetSelectedIndex(int32_t index);
    void Click() override {}

private:
    struct Tab {
        std::string key, caption;
    };
    const Tab& At(int32_t index) const;
    std::vector<Tab> mTabs;
    int32_t mSelected = 0;
};

}  // namespace ui
