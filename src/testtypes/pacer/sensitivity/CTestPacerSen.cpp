/*
 * Runs the sensitivity test. It sets up the pacemaker in "PASENSE" mode with the input commands
 * plus the wave command, then polls "PASAUTO" until the analyzer replies or the user stops, and
 * hands the reply to the shared completion. Unlike the refractory test, this wait has no time
 * limit.
 */
#include "testtypes/pacer/sensitivity/CTestPacerSen.h"

#include "platform/ui/MessageLoop.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/pacer/sensitivity/CConfigPacerSen.h"
#include "testtypes/pacer/sensitivity/CResultPacerSen.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {
namespace {

constexpr TestTypeRecord kSensitivityTest{.TestID = 1100, .Family = TestFamily::Pacer,
                                          .Name = "PacerSen", .Icon = "PST",
                                          .Measurements = &CResultPacerSen::Table};
const bool registered = RegisterTestType<CTestPacerSen, CConfigPacerSen, CResultPacerSen>(kSensitivityTest);

}  // namespace

CTestPacerSen::CTestPacerSen()
    : CTestPacerMeasure({.Type = &kSensitivityTest,
                         .WaitIcon = "TI:WAIT",
                         .WaitText = "20175::Please wait\xE2\x80\xA6 "}) {}

void CTestPacerSen::RunTest() {
    auto config = ConfigAs<CConfigPacerSen>();
    if (!config || !ResultForRun()) return;
    auto commands = PacerInputCommands(*config);
    // The wave command goes last, after the pacemaker input. It is empty when the stored shape
    // name is not one of the current language's names.
    commands.push_back({config->SensingWaveCommand(), CConfigPacerSen::kWaveTypeLabel});
    if (!SetUpPacemaker("PASENSE", commands)) return;

    HighlightStep(7);
    ShowInstruction("TI:WAIT", "20182::Please wait for the test to complete.", false);
    std::string reply;
    do {
        reply = PollSensitivityReply();
        // Only a Stop ends the poll without a reply.
        if (reply.empty()) ShowNoPacer();
    } while (reply.empty() && !IsStopped());
    HideInstruction();
    // After a Stop the reply may be empty; it is passed on as is.
    CompleteWithReply(reply);
}

std::string CTestPacerSen::PollSensitivityReply() {
    std::string reply;
    do {
        reply = SendCommand("PASAUTO");
        // Lets pending window events run between attempts, so the form stays responsive while the
        // analyzer stays silent.
        ui::DoEvents();
    } while (reply.empty() && !IsStopped());
    return reply;
}

}  // namespace vandrel
