#include "testtypes/pacer/interactive/CTestPacerInt.h"

#include "host/ITestElementBase.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/pacer/interactive/CConfigPacerInt.h"
#include "testtypes/pacer/interactive/CResultPacerInt.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {
namespace {

constexpr TestTypeRecord kInteractiveTest{.TestID = 800, .Family = TestFamily::Pacer,
                                          .Name = "PacerInt", .Icon = "PIT"};
const bool registered = RegisterTestType<CTestPacerInt, CConfigPacerInt, CResultPacerInt>(kInteractiveTest);

}  // namespace

// A run the operator stopped keeps its result when the guide is left with Skip or Abort.
CTestPacerInt::CTestPacerInt()
    : CTestPacerVerdict({.Type = &kInteractiveTest,
                         .KeepsResultAfterStop = true}) {}

std::shared_ptr<CConfigPacerInt> CTestPacerInt::IntConfig() { return ConfigAs<CConfigPacerInt>(); }

std::vector<std::string> CTestPacerInt::GetInstructions() {
    return {TranslateText("20280::1. Click 'Start' to begin the Pacer Interactive test."),
            TranslateText("20281::2. Sending commands to Instrument..."),
            TranslateText("20282::3. Simulating waveform on the defib monitor."),
            TranslateText("20283::4. Check that the defibrillator responds as expected."),
            TranslateText("20284::5. Click 'Stop' to end the test.")};
}

void CTestPacerInt::RunTest() {
    HighlightSteps({2, 4, 5});
    auto config = IntConfig();
    // Threshold, ECG amplitude, then the pacemaker response.
    std::vector<PacerSetupCommand> commands = {
        {config->ThresholdCommand(), "20567::Response Threshold"},
        {config->EcgAmplitudeCommand(), "20082::ECG Amplitude"},
        {config->ResponseWaveCommand(), CConfigPacerInt::kResponseWaveLabel},
    };
    if (!SetUpPacer("ECGPACED", commands)) return;
    HighlightSteps({3, 4, 5});
    // No command ends the simulation: it lasts its time (0: until Stop or Abort).
    RunSimulationStep(Milliseconds(config->Duration()));
    EndSimulationRun();
}

// The toolbar is redrawn once the run has put it back to idle.
void CTestPacerInt::AfterRun() { RefreshToolbar(); }

// A failed Perform first shows the error's description alone; the frame then adds the box
// with its number. As there, a failure while the box is up must not replace the one told.
void CTestPacerInt::PerformFailed(const com::Error& error) {
    com::IgnoreErrors([&] { ui::MsgBox(error.Description(), ui::vbOKOnly, kLibraryTitle); });
}

}  // namespace vandrel
