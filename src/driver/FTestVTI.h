#pragma once
// The serial link's hidden port form: it holds the serial control. Loaded by the first
// preparation of the link and kept for the life of the process. (Its timers are deadlines of
// each wait, see Deadline.)
#include <memory>

#include "platform/serial/CommControl.h"

namespace vandrel {

class FTestVTI {
public:
    FTestVTI() : mComm(std::make_shared<serial::CommControl>()) {}
    serial::CommControl& Comm() { return *mComm; }

private:
    std::shared_ptr<serial::CommControl> mComm;
};

}  // namespace vandrel
