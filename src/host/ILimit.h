#pragma once
// One limit of a standard: a measurement key with a high (0) and a low (1) bound, each
// enabled or not, and a formula per bound.
#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class ILimit : public virtual com::Object {
public:
    static constexpr int32_t lbHigh = 0;
    static constexpr int32_t lbLow = 1;

    // The key, the unit, and the descriptions of the high and low bound.
    virtual void Initialize(const std::string& key, const std::string& unit, const std::string& highText,
                            const std::string& lowText) = 0;
    virtual std::string Key() = 0;
    virtual std::string Unit() = 0;
    virtual bool BoundEnabled(int32_t bound) = 0;
    virtual void SetBoundEnabled(int32_t bound, bool enabled) = 0;
    virtual float BoundValue(int32_t bound) = 0;
    virtual void SetBoundValue(int32_t bound, float value) = 0;
    // The formula of a bound ("Y", "X+Y", "X+(X*Y%)"); a bound without its own formula uses
    // the formula at index 0. Empty: the bound value as it stands.
    virtual std::string Formula(int32_t index) = 0;
    virtual void SetFormula(int32_t index, const std::string& formula) = 0;
    virtual std::shared_ptr<ILimit> Clone() = 0;
};

}  // namespace tessig
