/*
 * Runs the energy test's single discharge and registers it as test type 100 with its configuration
 * and result types. GetInstructions builds the steps from the configured energy and load. RunTest
 * sets up the defibrillator, waits for the discharge report and then, unless stopped, reads the
 * curve with "DWAVEDATA". It parses the report and hands the curve and report to the result inside
 * CompleteMeasuredRun. ShowStoredResult copies a stored result's pulse type, pulse width and
 * firmware version into the shared test-library state.
 */
#include "testtypes/defib/energy/CTestEnergy.h"

#include "model/MMiscUtils.h"
#include "model/TestLibraryState.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/defib/energy/CConfigEnergy.h"
#include "testtypes/defib/energy/CResultEnergy.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {
namespace {

// The analyzer error code that ShowOwnErrorReply answers with its own critical message.
constexpr int32_t kNoPulseData = 20;

constexpr TestTypeRecord kEnergyTest{.TestID = 100, .Family = TestFamily::Defib, .Name = "Energy", .Icon = "EMT",
                                     .Measurements = &CResultEnergy::Table};
// Registration runs during static initialisation; the bool only exists to force the call.
const bool registered = RegisterTestType<CTestEnergy, CConfigEnergy, CResultEnergy>(kEnergyTest);

}  // namespace

CTestEnergy::CTestEnergy()
    : CDefibTestFrame({.Type = &kEnergyTest,
                       .HasAutoAdvance = true,
                       .WaitIcon = "TI:WAIT",
                       .WaitText = "20178::Please charge the defibrillator and wait\xE2\x80\xA6",
                       .HasWaveformTab = true}) {}

std::vector<std::string> CTestEnergy::GetInstructions() {
    auto config = ConfigAs<CConfigEnergy>();
    // With no configuration there are no values to fill in, so four empty steps are returned.
    if (!config) return std::vector<std::string>(4);
    return DischargeInstructions(config->PresetEnergy(), config->UseExternalLoad(), config->ExternalLoad(),
                                 "20233::%%1. Charge the defibrillator and wait for the prompt before discharging.");
}

void CTestEnergy::RunTest() {
    auto config = ConfigAs<CConfigEnergy>();
    if (!SetUpDefibrillator(*config, config->AutoAdvance())) return;

    // The discharge.
    HighlightStep(4);
    ShowInstruction("TI:SHOCK", "20170::Defibrillate Now", true);
    std::string reply = WaitForDischarge();
    HideInstruction();

    std::string waveData;
    // The curve is read only after a non-empty, non-error discharge reply on a run that is still
    // going.
    if (!IsErrorReply(reply) && !reply.empty() && !IsStopped()) {
        ShowStatusText("20181::Retrieving waveform, please wait...");
        EnableStop(false);  // reading the curve is not to be interrupted
        std::string wave = SendCommand("DWAVEDATA");
        if (!IsStopped() && !wave.empty()) {
            // A waveform error replaces the discharge reply, so TakeDischargeReport receives that
            // error instead of the discharge report.
            if (IsErrorReply(wave)) reply = wave;
            else waveData = wave;
        }
    }
    DischargeReport report;
    // If the report cannot be taken, the run ends here and nothing is stored in the result.
    if (!TakeDischargeReport(reply, report)) return;
    CompleteMeasuredRun([&] {
        auto result = ResultAs<CResultEnergy>();
        if (!waveData.empty()) result->StoreWaveForm(com::Variant(waveData));
        result->StoreResult(report);
    });
}

bool CTestEnergy::ShowOwnErrorReply(int32_t code) {
    // Only kNoPulseData is handled here; any other code returns false untouched.
    if (code != kNoPulseData) return false;
    ShowRunMessage("20193::Defib pulse data not available.", ui::vbCritical);
    return true;
}

void CTestEnergy::ShowStoredResult() {
    auto result = ResultAs<CResultEnergy>();
    if (!result) return;
    auto& state = TestLibrary();
    // These three values go into the shared library state, not into this test's own fields.
    state.PulseMonophasic = result->TypeOfPulse();
    SetFirmwareVersion(result->RetrieveFWVersion());
    state.PulseWidth = result->RetrievePulseWidth();
}

}  // namespace vandrel
