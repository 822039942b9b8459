#pragma once
// The reference element filter; a new one keeps service records (bit value 1).
#include "host/IFilter.h"

namespace tessig {

class CFilter : public IFilter {
public:
    int32_t Flags() override { return mFlags; }
    void SetFlags(int32_t flags) override { mFlags = flags; }

private:
    int32_t mFlags = 1;
};

}  // namespace tessig
