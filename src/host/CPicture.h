#pragma once
// The reference picture: a named bitmap with its size, colour depth and bytes.
#include "host/IPicture.h"

namespace tessig {

class CPicture : public IPicture {
public:
    CPicture(std::string key, int32_t width, int32_t height, int32_t bitsPerPixel = 8, std::vector<uint8_t> data = {})
        : mKey(std::move(key)), mWidth(width), mHeight(height), mBitsPerPixel(bitsPerPixel), mData(std::move(data)) {}
    std::string Key() override { return mKey; }
    int32_t Width() override { return mWidth; }
    int32_t Height() override { return mHeight; }
    int32_t BitsPerPixel() override { return mBitsPerPixel; }
    std::vector<uint8_t> Data() override { return mData; }

private:
    std::string mKey;
    int32_t mWidth;
    int32_t mHeight;
    int32_t mBitsPerPixel;
    std::vector<uint8_t> mData;
};

}  // namespace tessig
