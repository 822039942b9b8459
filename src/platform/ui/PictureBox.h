#pragma once
// A picture box or image: shows a picture given by its resource key, and can hold other controls.
#include <string>

#include "platform/ui/Control.h"

namespace ui {

class PictureBox : public Control {
public:
    // The key of the picture shown ("TI:WAIT"); empty for none.
    const std::string& Picture() const { return mPicture; }
    void SetPicture(const std::string& key) { mPicture = key; }
    int16_t BorderStyle() const { return mBorderStyle; }
    void SetBorderStyle(int16_t style) { mBorderStyle = style; }
    // Inner size: the size less a single border.
    float ScaleWidth() const { return Width() - (mBorderStyle ? 60 : 0); }
    float ScaleHeight() const { return Height() - (mBorderStyle ? 60 : 0); }

private:
    std::string mPicture;
    int16_t mBorderStyle = 1;
};

}  // namespace ui
