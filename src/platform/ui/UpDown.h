#pragma once
// An up-down (spinner) with a range, a step and a buddy control whose text it keeps in step:
// each step starts from the number in the buddy's text (as the platform's spinner does), moves by
// the increment within the range, writes the new value into the buddy's text and raises "Change"
// (after "UpClick" or "DownClick"). A value set by the program also updates the buddy.
#include <cstdint>
#include <memory>

#include "platform/ui/Control.h"

namespace ui {

class UpDown : public Control {
public:
    UpDown();
    int32_t Min() const { return mMin; }
    int32_t Max() const { return mMax; }
    int32_t Increment() const { return mIncrement; }
    void SetRange(int32_t min, int32_t max);
    void SetIncrement(int32_t increment) { mIncrement = increment > 0 ? increment : 1; }
    int32_t Position() const { return Value().ToLong(); }
    // A value outside the range is an "invalid property value" error.
    void SetValue(const com::Variant& value) override;

    void SetBuddyControl(const std::shared_ptr<Control>& buddy) { mBuddy = buddy; }
    std::shared_ptr<Control> BuddyControl() const { return mBuddy.lock(); }

    // One step up or down, as the operator's click on an arrow.
    void StepUp() { Step(+1); }
    void StepDown() { Step(-1); }
    void Click() override { StepUp(); }

private:
    void Step(int direction);
    int32_t mMin = 0, mMax = 10, mIncrement = 1;
    std::weak_ptr<Control> mBuddy;
};

}  // namespace ui
