#pragma once
// The identity record of an analyzer: its model as it names itself, its serial number and its
// firmware version. A result names the analyzer that produced it through this record.
#include <string>

#include "platform/com/Object.h"

namespace vandrel {

class CMtiData2 : public virtual com::Object {
public:
    const std::string& MtiType() const { return mMtiType; }
    void SetMtiType(const std::string& value) { mMtiType = value; }
    const std::string& SerialNo() const { return mSerialNo; }
    void SetSerialNo(const std::string& value) { mSerialNo = value; }
    const std::string& FWVersion() const { return mFWVersion; }
    void SetFWVersion(const std::string& value) { mFWVersion = value; }

private:
    std::string mMtiType;   // "VANDREL K40DP" or "VANDREL K30D"
    std::string mSerialNo;
    std::string mFWVersion;  // "1.02A"
};

}  // namespace vandrel
