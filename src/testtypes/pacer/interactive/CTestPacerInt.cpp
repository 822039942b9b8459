#include "testtypes/pacer/interactive/CTestPacerInt.h"

#include "host/ITestElementBase.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/pacer/interactive/CConfigPacerInt.h"
#include "testtypes/pacer/interactive/CResultPacerInt.h"

namespace vandrel {
namespace {

TestTraits InteractiveTraits() {
    TestTraits traits;
    traits.TestID = CTestPacerInt::kTestID;
    traits.Source = "TessigVandrelK40Test.CTestPacerInt";
    traits.Kind = TestTraits::Variant::OperatorVerdict;
    // A run the operator stopped keeps its result when the guide is left with Skip or Abort.
    traits.KeepsResultAfterStop = true;
    return traits;
}

}  // namespace

CTestPacerInt::CTestPacerInt() : CTestPacerVerdict(InteractiveTraits()) {}

std::shared_ptr<CTestElementFrame> CTestPacerInt::NewInstance() const { return std::make_shared<CTestPacerInt>(); }

std::shared_ptr<tessig::IConfigData> CTestPacerInt::NewConfiguration() { return std::make_shared<CConfigPacerInt>(); }

std::shared_ptr<CConfigPacerInt> CTestPacerInt::Config() {
    return std::dynamic_pointer_cast<CConfigPacerInt>(mBase->Configuration());
}

std::shared_ptr<CResultFrame> CTestPacerInt::NewResult() {
    auto result = std::make_shared<CResultPacerInt>();
    result->Initialize(Config());
    return result;
}

std::vector<std::string> CTestPacerInt::GetInstructions() {
    return {TranslateText("20280::1. Click 'Start' to begin the Pacer Interactive test."),
            TranslateText("20281::2. Sending commands to Instrument..."),
            TranslateText("20282::3. Simulating waveform on the defib monitor."),
            TranslateText("20283::4. Check that the defibrillator responds as expected."),
            TranslateText("20284::5. Click 'Stop' to end the test.")};
}

void CTestPacerInt::RunTest() {
    Highlight({2, 4, 5});
    auto config = Config();
    // Threshold, ECG amplitude, then the pacemaker response.
    std::vector<PacerSetupCommand> commands = {
        {config->GenerateCommand(5), "20567::Response Threshold"},
        {config->GenerateCommand(4), "20082::ECG Amplitude"},
        {config->GenerateCommand(3), CConfigPacerInt::kResponseWaveLabel},
    };
    if (!SetUpPacer("ECGPACED", commands)) return;
    Highlight({3, 4, 5});
    // No command ends the simulation: it lasts its time (0: until Stop or Abort).
    RunSimulationStep(Milliseconds(config->Duration()));
    EndSimulationRun();
}

}  // namespace vandrel

namespace {
const bool registered = vandrel::RegisterTestElement<vandrel::CTestPacerInt>("TessigVandrelK40Test.CTestPacerInt");
}
