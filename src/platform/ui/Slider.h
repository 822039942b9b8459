#pragma once
// A slider with a range and tick marks. The operator's move (Slide) raises "Scroll"; every new
// value, moved or set by the program, raises "Change". Text is the tip shown while dragging.
#include <cstdint>

#include "platform/ui/Control.h"

namespace ui {

class Slider : public Control {
public:
    Slider();
    int32_t Min() const { return mMin; }
    int32_t Max() const { return mMax; }
    void SetMin(int32_t min);
    void SetMax(int32_t max);
    int32_t TickFrequency() const { return mTickFrequency; }
    void SetTickFrequency(int32_t frequency) { mTickFrequency = frequency; }
    int32_t Position() const { return Value().ToLong(); }
    // A value outside the range is an "invalid property value" error.
    void SetValue(const com::Variant& value) override;
    // The operator drags the slider to a position (clamped to the range).
    void Slide(int32_t position);

private:
    int32_t mMin = 0, mMax = 10, mTickFrequency = 1;
};

}  // namespace ui
