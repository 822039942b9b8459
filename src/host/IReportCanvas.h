#pragma once
// The report's drawing surface: filled rectangles, lines and text boxes in twips.
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class IReportCanvas : public virtual com::Object {
public:
    // 0 solid, 1 transparent.
    virtual int32_t FillStyle() = 0;
    virtual void SetFillStyle(int32_t style) = 0;
    // An RGB colour (red in the low byte).
    virtual int32_t FillColor() = 0;
    virtual void SetFillColor(int32_t color) = 0;
    virtual void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a = 0, int32_t b = 0) = 0;
    virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // Text in the box, aligned as the report's TextAlign says, in the report's font.
    virtual void TextBox(const std::string& text, int32_t left, int32_t top, int32_t width, int32_t height,
                         int32_t a = -1, int32_t b = 0, int32_t c = 0) = 0;
    // Text direction in tenths of a degree (900: upwards).
    virtual int32_t TextAngle() = 0;
    virtual void SetTextAngle(int32_t angle) = 0;
    // The lowest point of the drawing; the report continues below it.
    virtual int32_t Bottom() = 0;
    virtual void SetBottom(int32_t y) = 0;
};

}  // namespace tessig
