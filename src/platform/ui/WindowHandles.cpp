#include "platform/ui/WindowHandles.h"

#include <map>

namespace ui {

namespace {
struct HandleTable {
    int32_t next = 0x100;  // small numbers stay free, so 0 and stray values are never windows
    std::map<int32_t, int32_t> parents;
};
HandleTable& Table() {
    static HandleTable table;
    return table;
}
}  // namespace

int32_t CreateWindowHandle(int32_t parent) {
    auto& t = Table();
    int32_t handle = t.next;
    t.next += 4;
    t.parents[handle] = IsWindow(parent) ? parent : 0;
    return handle;
}

void DestroyWindowHandle(int32_t handle) {
    auto& t = Table();
    t.parents.erase(handle);
    // Children of a destroyed window no longer have a parent window.
    for (auto& [child, parent] : t.parents)
        if (parent == handle) parent = 0;
}

bool IsWindow(int32_t handle) { return handle != 0 && Table().parents.count(handle) != 0; }

int32_t GetParent(int32_t handle) {
    auto& t = Table();
    auto it = t.parents.find(handle);
    return it == t.parents.end() ? 0 : it->second;
}

int32_t SetParent(int32_t child, int32_t parent) {
    auto& t = Table();
    auto it = t.parents.find(child);
    if (it == t.parents.end() || child == parent) return 0;
    if (parent != 0 && !IsWindow(parent)) return 0;
    int32_t previous = it->second;
    it->second = parent;
    // user32 answers the desktop as a non-zero handle; a caller only tells success from failure.
    return previous != 0 ? previous : -1;
}

}  // namespace ui
