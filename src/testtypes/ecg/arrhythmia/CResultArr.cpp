/*
 * Makes the arrhythmia result's one verdict measurement, keyed ARR and described by the configured
 * arrhythmia's short name; a missing configuration leaves the description empty.
 */
#include "testtypes/ecg/arrhythmia/CResultArr.h"

#include "testtypes/ecg/arrhythmia/ArrhythmiaCodes.h"
#include "testtypes/ecg/arrhythmia/CConfigArr.h"

namespace vandrel {

CResultArr::CResultArr() : CResultVerdict("CResultArr", "20254::Loading Arrhythmia Wave Test result data") {}

void CResultArr::Initialize(const std::shared_ptr<CConfigArr>& cctConfigARR) {
    std::string name;
    if (cctConfigARR)
        if (const Arrhythmia* arrhythmia = FindArrhythmia(cctConfigARR->ArrType())) name = arrhythmia->ShortName;
    InitializeVerdict(kKey, name);
}

}  // namespace vandrel
