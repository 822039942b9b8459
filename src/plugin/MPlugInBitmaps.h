#pragma once
// The bitmap resources of the plug-in entry library: the plug-in's icons and a small and a wide
// icon per test type, generated as Windows bitmaps (the plug-in's icons in 24-bit colour, the
// test types' with a 256-colour palette) and registered with the host's resources by name. A
// type's icons come from its record: its family's glyph and colour, and its three letters.
#include <cstdint>
#include <string>
#include <vector>

#include "model/TestTypeRecord.h"

namespace vandrel {

struct PlugInBitmap {
    std::string Key;            // the resource name, "TE:EMT(16X16X256)"
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t BitsPerPixel = 0;   // 24 or 8
    std::vector<uint8_t> Data;  // the whole bitmap file
};

// The icon code of a test type id from the type's record ("EMT" for 100), its two icons
// registered; empty for an id no type has.
std::string IconCode(int32_t testID);

// The two icons of a test type: the small one with its family's glyph, the wide one with its code.
std::vector<PlugInBitmap> TestTypeBitmaps(const TestTypeRecord& type);

// The plug-in's own two icons.
const std::vector<PlugInBitmap>& PlugInBitmaps();

// Registers the plug-in's icons with the host's picture table; done when the library is loaded.
void RegisterPlugInBitmaps();

}  // namespace vandrel
