/*
 * Registers the noise-immunity test and runs it. Each analyzer command is sent only after the one
 * before was accepted, and the run ends in a simulation with no time limit.
 */
#include "testtypes/ecg/noise/CTestNoise.h"

#include "testtypes/ecg/noise/CConfigNoise.h"
#include "testtypes/ecg/noise/CResultNoise.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {

namespace {

constexpr TestTypeRecord kNoiseTest{.TestID = 1200, .Family = TestFamily::Ecg, .Name = "Noise", .Icon = "NIT",
                                      .RunsUntilStop = true};
// This is evaluated during static initialization, so the test type is registered when the library
// loads; the flag is not read in this file.
const bool registered = RegisterTestType<CTestNoise, CConfigNoise, CResultNoise>(kNoiseTest);

}  // namespace

CTestNoise::CTestNoise() : CTestEcgVerdict(kNoiseTest) {}

std::vector<std::string> CTestNoise::GetInstructions() {
    return Steps({"20240::1. Click 'Start' to begin the ECG test.", "20241::2. Sending commands to Instrument...",
                  "20242::3. Simulating waveform on the defib monitor.", "20243::4. Click 'Stop' to end the test."});
}

void CTestNoise::RunTest() {
    auto config = ConfigAs<CConfigNoise>();
    std::string reply = SendCommand("REMOTE");
    // Each send runs only if the last reply was accepted, so reply ends up holding the first
    // refusal, or the amplitude command's reply when every command went through.
    if (IsAccepted(reply)) reply = SendCommand(FrameCommand("MODE", "ECGNOISE"));
    if (IsAccepted(reply)) reply = SendCommand(config->GenerateWaveCommand());
    if (IsAccepted(reply)) {
        reply = SendCommand(config->NoiseAmplitudeCommand());
        HighlightSteps({2, 4});
    }
    // Only a simulation the analyzer accepted can be judged: a refused noise command takes no
    // verdict.
    if (!IsAccepted(reply)) {
        EndRunWithoutResult(reply);
        return;
    }
    HighlightSteps({3, 4});
    Simulate(0);  // the noise lasts until Stop
}

}  // namespace vandrel
