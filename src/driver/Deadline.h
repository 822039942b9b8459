#pragma once
// One wait's own time limit: a one-shot timer of the message loop that marks the deadline as
// passed when it fires. Every wait of the driver has one of its own, so a wait started inside
// another wait (a Stop handler that waits, a nested exchange) never cuts the outer one short.
#include <cstdint>
#include <memory>

#include "platform/ui/MessageLoop.h"

namespace vandrel {

class Deadline {
public:
    explicit Deadline(int32_t milliseconds);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    bool Passed() const { return *mPassed; }

private:
    std::shared_ptr<bool> mPassed = std::make_shared<bool>(false);
    ui::MessageLoop::Id mTimer = 0;
};

}  // namespace vandrel
