/*
 * Registers the normal-sinus test with its measurement table and runs it: amplitude and rate
 * commands, then a simulation of the configured duration. A verdict from the result view first
 * copies the typed heart rate into the result.
 */
#include "testtypes/ecg/nsw/CTestNSW.h"

#include "model/TestLibraryState.h"
#include "testtypes/ecg/nsw/CConfigNSW.h"
#include "testtypes/ecg/nsw/CResultNSW.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {

namespace {

constexpr TestTypeRecord kNormalSinusTest{.TestID = 400, .Family = TestFamily::Ecg, .Name = "NSW", .Icon = "NSW",
                                          .Measurements = &NormalSinusMeasurements};
// Registration runs at static initialization and reaches the measurement table through the
// record's function pointer.
const bool registered = RegisterTestType<CTestNSW, CConfigNSW, CResultNSW>(kNormalSinusTest);

}  // namespace

CTestNSW::CTestNSW()
    : CTestEcgVerdict(kNormalSinusTest, "TessigVandrelK40Test.XNSWTestResult") {}

std::vector<std::string> CTestNSW::GetInstructions() {
    return Steps({"20240::1. Click 'Start' to begin the ECG test.", "20241::2. Sending commands to Instrument...",
                  "20242::3. Simulating waveform on the defib monitor.", "20243::4. Click 'Stop' to end the test."});
}

void CTestNSW::RunTest() {
    auto config = ConfigAs<CConfigNSW>();
    HighlightSteps({2, 4});
    // Only a rhythm the analyzer simulated can be judged: a refused rate takes no verdict.
    if (!SendSimulationCommands("ECG", {config->EcgAmplitudeCommand(), config->RateCommand()}))
        return;
    HighlightSteps({3, 4});
    // A duration of 0 simulates until the operator clicks Stop.
    Simulate(config->Duration());
}

void CTestNSW::ItemClicked(bool fCurrentItem) {
    // The rate is stored before the base handles the verdict, so the result holds the rate the
    // verdict was given on; a typed 0 stores an empty value.
    if (auto result = ResultAs<CResultNSW>()) result->StoreResult(TestLibrary().TypedHeartRate);
    CTestEcgVerdict::ItemClicked(fCurrentItem);
}

}  // namespace vandrel
