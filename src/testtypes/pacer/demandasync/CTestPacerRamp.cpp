/*
 * Runs the two pacemaker ramp tests. RunTest sets up the analyzer's pacemaker input in ECG mode,
 * then RunRamp takes the configuration's first rate command and each next one. It sends each
 * command and holds an accepted rate for a step's duration, until the configuration returns empty
 * text or the operator stops. A refused rate is asked again a bounded number of times. Both test
 * types are registered during static initialisation, each with its configuration and result
 * classes.
 */
#include "testtypes/pacer/demandasync/CTestPacerRamp.h"

#include "host/ITestElementBase.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/pacer/common/PacerSettings.h"
#include "testtypes/pacer/demandasync/CConfigPacerRamp.h"
#include "testtypes/pacer/demandasync/CResultPacerRamp.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {
namespace {

constexpr int32_t kStopStep = 7;    // "Click 'Stop' to end the test."

}  // namespace

// The record is taken by address, so it must outlive the test; both records below have static
// storage.
TestTraits CTestPacerRamp::RampTraits(const TestTypeRecord& type) {
    return {.Type = &type, .Source = type.ElementClass()};
}

std::shared_ptr<CConfigPacerRamp> CTestPacerRamp::RampConfig() { return ConfigAs<CConfigPacerRamp>(); }

std::vector<std::string> CTestPacerRamp::GetInstructions() {
    // Seven steps; with no configuration, the amplitude and rate go into their texts as empty
    // text.
    std::vector<std::string> steps(7);
    auto config = RampConfig();
    std::string amplitude = config ? LocalNumberText(config->Amplitude()) : std::string();
    std::string rate = config ? LocalNumberText(config->Rate()) : std::string();
    steps[0] = TranslateText("20300::1. Connect pacemaker leads to the Pacer (or Defib) input jacks on the Vandrel K40DP");
    steps[1] = TranslateText("20301::2. Connect ECG leads.");
    steps[2] = TranslateText("20302::3. Set pacemaker amplitude to %%1mA.", {com::Variant(amplitude)});
    steps[3] = TranslateText("20303::4. Set pacemaker rate to %%1PPM.", {com::Variant(rate)});
    steps[4] = TranslateText("20304::5. Start pacemaker.");
    steps[5] = TranslateText("20305::6. Click 'Start' to begin the test.");
    steps[6] = TranslateText("20307::7. Click 'Stop' to end the test.");
    return steps;
}

void CTestPacerRamp::PacerIdentified() { HighlightStep(kStopStep); }

void CTestPacerRamp::RunTest() {
    auto config = RampConfig();
    // A failed set-up returns before the ramp, and a ramp that ended the run itself skips
    // EndSimulationRun.
    if (!SetUpPacer("ECG", PacerInputCommands(*config))) return;
    if (!RunRamp(*config)) return;
    EndSimulationRun();
}

bool CTestPacerRamp::RunRamp(CConfigPacerRamp& config) {
    // first stays true until a rate is accepted, so only an accepted rate moves the ramp from
    // FirstRateCommand on to NextRateCommand.
    bool first = true;
    std::string command;
    int refusals = 0;
    for (;;) {
        // A refused rate is asked again as it stood; otherwise the ramp moves on.
        if (refusals == 0) command = first ? config.FirstRateCommand() : config.NextRateCommand();
        if (command.empty()) break;  // past the end rate
        std::string reply = SendCommand(command);
        SetLastReply(reply);
        if (IsAccepted(reply)) {
            refusals = 0;
            RunSimulationStep(Milliseconds(config.DurStep()));
            first = false;
        } else if (!IsStopped()) {
            // A communication error ends the run as it does during the set-up.
            if (CheckLastReply()) return false;
            // Any other refusal is asked again, a step's time later, a few times at most.
            if (++refusals > kRateRetries) {
                // With kRateRetries at 3, refusals one to three are each asked again after a
                // countdown; the fourth refusal in a row ends the run, showing the refused command
                // and the reply without its line end.
                EndRunWithMessage(TranslateText(texts::kRateRefused, {com::Variant(command),
                                                                          com::Variant(std::string(StripLineEnd(reply)))}));
                return false;
            }
            RunCountdown(Milliseconds(config.DurStep()));
        }
        // A stop seen after an accepted or a refused rate ends the ramp normally, so RunTest still
        // ends the simulation.
        if (IsStopped()) break;
    }
    return true;
}

// ---- The two tests ------------------------------------------------------------------------------

namespace {

constexpr TestTypeRecord kAsynchronousTest{.TestID = 1400, .Family = TestFamily::Pacer,
                                           .Name = "PacerAsync", .Icon = "PAM"};
// The registration runs during static initialisation, through this flag's initialiser.
const bool registeredAsync = RegisterTestType<CTestPacerAsync, CConfigPacerAsync, CResultPacerAsync>(kAsynchronousTest);

constexpr TestTypeRecord kDemandTest{.TestID = 1300, .Family = TestFamily::Pacer, .Name = "PacerDem", .Icon = "PDM"};
const bool registeredDem = RegisterTestType<CTestPacerDem, CConfigPacerDem, CResultPacerDem>(kDemandTest);

}  // namespace

CTestPacerAsync::CTestPacerAsync() : CTestPacerRamp(RampTraits(kAsynchronousTest)) {}

CTestPacerDem::CTestPacerDem() : CTestPacerRamp(RampTraits(kDemandTest)) {}

}  // namespace vandrel
