/*
 * Draws the plug-in's icons and each test type's icons as small palette pictures and encodes them
 * as uncompressed Windows bitmap files for the host's picture table. Glyphs of 16 by 16 characters
 * and a 3 by 5 letter font are painted into a Canvas of palette indices, scaled by whole pixels,
 * and BitmapFile then writes the rows bottom-up with either a 256-entry palette or 24-bit colour.
 * The plug-in's own two pictures are built once and registered when the library loads. A test
 * type's two pictures are built and registered on the first IconCode call for that type, keyed by
 * "TE:", the type's icon code and the size.
 */
#include "plugin/MPlugInBitmaps.h"

#include <array>
#include <map>

#include "host/PictureTable.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Error.h"

namespace vandrel {

namespace {

// Colours as 0xRRGGBB. Index 0 of a canvas is the background, 1 the drawing colour.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kDefibRed = 0xB01E23;
constexpr uint32_t kPacerBlue = 0x1F4E9C;
constexpr uint32_t kEcgGreen = 0x1E7B34;
constexpr uint32_t kPlugInBack = 0x7A0E12;

// 16 x 16 glyphs of the three families and of the plug-in: '#' is drawn.
using Glyph16 = std::array<const char*, 16>;
constexpr Glyph16 kBolt = {
    "................", ".........###....", "........###.....", ".......###......",
    "......###.......", ".....###........", "....########....", "......#####.....",
    ".......###......", "......###.......", ".....###........", "....###.........",
    "...##...........", "..#.............", "................", "................"};
constexpr Glyph16 kPacing = {
    "................", "................", "...#......#.....", "...#......#.....",
    "...#......#.....", "...#......#.....", "...#......#.....", "...#......#.....",
    "...#......#.....", "...#......#.....", "################", "................",
    "................", "................", "................", "................"};
constexpr Glyph16 kQrs = {
    "................", "................", "......#.........", "......#.........",
    ".....#.#........", ".....#.#........", ".....#.#........", "....#...#.......",
    "....#...#.......", "####.....#..####", ".........#.#....", ".........#.#....",
    "..........#.....", "................", "................", "................"};
constexpr Glyph16 kPlugIn = {
    "................", "..####....####..", ".######..######.", ".##############.",
    ".##############.", ".######.#######.", ".#####.#.######.", "#....#...#.....#",
    ".#####.#.######.", "..######.#####..", "...##########...", "....########....",
    ".....######.....", "......####......", ".......##.......", "................"};

// A 3 x 5 letter font for the icon codes: five rows of three pixels, the high bit leftmost.
const std::map<char, std::array<uint8_t, 5>>& LetterFont() {
    static const std::map<char, std::array<uint8_t, 5>> font = {
        {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
        {'E', {7, 4, 6, 4, 7}}, {'G', {3, 4, 5, 5, 3}}, {'I', {7, 2, 2, 2, 7}}, {'M', {5, 7, 7, 5, 5}},
        {'N', {6, 5, 5, 5, 5}}, {'P', {6, 5, 6, 4, 4}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}},
        {'T', {7, 2, 2, 2, 2}}, {'W', {5, 5, 7, 7, 5}},
    };
    return font;
}

// A picture as palette indices, row 0 at the top.
struct Canvas {
    int32_t Width;
    int32_t Height;
    std::vector<uint8_t> Pixels;
    // Every pixel starts at index 0, the background, so anything left undrawn takes the first
    // colour.
    Canvas(int32_t width, int32_t height) : Width(width), Height(height), Pixels(size_t(width) * height, 0) {}
    void Set(int32_t x, int32_t y, uint8_t index) {
        // Points off the canvas are dropped, so a code wider than the canvas loses its edge pixels
        // without writing outside Pixels.
        if (x >= 0 && y >= 0 && x < Width && y < Height) Pixels[size_t(y) * Width + x] = index;
    }
    // Unlike Set, At does no bounds check, so callers must keep x and y inside Width and Height.
    uint8_t At(int32_t x, int32_t y) const { return Pixels[size_t(y) * Width + x]; }
};

// Each '#' becomes a scale by scale block at (x * scale, y * scale), so scale 2 fills a 32 by 32
// canvas.
void DrawGlyph(Canvas& canvas, const Glyph16& glyph, int32_t scale) {
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            if (glyph[y][x] == '#')
                for (int32_t dy = 0; dy < scale; ++dy)
                    for (int32_t dx = 0; dx < scale; ++dx) canvas.Set(x * scale + dx, y * scale + dy, 1);
}

// The code in letters of two by two pixels, centred.
void DrawCode(Canvas& canvas, const std::string& code) {
    constexpr int32_t scale = 2, letterWidth = 3 * scale, gap = 2;
    // Worked example for a three-letter code on the 32 by 16 canvas: width = 3 * 6 + 2 * 2 = 22,
    // left = (32 - 22) / 2 = 5, top = (16 - 10) / 2 = 3. An empty code draws nothing, because the
    // loop does not run.
    int32_t width = int32_t(code.size()) * letterWidth + int32_t(code.size() - 1) * gap;
    int32_t left = (canvas.Width - width) / 2, top = (canvas.Height - 5 * scale) / 2;
    for (size_t i = 0; i < code.size(); ++i) {
        auto letter = LetterFont().find(code[i]);
        // A letter missing from the font is skipped but keeps its slot, so the letters after it
        // stay in their places.
        if (letter == LetterFont().end()) continue;
        int32_t x0 = left + int32_t(i) * (letterWidth + gap);
        for (int32_t row = 0; row < 5; ++row)
            for (int32_t column = 0; column < 3; ++column)
                if (letter->second[row] & (4 >> column))
                    for (int32_t dy = 0; dy < scale; ++dy)
                        for (int32_t dx = 0; dx < scale; ++dx)
                            canvas.Set(x0 + column * scale + dx, top + row * scale + dy, 1);
    }
}

// Values are written low byte first, the little-endian order the bitmap headers use.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A Windows bitmap file: file header, information header, palette (8 bits per pixel only) and
// the rows bottom-up, each padded to four bytes.
std::vector<uint8_t> BitmapFile(const Canvas& canvas, const std::array<uint32_t, 2>& colours, int32_t bitsPerPixel) {
    const uint32_t paletteEntries = bitsPerPixel == 8 ? 256 : 0;
    // Each row is rounded up to a multiple of four bytes; for example, 5 pixels at 24 bits make 15
    // bytes, and (15 + 3) & ~3 gives 16.
    const uint32_t rowBytes = (uint32_t(canvas.Width) * bitsPerPixel / 8 + 3) & ~3u;
    // The pixels follow the 14-byte file header, the 40-byte information header and 4 bytes per
    // palette entry, which gives 1078 at 8 bits and 54 at 24 bits.
    const uint32_t pixelOffset = 14 + 40 + paletteEntries * 4;
    const uint32_t imageBytes = rowBytes * uint32_t(canvas.Height);
    std::vector<uint8_t> out;
    out.reserve(pixelOffset + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, pixelOffset + imageBytes);
    Put32(out, 0);
    Put32(out, pixelOffset);
    Put32(out, 40);
    Put32(out, uint32_t(canvas.Width));
    // A positive height marks the rows as stored bottom-up, which is why the pixel loop below
    // starts at Height - 1.
    Put32(out, uint32_t(canvas.Height));
    Put16(out, 1);
    Put16(out, uint32_t(bitsPerPixel));
    Put32(out, 0);  // no compression
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, paletteEntries);
    Put32(out, 0);
    for (uint32_t i = 0; i < paletteEntries; ++i) {
        // Only entries 0 and 1 carry colours, and the rest are black; the shown drawing code only
        // ever sets index 0 or 1.
        uint32_t colour = i < colours.size() ? colours[i] : 0;
        out.push_back(uint8_t(colour));        // blue
        out.push_back(uint8_t(colour >> 8));   // green
        out.push_back(uint8_t(colour >> 16));  // red
        out.push_back(0);
    }
    // Each row is padded with zeros after its pixels until it reaches rowBytes.
    for (int32_t y = canvas.Height - 1; y >= 0; --y) {
        size_t start = out.size();
        for (int32_t x = 0; x < canvas.Width; ++x) {
            uint8_t index = canvas.At(x, y);
            if (bitsPerPixel == 8) {
                out.push_back(index);
            } else {
                // At 24 bits there is no palette, so each index is looked up in colours and
                // written as blue, green, red.
                uint32_t colour = colours[index];
                out.push_back(uint8_t(colour));
                out.push_back(uint8_t(colour >> 8));
                out.push_back(uint8_t(colour >> 16));
            }
        }
        while (out.size() - start < rowBytes) out.push_back(0);
    }
    return out;
}

PlugInBitmap MakeBitmap(std::string key, Canvas canvas, uint32_t background, int32_t bitsPerPixel) {
    PlugInBitmap bitmap;
    bitmap.Key = std::move(key);
    bitmap.Width = canvas.Width;
    bitmap.Height = canvas.Height;
    bitmap.BitsPerPixel = bitsPerPixel;
    // Palette index 0 is the family's or the plug-in's background, and index 1, the drawing
    // colour, is white.
    bitmap.Data = BitmapFile(canvas, {background, kWhite}, bitsPerPixel);
    return bitmap;
}

std::vector<PlugInBitmap> MakeBitmaps() {
    std::vector<PlugInBitmap> bitmaps;
    // The plug-in icon is drawn at 16 and at 32 pixels square, and both are written at 24 bits per
    // pixel.
    for (int32_t scale : {1, 2}) {
        Canvas canvas(16 * scale, 16 * scale);
        DrawGlyph(canvas, kPlugIn, scale);
        bitmaps.push_back(MakeBitmap(scale == 1 ? "VandrelK40(16X16X256)" : "VandrelK40(32X32X256)", canvas,
                                     kPlugInBack, 24));
    }
    return bitmaps;
}

// The test library's record of the type; none for an id no type has, or when the test library
// cannot be loaded.
const TestTypeRecord* TestTypeOf(int32_t testID) {
    const TestTypeRecord* record = nullptr;
    // If creating the test-types object or the lookup throws, record stays null. A static whose
    // initialisation throws is retried on the next call.
    com::IgnoreErrors([&] {
        static const std::shared_ptr<ITestTypes> types = com::CreateObjectAs<ITestTypes>(kTestTypesProgId);
        record = types->Find(testID);
    });
    return record;
}

}  // namespace

std::vector<PlugInBitmap> TestTypeBitmaps(const TestTypeRecord& type) {
    // Ecg gets green, Pacer gets blue, and any other family gets red, with the matching glyph
    // below.
    uint32_t background =
        type.Family == TestFamily::Ecg ? kEcgGreen : type.Family == TestFamily::Pacer ? kPacerBlue : kDefibRed;
    Canvas small(16, 16);
    DrawGlyph(small, type.Family == TestFamily::Ecg ? kQrs : type.Family == TestFamily::Pacer ? kPacing : kBolt, 1);
    // The wide icon shows the type's icon code in letters instead of a glyph.
    Canvas wide(32, 16);
    DrawCode(wide, type.Icon);
    // These keys must match the one IconCode checks with HasPicture, or the pictures would be
    // built again on each call.
    return {MakeBitmap(std::string("TE:") + type.Icon + "(16X16X256)", small, background, 8),
            MakeBitmap(std::string("TE:") + type.Icon + "(32X16X256)", wide, background, 8)};
}

std::string IconCode(int32_t testID) {
    const TestTypeRecord* type = TestTypeOf(testID);
    // When there is no such type or its icon code is empty, no pictures are registered and the
    // caller gets "".
    if (!type || !*type->Icon) return "";
    // The type's icons are drawn when first asked for.
    if (!tessig::HasPicture(std::string("TE:") + type->Icon + "(16X16X256)"))
        for (const PlugInBitmap& bitmap : TestTypeBitmaps(*type))
            tessig::RegisterPicture(bitmap.Key, bitmap.Width, bitmap.Height, bitmap.BitsPerPixel, bitmap.Data);
    return type->Icon;
}

const std::vector<PlugInBitmap>& PlugInBitmaps() {
    // The bitmaps are built on the first call and kept for the library's lifetime.
    static const std::vector<PlugInBitmap> bitmaps = MakeBitmaps();
    return bitmaps;
}

// This runs from the namespace-scope initialiser below, which is why the plug-in pictures exist
// before any icon is asked for.
void RegisterPlugInBitmaps() {
    for (const PlugInBitmap& bitmap : PlugInBitmaps())
        tessig::RegisterPicture(bitmap.Key, bitmap.Width, bitmap.Height, bitmap.BitsPerPixel, bitmap.Data);
}

namespace {
// The library's resources are there as soon as the library is loaded.
const bool gBitmapsRegistered = (RegisterPlugInBitmaps(), true);
}  // namespace

}  // namespace vandrel
