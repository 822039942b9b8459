#pragma once
// A frame: a captioned container for other controls (in its Controls()).
#include "platform/ui/Control.h"

namespace ui {

class Frame : public Control {
public:
    int16_t BorderStyle() const { return mBorderStyle; }
    void SetBorderStyle(int16_t style) { mBorderStyle = style; }

private:
    int16_t mBorderStyle = 1;
};

}  // namespace ui
