#pragma once
// The bitmap resources of the plug-in entry library: the plug-in's icons and a small and a wide
// icon per test type, generated as Windows bitmaps (the plug-in's icons in 24-bit colour, the
// test types' with a 256-colour palette) and registered with the host's resources by name.
#include <cstdint>
#include <string>
#include <vector>

namespace vandrel {

struct PlugInBitmap {
    std::string Key;            // the resource name, "TE:EMT(16X16X256)"
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t BitsPerPixel = 0;   // 24 or 8
    std::vector<uint8_t> Data;  // the whole bitmap file
};

// The icon code of a test type id ("EMT" for 100); empty for an id outside the table.
std::string IconCode(int32_t testID);

// Every bitmap of the library: the two plug-in icons, then the two icons of each test type.
const std::vector<PlugInBitmap>& PlugInBitmaps();

// Registers the bitmaps with the host's picture table; done when the library is loaded.
void RegisterPlugInBitmaps();

}  // namespace vandrel
