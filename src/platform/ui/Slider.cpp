/*
 * Moves a slider's position two ways: SetValue, the program's path, throws on a value outside
 * Min..Max and raises Change only when the position differs, while Slide, the operator's path,
 * clamps instead, always raises Scroll, then Change if it moved.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/com/Error.h"

namespace ui {

Slider::Slider() { Control::SetValue(com::Variant(int32_t(0))); }

void Slider::SetMin(int32_t min) {
    mMin = min;
    if (Position() < mMin) SetValue(com::Variant(mMin));
}

void Slider::SetMax(int32_t max) {
    mMax = max;
    if (Position() > mMax) SetValue(com::Variant(std::max(mMin, mMax)));
}

void Slider::SetValue(const com::Variant& value) {
    int32_t position = value.ToLong();
    if (position < mMin || position > mMax)
        throw com::Error(com::ErrorCode(0x800A0000u + 380), Name(), "Invalid property value");
    if (position == Position()) return;
    Control::SetValue(com::Variant(position));
    RaiseEvent("Change");
}

void Slider::Slide(int32_t position) {
    // A Max below Min lifts the upper bound to Min, so the clamp's bounds stay ordered.
    position = std::clamp(position, mMin, std::max(mMin, mMax));
    bool changed = position != Position();
    if (changed) Control::SetValue(com::Variant(position));
    RaiseEvent("Scroll");
    if (changed) RaiseEvent("Change");
}

}  // namespace ui
