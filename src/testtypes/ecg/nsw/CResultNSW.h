#pragma once
// The result of the normal-sinus test: the heart rate that the operator read off the monitor
// (the measurement "ECGM" in BPM), with the operator's verdict as its status. The verdict
// against the standard's limits is the result view's; the result's status follows the
// measurement's.
#include <cstdint>
#include <memory>

#include "testtypes/frame/CResultFrame.h"

namespace vandrel {

class CConfigNSW;

class CResultNSW : public CResultFrame {
public:
    static constexpr const char* kKey = "ECGM";

    CResultNSW();
    // Makes the one measurement (no value, not judged). The configuration is not read.
    void Initialize(const std::shared_ptr<CConfigNSW>& ccnConfignsw);
    // The typed heart rate becomes the value of "ECGM" (0: no value, an empty text); its
    // status stays as the view set it.
    void StoreResult(int32_t lResultData);
    // The verdict was withdrawn (the rate edited after it): the measurement holds no value and
    // no verdict, the result is not tested and keeps no service record, until the next verdict.
    void ClearVerdict();
};

// The normal-sinus test's measurement table (its one row, limited by the standards).
const MeasurementTable& NormalSinusMeasurements();

}  // namespace vandrel
