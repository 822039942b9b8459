#include "testtypes/ecg/perf/CTestPerf.h"

#include "testtypes/ecg/perf/CConfigPerf.h"
#include "testtypes/ecg/perf/CResultPerf.h"
#include "testtypes/ecg/perf/PerfWaves.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {

namespace {

constexpr TestTypeRecord kPerformanceTest{.TestID = 600, .Family = TestFamily::Ecg, .Name = "Perf", .Icon = "PER"};
const bool registered = RegisterTestType<CTestPerf, CConfigPerf, CResultPerf>(kPerformanceTest);

}  // namespace

CTestPerf::CTestPerf() : CTestEcgVerdict(kPerformanceTest) {}

std::vector<std::string> CTestPerf::GetInstructions() {
    return Steps({"20260::1. Click 'Start' to begin the ECG test.", "20261::2. Sending commands to Instrument...",
                  "20262::3. Simulating waveform on the defib monitor.", "20263::4. Click 'Stop' to end the test."});
}

void CTestPerf::RunTest() {
    auto config = ConfigAs<CConfigPerf>();
    // The result names the wave that is simulated now, also when the operator changed the
    // wave after the result was made (a result with a verdict was replaced by a fresh one).
    ResultFollowsConfiguration<CResultPerf, CConfigPerf>();
    // A code the analyzer has no wave for (a damaged or hand-made document) would send a bare
    // "EPFWAVE=": the operator is told before anything is sent.
    if (!FindPerfWave(config->WaveType())) {
        EndRunWithMessage(
            TranslateText(texts::kUnknownPerformanceWave, {com::Variant(std::to_string(config->WaveType()))}));
        return;
    }
    HighlightSteps({2, 4});
    // The run starts with "REMOTE": this test asks the analyzer for no identity first.
    if (!SendSimulationCommands("ECGPERF", {config->EcgAmplitudeCommand(), config->GenerateWaveCommand()}))
        return;
    HighlightSteps({3, 4});
    Simulate(config->Duration());
}

}  // namespace vandrel
