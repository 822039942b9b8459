/*
 * Records each notification in arrival order, duplicates included; Count scans all of them,
 * matches the event name exactly and gives 0 when none matches.
 */
#include "host/CCallBack.h"

#include "platform/com/ClassTable.h"

namespace tessig {

void CCallBack::Notify(const std::string& event, const com::VariantArray& arguments) {
    mNotifications.push_back({event, arguments});
}

int32_t CCallBack::Count(const std::string& event) const {
    int32_t count = 0;
    for (const Notification& notification : mNotifications)
        if (notification.Event == event) ++count;
    return count;
}

TESSIG_REGISTER_CLASS("Tessig.CallBack", CCallBack)

}  // namespace tessig
