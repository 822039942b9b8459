#pragma once
// The result of one battery-capacity run: the charge time of every discharge as a measurement
// of its own ("CHTI1", "CHTI2", ...), and a text measurement of the pulse type wherever it
// changes from one discharge to the next ("TYPE-M-0", "TYPE-B-3", ...).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testtypes/frame/CResultFrame.h"

namespace vandrel {

class CConfigBatCap;

class CResultBatCap : public CResultFrame {
public:
    CResultBatCap();

    // The type's measurement rows: the pulse type and the charge time that every discharge's
    // measurement is made from.
    static const MeasurementTable& Table();

    // The empty measurement set of a run: "TYPE" and one charge time per configured discharge.
    void Initialize(const std::shared_ptr<CConfigBatCap>& ccbConfig);
    // Rebuilds the measurements from the run's discharge reports (index i holds the report of
    // discharge i + 1, or "0" for a discharge that delivered none). The charge time of a
    // discharge that never came, of a report too short to carry it, or one that is no finite
    // number within its field, is not measured: it fails the result whatever the limits.
    void StoreResult(const std::vector<std::string>& asResultData, int32_t lDischarges);

protected:
    void ResetForLoad() override;
    std::shared_ptr<CMeasurement> MeasurementForLoad(const std::string& key) override;
};

// The analyzer writes a battery-test charge time in the last seven characters of its report.
inline constexpr size_t kChargeTimeWidth = 7;
// The charge time that a discharge report carries in its last field (the line end cut off):
// none when the report is too short to carry the charge field of its pulse type (its last
// field is then a pulse value) or the field is no finite number of at most seven characters.
std::optional<double> ReportChargeTime(const std::string& sReport);
// The analyzer marks a charge that took too long with "X" in that field.
bool ChargeTimedOut(const std::string& sReport);

}  // namespace vandrel
