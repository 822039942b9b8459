#pragma once
// A shape drawn on its container: here a rectangle with a fill and a border.
#include "platform/ui/Control.h"

namespace ui {

constexpr int16_t vbFSSolid = 0;
constexpr int16_t vbFSTransparent = 1;

class Shape : public Control {
public:
    int32_t FillColor() const { return mFillColor; }
    void SetFillColor(int32_t colour) { mFillColor = colour; }
    int16_t FillStyle() const { return mFillStyle; }
    void SetFillStyle(int16_t style) { mFillStyle = style; }
    int16_t BorderStyle() const { return mBorderStyle; }
    void SetBorderStyle(int16_t style) { mBorderStyle = style; }

private:
    int32_t mFillColor = vbBlack;
    int16_t mFillStyle = vbFSTransparent;
    int16_t mBorderStyle = 1;
};

}  // namespace ui
