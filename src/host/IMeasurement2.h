#pragma once
// A measurement's values as text and its limit values of a standard.
#include <memory>

#include "platform/com/Variant.h"

namespace tessig {

class ILimit;
class IStandard;

class IMeasurement2 : public virtual com::Object {
public:
    // effFormat bits: 1 compute formula limits, 2 text in the display format, 4 append the unit.
    virtual com::Variant GetLimitValue(const std::shared_ptr<IStandard>& ist, int32_t elvHiLo, int32_t effFormat) = 0;
    virtual com::Variant GetResultValue(int32_t effFormat) = 0;
    virtual bool SupportsLimit(int32_t elvHiLo) = 0;
    virtual float CalculateLimitValue(const std::shared_ptr<ILimit>& ilm, int32_t elvHiLo) = 0;
    virtual int32_t ValidateLimits(const std::shared_ptr<IStandard>& ist) = 0;
};

}  // namespace tessig
