/*
 * Builds the performance-wave result's single verdict measurement under kKey; its name is the
 * untranslated text id that the wave table gives for the configured code.
 */
#include "testtypes/ecg/perf/CResultPerf.h"

#include "testtypes/ecg/perf/CConfigPerf.h"
#include "testtypes/ecg/perf/PerfWaves.h"

namespace vandrel {

CResultPerf::CResultPerf() : CResultVerdict("CResultPerf", "20264::Loading Performance Wave Test result data") {}

void CResultPerf::Initialize(const std::shared_ptr<CConfigPerf>& ccpConfigPERF) {
    std::string name;
    if (ccpConfigPERF)
        if (const PerfWave* wave = FindPerfWave(ccpConfigPERF->WaveType())) name = wave->Name;
    InitializeVerdict(kKey, name);
}

}  // namespace vandrel
