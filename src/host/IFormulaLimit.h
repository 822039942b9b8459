#pragma once
// A limit whose bound is computed from the preset value X and the bound value Y.
#include "platform/com/Object.h"

namespace tessig {

class IFormulaLimit : public virtual com::Object {
public:
    // The bound computed by its formula: "Y", "X+Y", "X+(X*Y%)" (and the "-" forms).
    virtual float Calculate(float presetValue, int32_t bound) = 0;
};

}  // namespace tessig
