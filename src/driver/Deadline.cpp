/*
 * Arms each deadline's one-shot timer when it is built and cancels that timer when it is
 * destroyed.
 */
#include "driver/Deadline.h"

#include <algorithm>

namespace vandrel {

Deadline::Deadline(int32_t milliseconds) {
    // Holding only a weak reference means a timer that fires after destruction writes nothing.
    std::weak_ptr<bool> passed = mPassed;
    int32_t limit = serial::WaitLimit(std::max<int32_t>(milliseconds, 0));
    mTimer = ui::MessageLoop::Current().PostDelayed(ui::Milliseconds(limit), [passed] {
        if (auto flag = passed.lock()) *flag = true;
    });
}

Deadline::~Deadline() { ui::MessageLoop::Current().Cancel(mTimer); }

}  // namespace vandrel
