#pragma once
// The reference picture: a named bitmap with its size.
#include "host/IPicture.h"

namespace tessig {

class CPicture : public IPicture {
public:
    CPicture(std::string key, int32_t width, int32_t height) : mKey(std::move(key)), mWidth(width), mHeight(height) {}
    std::string Key() override { return mKey; }
    int32_t Width() override { return mWidth; }
    int32_t Height() override { return mHeight; }

private:
    std::string mKey;
    int32_t mWidth;
    int32_t mHeight;
};

}  // namespace tessig
