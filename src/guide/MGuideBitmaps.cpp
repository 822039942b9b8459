#include "guide/MGuideBitmaps.h"

#include "host/CResources.h"
#include "host/IPicture.h"
#include "host/IResources.h"
#include "host/Services.h"
#include "platform/com/ErrorNumbers.h"

namespace vandrel {
namespace {

struct Bitmap {
    const char* Key;
    int32_t Width;
    int32_t Height;
};

// Instruction pictures are 48 x 48 at 24 bits, the others 16 x 16 at 256 colours.
constexpr Bitmap kBitmaps[] = {
    {"TI:WAIT", 48, 48},     {"TI:SHOCK", 48, 48},    {"CHK:CHECK", 16, 16},
    {"CHK:UNCHECK", 16, 16}, {"TAB_GRAPH_1", 16, 16}, {"TAB_GRAPH_2", 16, 16},
};

bool IsLibraryKey(const std::string& key) {
    for (const Bitmap& bitmap : kBitmaps)
        if (key == bitmap.Key) return true;
    return false;
}

// The pictures are there as soon as the library is loaded; EnsureGuideBitmaps registers them
// again with a resources service that was put in place later.
const bool kRegisteredAtLoad = [] {
    EnsureGuideBitmaps();
    return true;
}();

}  // namespace

void EnsureGuideBitmaps() {
    auto resources = tessig::Resources();
    auto reference = std::dynamic_pointer_cast<tessig::CResources>(resources);
    for (const Bitmap& bitmap : kBitmaps) {
        // The service tells a picture it lacks by failing to give it.
        bool present = com::IgnoreErrors([&] { resources->Picture(com::Variant(bitmap.Key)); });
        if (!present && reference) reference->AddPicture(bitmap.Key, bitmap.Width, bitmap.Height);
    }
}

std::shared_ptr<tessig::IPicture> LibraryPicture(const std::string& key) {
    if (!IsLibraryKey(key))
        throw com::Error(com::errors::eeInvalidArgument, "TessigVandrelK40Test",
                         "The library has no picture \"" + key + "\".");
    EnsureGuideBitmaps();
    return tessig::Resources()->Picture(com::Variant(key));
}

}  // namespace vandrel
