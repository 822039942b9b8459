/*
 * Serves pictures by number or by key, looking them up without regard to case. The constructor
 * registers eleven 16 by 16 pictures numbered 100 to 110. Picture turns the index into a key, then
 * looks in its own map. When the key is not there, it falls back to LoadPicture.
 */
#include "host/CResources.h"

#include <cctype>

#include "host/CPicture.h"
#include "host/HostErrors.h"
#include "host/PictureTable.h"
#include "platform/com/ClassTable.h"

namespace tessig {

namespace {
std::string Upper(std::string text) {
    // The unsigned char cast keeps toupper defined for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

CResources::CResources() {
    // The host's own icons: 101 is the test guide window's.
    for (int number = 100; number <= 110; ++number) AddPicture(std::to_string(number), 16, 16);
}

void CResources::AddPicture(const std::string& key, int32_t width, int32_t height) {
    // The map key is upper case, so "abc" replaces "ABC", but the picture keeps the key as given.
    mPictures[Upper(key)] = std::make_shared<CPicture>(key, width, height);
}

std::shared_ptr<IPicture> CResources::Picture(const com::Variant& index) {
    std::string key;
    try {
        // A numeric non-string becomes decimal text, so 101 and "101" find the same picture; a
        // numeric string is used as written, so "0101" does not find "101".
        key = index.IsNumeric() && index.Type() != com::VarType::String ? std::to_string(index.ToLong())
                                                                       : index.ToString();
    } catch (const com::Error&) {
        // A variant that converts to neither a number nor text is reported as a missing resource.
        throw com::Error(errors::eeResourceMissing, "Tessig.Resources", "A picture is asked for by a number or a key");
    }
    auto it = mPictures.find(Upper(key));
    if (it != mPictures.end()) return it->second;
    // The pictures that the loaded libraries registered.
    return LoadPicture(key);
}

TESSIG_REGISTER_CLASS("Tessig.Resources", CResources)

}  // namespace tessig
