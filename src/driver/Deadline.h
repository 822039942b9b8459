#pragma once
// One wait's own time limit: a one-shot timer of the message loop that marks the deadline as
// passed when it fires. Every wait of the driver has one of its own, so a wait started inside
// another wait (a Stop handler that waits, a nested exchange) never cuts the outer one short.
// The program's interruption does: a wait running when it comes has passed at once, and one
// that starts after it gets the short time the interruption leaves (serial::WaitLimit).
#include <cstdint>
#include <memory>

#include "platform/serial/Interruption.h"
#include "platform/ui/MessageLoop.h"

namespace vandrel {

class Deadline {
public:
    explicit Deadline(int32_t milliseconds);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    bool Passed() const { return *mPassed || CutShort(); }
    // The program was interrupted while this wait ran.
    bool CutShort() const { return !mBegunInterrupted && serial::WaitsInterrupted(); }

private:
    std::shared_ptr<bool> mPassed = std::make_shared<bool>(false);
    ui::MessageLoop::Id mTimer = 0;
    bool mBegunInterrupted = serial::WaitsInterrupted();
};

}  // namespace vandrel
