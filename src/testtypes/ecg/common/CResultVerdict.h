#pragma once
// The result of the ECG tests judged by the operator: one measurement that holds the operator's
// verdict (its value the translated "Pass" or "Fail", its status 1 or 2), from which the
// result's status follows; stored, loaded and printed by the result frame.
#include <string>

#include "testtypes/frame/CResultFrame.h"

namespace vandrel {

class CResultVerdict : public CResultFrame {
public:
    using CResultFrame::UpdateStatus;

protected:
    // className: "CResultArr"; loadTitleId: the title of the load's group in the host's log.
    CResultVerdict(const std::string& className, const std::string& loadTitleId);
    // Makes the one verdict measurement (a text value), replacing any made before.
    void InitializeVerdict(const std::string& key, const std::string& description);
};

}  // namespace vandrel
