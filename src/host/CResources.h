#pragma once
// The reference resource pictures of the host, by number or key.
#include <map>

#include "host/IResources.h"

namespace tessig {

class CResources : public IResources {
public:
    CResources();
    std::shared_ptr<IPicture> Picture(const com::Variant& index) override;
    // Adds or replaces a picture.
    void AddPicture(const std::string& key, int32_t width, int32_t height);

private:
    std::map<std::string, std::shared_ptr<IPicture>> mPictures;  // by key in upper case
};

}  // namespace tessig
