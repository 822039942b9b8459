/*
 * Holds an analyzer record's data as given. Initialize sets the owner and ID, SetData sets the
 * type, serial number and firmware text, and the getters return them unchanged. Until set, the
 * strings are empty and the ID is 0.
 */
#pragma once
// The reference analyzer record.
#include "host/IMtiRecord.h"

namespace tessig {

class CMtiRecord : public IMtiRecord {
public:
    void Initialize(const std::string& owner, int32_t id) override {
        mOwner = owner;
        mID = id;
    }
    void SetData(const std::string& mtiType, const std::string& serialNo, const std::string& fwVersion) override {
        mMtiType = mtiType;
        mSerialNo = serialNo;
        mFWVersion = fwVersion;
    }
    std::string Owner() override { return mOwner; }
    int32_t ID() override { return mID; }
    std::string MtiType() override { return mMtiType; }
    std::string SerialNo() override { return mSerialNo; }
    std::string FWVersion() override { return mFWVersion; }

private:
    std::string mOwner;
    int32_t mID = 0;
    std::string mMtiType;
    std::string mSerialNo;
    std::string mFWVersion;
};

}  // namespace tessig
