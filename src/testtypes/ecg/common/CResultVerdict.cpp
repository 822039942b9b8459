/*
 * Sets up the verdict result's frame and builds its single text measurement.
 */
#include "testtypes/ecg/common/CResultVerdict.h"

#include "model/CMeasurement.h"
#include "platform/com/Error.h"

namespace vandrel {

CResultVerdict::CResultVerdict(const std::string& className, const std::string& loadTitleId)
    : CResultFrame({"TessigVandrelK40Test." + className, loadTitleId, ResultTraits::HeaderForm::J}) {}

void CResultVerdict::InitializeVerdict(const std::string& key, const std::string& description) {
    Measurements().Clear();
    auto measurement = std::make_shared<CMeasurement>();
    measurement->Initialize(key, description, "", ervText);
    // The measurement is added under its own key.
    Measurements().Add(measurement, key);
}

}  // namespace vandrel
