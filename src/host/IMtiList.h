#pragma once
// The host's list of the analyzers that performed tests.
#include <memory>

#include "platform/com/Object.h"

namespace tessig {

class IMtiRecord;

class IMtiList : public virtual com::Object {
public:
    virtual int32_t Count() = 0;
    // Position from 1; none outside.
    virtual std::shared_ptr<IMtiRecord> Item(int32_t index) = 0;
    virtual void Add(const std::shared_ptr<IMtiRecord>& record) = 0;
};

}  // namespace tessig
