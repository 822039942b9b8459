#include "testtypes/ecg/arrhythmia/CTestArr.h"

#include "testtypes/ecg/arrhythmia/ArrhythmiaCodes.h"
#include "testtypes/ecg/arrhythmia/CConfigArr.h"
#include "testtypes/ecg/arrhythmia/CResultArr.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {

namespace {

constexpr TestTypeRecord kArrhythmiaTest{.TestID = 500, .Family = TestFamily::Ecg, .Name = "Arr", .Icon = "ARR"};
const bool registered = RegisterTestType<CTestArr, CConfigArr, CResultArr>(kArrhythmiaTest);

}  // namespace

CTestArr::CTestArr() : CTestEcgVerdict(kArrhythmiaTest) {}

std::vector<std::string> CTestArr::GetInstructions() {
    // The guide shows five steps; the fifth is empty.
    return Steps({"20250::1. Click 'Start' to begin the ECG test.", "20251::2. Sending commands to Instrument...",
                  "20252::3. Simulating waveform on the defib monitor.", "20253::4. Click 'Stop' to end the test.",
                  ""});
}

void CTestArr::RunTest() {
    auto config = ConfigAs<CConfigArr>();
    // The result names the arrhythmia that is simulated now, also when the operator chose
    // another one after the result was made: a verdict is never stored under an earlier name.
    ResultFollowsConfiguration<CResultArr, CConfigArr>();
    // A code the analyzer has no wave for (a damaged or hand-made document) would send a bare
    // group word or an empty line: the operator is told before anything is sent.
    if (!FindArrhythmia(config->ArrType())) {
        EndRunWithMessage(TranslateText(texts::kUnknownArrhythmia, {com::Variant(std::to_string(config->ArrType()))}));
        return;
    }
    HighlightSteps({2, 4});
    std::vector<std::string> commands = {config->EcgAmplitudeCommand()};
    if (std::string pacing = config->PacingCommand(); !pacing.empty()) {
        commands.push_back(pacing);
        // AV sequential pacing: the ventricular pulse follows the atrial one.
        if (FindArrhythmia(config->ArrType())->Pacing == ArrPacing::AtrioVentricular)
            commands.push_back(config->VentricularPacingCommand());
    }
    commands.push_back(config->GenerateWaveCommand());
    if (!SendSimulationCommands("ECG", commands)) return;
    HighlightSteps({3, 4});
    Simulate(config->Duration());
}

}  // namespace vandrel
