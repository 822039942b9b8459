#pragma once
// Window handles: every loaded window and every control has one, with a parent handle that
// can be changed, as user32's SetParent does when a dialog's control is docked into a window
// of the host.
#include <cstdint>

namespace ui {

// A new handle whose parent is `parent` (0: the desktop).
int32_t CreateWindowHandle(int32_t parent);
void DestroyWindowHandle(int32_t handle);
bool IsWindow(int32_t handle);
// The parent of a handle; 0 for the desktop or an unknown handle.
int32_t GetParent(int32_t handle);
// Makes `parent` the parent of `child` (0: the desktop). Returns the previous parent (the
// desktop answering as -1), or 0 when either handle is not a window and nothing changed.
int32_t SetParent(int32_t child, int32_t parent);

}  // namespace ui
