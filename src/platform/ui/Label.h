#pragma once
// A label: a caption the operator cannot edit. A new caption raises "Change".
#include "platform/ui/Control.h"

namespace ui {

// Text alignment of labels and text boxes.
constexpr int16_t vbLeftJustify = 0;
constexpr int16_t vbRightJustify = 1;
constexpr int16_t vbCenter = 2;

class Label : public Control {
public:
    Label() { SetBackColor(vbButtonFace); }
    void SetCaption(const std::string& caption) override;
    // Labels show their caption as their text.
    std::string Text() const override { return Caption(); }
    void SetText(const std::string& text) override { SetCaption(text); }

    int16_t Alignment() const { return mAlignment; }
    void SetAlignment(int16_t alignment) { mAlignment = alignment; }
    bool AutoSize() const { return mAutoSize; }
    void SetAutoSize(bool autoSize) { mAutoSize = autoSize; }
    int16_t BorderStyle() const { return mBorderStyle; }
    void SetBorderStyle(int16_t style) { mBorderStyle = style; }
    bool Transparent() const { return mTransparent; }
    void SetTransparent(bool transparent) { mTransparent = transparent; }

private:
    int16_t mAlignment = vbLeftJustify;
    bool mAutoSize = false;
    int16_t mBorderStyle = 0;
    bool mTransparent = false;
};

}  // namespace ui
