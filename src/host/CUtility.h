#pragma once
// The reference utility service: stored number texts and the path helper.
#include "host/IUtility.h"

namespace tessig {

class CUtility : public IUtility {
public:
    std::string NumberToText(const com::Variant& value) override;
    std::string AddPathSeparator(const std::string& path) override;

    // The shortest "." text that reads back to the same float or double; plain digits for
    // ordinary magnitudes, an exponent only for very large or very small ones.
    static std::string FloatText(float value);
    static std::string DoubleText(double value);
};

}  // namespace tessig
