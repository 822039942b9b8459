#pragma once
// The result of the charge-time test: the charge time of one charge and discharge with the
// discharge's energy, pulse type, peak voltage, peak current and pulse widths, or the values of
// each phase of a biphasic pulse.
#include <string>

#include "testtypes/defib/common/CResultDischarge.h"

namespace vandrel {

class CResultCharge : public CResultDischarge {
public:
    CResultCharge();

    // The type's measurements: the pulse type and the charge time, then the discharge rows.
    static const MeasurementTable& Table();

    // Turns the analyzer's discharge report into values; a report of no known pulse type
    // stores nothing. A field the report lacks or that holds no finite number is not measured,
    // and so is the charge time of a report too short to carry its charge field.
    void StoreResult(const std::string& sResultData);
    void StoreResult(const DischargeReport& report);
};

}  // namespace vandrel
