#pragma once
// A result view of the test guide: shows one test's result beside the limits of the standard
// chosen on the guide's toolbar.
#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace tessig {
class ILimitData;
class IResultData;
}

namespace vandrel {

class IVandrelK40Result : public virtual com::Object {
public:
    // The limits of the test shown.
    virtual void SetLimits(std::shared_ptr<tessig::ILimitData> limits) = 0;
    // Empties the view.
    virtual void Clear() = 0;
    virtual void ShowTestResult(std::shared_ptr<tessig::IResultData> irdResult) = 0;
    // The standard chosen on the toolbar (alpha name, complete name) and whether its limits
    // are to be computed from the preset values.
    virtual void SelectStandard(const std::string& sAName, const std::string& sCName, bool fCalc) = 0;
};

}  // namespace vandrel
