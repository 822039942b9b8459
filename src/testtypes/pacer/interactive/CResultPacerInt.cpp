/*
 * Builds the interactive pacing result. Initialize empties the measurement list and then adds the
 * one yes/no measurement under "PAIN", named after the configuration's response wave.
 */
#include "testtypes/pacer/interactive/CResultPacerInt.h"

#include "model/CMeasurement.h"
#include "testtypes/pacer/interactive/CConfigPacerInt.h"

namespace vandrel {

CResultPacerInt::CResultPacerInt()
    : CResultFrame({"CResultPacerInt", "20285::Loading Pacer Interactive Test result data", ResultTraits::HeaderForm::J}) {}

void CResultPacerInt::Initialize(const std::shared_ptr<CConfigPacerInt>& cciConfig) {
    // Clearing first means a repeated Initialize always starts from an empty list.
    Measurements().Clear();
    // A null configuration gives the measurement an empty name.
    auto measurement = std::make_shared<CMeasurement>();
    // The wave's name is already translated in the configuration.
    measurement->Initialize(kKey, cciConfig ? cciConfig->ArrType() : std::string(), "", ervYesNo);
    Measurements().Add(measurement, kKey);
}

}  // namespace vandrel
