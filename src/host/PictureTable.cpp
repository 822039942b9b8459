/*
 * Stores pictures in one process-wide map keyed by the upper-cased key, so "logo" and "LOGO" reach
 * the same entry and a second registration replaces the first.
 */
#include "host/PictureTable.h"

#include <cctype>
#include <map>

#include "host/CPicture.h"
#include "host/HostErrors.h"

namespace tessig {

namespace {
// A function-local static is built on first call, so registrations made during other libraries'
// static initialization still find a constructed map.
std::map<std::string, std::shared_ptr<IPicture>>& Table() {
    static std::map<std::string, std::shared_ptr<IPicture>> table;
    return table;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

void RegisterPicture(const std::string& key, int32_t width, int32_t height, int32_t bitsPerPixel,
                     std::vector<uint8_t> data) {
    Table()[Upper(key)] = std::make_shared<CPicture>(key, width, height, bitsPerPixel, std::move(data));
}

std::shared_ptr<IPicture> LoadPicture(const std::string& key) {
    auto it = Table().find(Upper(key));
    if (it == Table().end())
        throw com::Error(errors::eeResourceMissing, "Tessig.Resources", "There is no picture \"" + key + "\"");
    return it->second;
}

bool HasPicture(const std::string& key) { return Table().count(Upper(key)) > 0; }

}  // namespace tessig
