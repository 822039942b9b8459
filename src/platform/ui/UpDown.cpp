/*
 * Keeps the position within the range, whichever of Min and Max is larger, and writes each value
 * set into the buddy's text; Step reads the buddy's number first, so text typed there is where the
 * next step starts.
 */
#include "platform/ui/UpDown.h"

#include <algorithm>

#include "platform/com/Error.h"

namespace ui {

UpDown::UpDown() { Control::SetValue(com::Variant(int32_t(0))); }

void UpDown::SetRange(int32_t min, int32_t max) {
    mMin = min;
    mMax = max;
    int32_t position = std::clamp(Position(), std::min(min, max), std::max(min, max));
    Control::SetValue(com::Variant(position));
}

void UpDown::SetValue(const com::Variant& value) {
    int32_t position = value.ToLong();
    if (position < std::min(mMin, mMax) || position > std::max(mMin, mMax))
        throw com::Error(com::ErrorCode(0x800A0000u + 380), Name(), "Invalid property value");
    bool changed = position != Position();
    Control::SetValue(com::Variant(position));
    if (auto buddy = mBuddy.lock()) buddy->SetText(std::to_string(position));
    if (changed) RaiseEvent("Change");
}

void UpDown::Step(int direction) {
    int32_t position = Position();
    if (auto buddy = mBuddy.lock()) {
        double number;
        if (com::TryParseNumber(buddy->Text(), number)) position = com::ToLongRounded(number);
    }
    int32_t low = std::min(mMin, mMax), high = std::max(mMin, mMax);
    position = std::clamp(position, low, high);
    // A range given high to low reverses the direction: with Min 10, Max 0 and increment 2, StepUp
    // from 6 gives 4. The 64-bit sum keeps a large increment from overflowing before the clamp.
    int64_t next = int64_t(position) + int64_t(direction) * mIncrement * (mMin <= mMax ? 1 : -1);
    position = static_cast<int32_t>(std::clamp<int64_t>(next, low, high));
    RaiseEvent(direction > 0 ? "UpClick" : "DownClick");
    SetValue(com::Variant(position));
}

}  // namespace ui
