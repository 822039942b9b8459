#pragma once
// One analyzer in the host's analyzer list: owner plug-in, id, type, serial number, firmware.
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class IMtiRecord : public virtual com::Object {
public:
    virtual void Initialize(const std::string& owner, int32_t id) = 0;
    virtual void SetData(const std::string& mtiType, const std::string& serialNo, const std::string& fwVersion) = 0;
    virtual std::string Owner() = 0;
    virtual int32_t ID() = 0;
    virtual std::string MtiType() = 0;
    virtual std::string SerialNo() = 0;
    virtual std::string FWVersion() = 0;
};

}  // namespace tessig
