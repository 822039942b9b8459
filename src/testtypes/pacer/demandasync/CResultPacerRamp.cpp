/*
 * Builds the single verdict measurement of the asynchronous-mode and demand-mode results; each
 * subclass supplies only its result traits, key and description text.
 */
#include "testtypes/pacer/demandasync/CResultPacerRamp.h"

#include "model/CMeasurement.h"
#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

CResultPacerRamp::CResultPacerRamp(ResultTraits traits, VerdictMeasurement measurement)
    : CResultFrame(std::move(traits)), mMeasurement(measurement) {}

void CResultPacerRamp::Initialize(const std::shared_ptr<CConfigPacerRamp>&) {
    // Cleared first, so a result initialised again still holds just the one measurement under its
    // key.
    Measurements().Clear();
    auto measurement = std::make_shared<CMeasurement>();
    measurement->Initialize(mMeasurement.Key, TranslateText(mMeasurement.Description), "", ervText);
    Measurements().Add(measurement, mMeasurement.Key);
}

// Asynchronous mode keys its verdict "PDA", and demand mode below keys it "PDM".
CResultPacerAsync::CResultPacerAsync()
    : CResultPacerRamp({"TessigVandrelK40Test.CResultPacerAsync", "20286::Loading Pacer Async Mode Test result data",
                        ResultTraits::HeaderForm::J},
                       {"PDA", "20138::Async Mode Operative"}) {}

CResultPacerDem::CResultPacerDem()
    : CResultPacerRamp({"TessigVandrelK40Test.CResultPacerDem", "20287::Loading Pacer Demand Mode Test result data",
                        ResultTraits::HeaderForm::J},
                       {"PDM", "20137::Demand Mode Operative"}) {}

}  // namespace vandrel
