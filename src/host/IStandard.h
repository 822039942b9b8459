#pragma once
// A standard: a short and a complete name and its limits per measurement key.
#include <memory>
#include <string>
#include <vector>

#include "platform/com/Variant.h"

namespace tessig {

class ILimit;

class IStandard : public virtual com::Object {
public:
    // An empty short name fails (0x8004A50F).
    virtual void Initialize(const std::string& alphaName, const std::string& completeName, int32_t flags) = 0;
    virtual std::string AlphaName() = 0;
    virtual std::string CompleteName() = 0;
    virtual int32_t Flags() = 0;
    // The limits in the order they were appended.
    virtual std::vector<std::shared_ptr<ILimit>> Limits() = 0;
    virtual void AppendLimit(const std::shared_ptr<ILimit>& limit) = 0;
    // Judges a value against the enabled bounds of the limits whose key equals `key`
    // (formula limits computed from the preset): 0 no limit for the key, 1 passed, 2 failed.
    // A value equal to a bound passes.
    virtual int32_t Evaluate(const std::string& key, float value, const com::Variant& presetValue) = 0;
    virtual std::shared_ptr<IStandard> Clone() = 0;
};

}  // namespace tessig
