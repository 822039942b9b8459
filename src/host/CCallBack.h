/*
 * A callback that stores every Notify call as an event name with a copy of its arguments, for
 * later reading through Notifications or Count.
 */
#pragma once
// The reference callback: keeps every notification it gets.
#include <vector>

#include "host/ICallBack.h"

namespace tessig {

class CCallBack : public ICallBack {
public:
    struct Notification {
        std::string Event;
        com::VariantArray Arguments;
    };
    void Notify(const std::string& event, const com::VariantArray& arguments) override;
    const std::vector<Notification>& Notifications() const { return mNotifications; }
    int32_t Count(const std::string& event) const;

private:
    std::vector<Notification> mNotifications;
};

}  // namespace tessig
