#pragma once
// The bitmap resources of the loaded libraries, process-wide: a library registers its
// pictures by key when it is loaded and loads them by key later (what LoadResPicture does
// for a library's own resources). Keys compare without regard to letter case. Resetting the
// host's services does not drop them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessig {

class IPicture;

// Adds or replaces a picture.
void RegisterPicture(const std::string& key, int32_t width, int32_t height, int32_t bitsPerPixel,
                     std::vector<uint8_t> data = {});
// The picture of that key; an unknown key fails (errors::eeResourceMissing).
std::shared_ptr<IPicture> LoadPicture(const std::string& key);
bool HasPicture(const std::string& key);

}  // namespace tessig
