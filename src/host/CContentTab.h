/*
 * Holds a content tab's caption, its back and mask colours and two pictures as plain stored
 * values: each setter replaces its field and each getter returns it unchanged, with no checks.
 */
#pragma once
// The reference content tab: its caption, colours and pictures.
#include "host/IContentTab.h"
#include "host/IPicture.h"

namespace tessig {

class CContentTab : public IContentTab {
public:
    std::string Caption() override { return mCaption; }
    void SetCaption(const std::string& caption) override { mCaption = caption; }
    int32_t BackColor() override { return mBackColor; }
    void SetBackColor(int32_t color) override { mBackColor = color; }
    int32_t MaskColor() override { return mMaskColor; }
    void SetMaskColor(int32_t color) override { mMaskColor = color; }
    std::shared_ptr<IPicture> Picture() override { return mPicture; }
    void SetPicture(const std::shared_ptr<IPicture>& picture) override { mPicture = picture; }
    std::shared_ptr<IPicture> Picture2() override { return mPicture2; }
    void SetPicture2(const std::shared_ptr<IPicture>& picture) override { mPicture2 = picture; }

private:
    std::string mCaption;
    // Until set, the back colour is 0xFFFFFF, the mask colour 0, the caption empty and both
    // pictures null.
    int32_t mBackColor = 0xFFFFFF;
    int32_t mMaskColor = 0;
    std::shared_ptr<IPicture> mPicture;
    std::shared_ptr<IPicture> mPicture2;
};

}  // namespace tessig
