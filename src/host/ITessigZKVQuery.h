#pragma once
// The host's instrument scan asks a plug-in whether its analyzer sits on a serial port.
#include <string>

#include "platform/com/Object.h"

namespace tessig {

// The record a query returns.
struct MtiQueryResult {
    std::string MtiType;    // the analyzer's type when one answered, else empty
    std::string SerialNo;
    std::string FWVersion;
    int32_t Found = 0;      // 1 when an analyzer answered
};

class ITessigZKVQuery : public virtual com::Object {
public:
    virtual std::string FWVersion() = 0;
    virtual std::string MtiType() = 0;
    virtual std::string SerialNo() = 0;
    virtual MtiQueryResult QueryMTI(int32_t lPort) = 0;
};

}  // namespace tessig
