#pragma once
// The host's utility service: the stored form of numbers and the path helper.
#include <string>

#include "platform/com/Variant.h"

namespace tessig {

class IUtility : public virtual com::Object {
public:
    // A number's stored text: "." decimals, the shortest form that reads back to the same
    // number of the variant's own type, never depending on the locale. Texts pass unchanged.
    virtual std::string NumberToText(const com::Variant& value) = 0;
    // The path with one trailing path separator.
    virtual std::string AddPathSeparator(const std::string& path) = 0;
};

}  // namespace tessig
