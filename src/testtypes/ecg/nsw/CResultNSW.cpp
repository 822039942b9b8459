#include "testtypes/ecg/nsw/CResultNSW.h"

#include "model/CMeasurement.h"
#include "testtypes/ecg/nsw/CConfigNSW.h"

namespace vandrel {
namespace {

using D = MeasurementDef;

}  // namespace

// A function's static: the type's registration reads it while the library loads.
const MeasurementTable& NormalSinusMeasurements() {
    static const MeasurementTable table = {
        {CResultNSW::kKey, "20127::ECG Monitor", "20211::BPM", ervNumber, "0", D::FixedLimit, D::kFirstSet, true},
    };
    return table;
}

// The table's preset column stays untitled: the typed rate has no preset value.
CResultNSW::CResultNSW()
    : CResultFrame({"TessigVandrelK40Test.CResultNSW", "20244::Loading Normal Sinus Wave Test result data",
                    ResultTraits::HeaderForm::MUntitledPreset}) {}

void CResultNSW::Initialize(const std::shared_ptr<CConfigNSW>&) { BuildMeasurements(NormalSinusMeasurements()); }

void CResultNSW::StoreResult(int32_t lResultData) {
    auto measurement = Measurements().Find(kKey);
    if (!measurement) return;
    measurement->SetValue(lResultData != 0 ? com::Variant(static_cast<double>(lResultData))
                                           : com::Variant(std::string()));
}

void CResultNSW::ClearVerdict() {
    if (auto measurement = Measurements().Find(kKey)) {
        measurement->SetValue(com::Variant());
        measurement->SetStatus(emsNotJudged);
    }
    SetStatus(kNotTested);
    // A withdrawn verdict leaves no record of the rate it was given on.
    DropServiceRecord();
}

}  // namespace vandrel
