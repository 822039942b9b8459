#include "driver/Deadline.h"

#include <algorithm>

namespace vandrel {

Deadline::Deadline(int32_t milliseconds) {
    std::weak_ptr<bool> passed = mPassed;
    mTimer = ui::MessageLoop::Current().PostDelayed(ui::Milliseconds(std::max<int32_t>(milliseconds, 0)), [passed] {
        if (auto flag = passed.lock()) *flag = true;
    });
}

Deadline::~Deadline() { ui::MessageLoop::Current().Cancel(mTimer); }

}  // namespace vandrel
