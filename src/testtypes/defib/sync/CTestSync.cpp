/*
 * Registers test type 300 and runs it. The run sets up the defibrillator, prompts the operator to
 * discharge and waits for the analyzer's reply. It then parses that reply into a discharge report
 * and stores it through CResultSync inside the measured-run completion. The instructions come from
 * the shared discharge texts, with this test's own charge line.
 */
#include "testtypes/defib/sync/CTestSync.h"

#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/defib/sync/CConfigSync.h"
#include "testtypes/defib/sync/CResultSync.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {
namespace {

constexpr TestTypeRecord kSyncTest{.TestID = 300, .Family = TestFamily::Defib, .Name = "Sync", .Icon = "STT",
                                   .Measurements = &CResultSync::Table};
// The registration call runs during static initialisation of this file; the bool only holds what
// it returns.
const bool registered = RegisterTestType<CTestSync, CConfigSync, CResultSync>(kSyncTest);

}  // namespace

CTestSync::CTestSync()
    : CDefibTestFrame({.Type = &kSyncTest,
                       .HasAutoAdvance = true,
                       .WaitIcon = "TI:WAIT",
                       .WaitText = "20178::Please charge the defibrillator and wait\xE2\x80\xA6"}) {}

std::vector<std::string> CTestSync::GetInstructions() {
    auto config = ConfigAs<CConfigSync>();
    // Without a sync configuration the instructions are four empty lines, not an empty list.
    if (!config) return std::vector<std::string>(4);
    return DischargeInstructions(config->PresetEnergy(), config->UseExternalLoad(), config->ExternalLoad(),
                                 "20233::%%1. Charge the defibrillator and wait for the prompt before discharging.");
}

void CTestSync::RunTest() {
    auto config = ConfigAs<CConfigSync>();
    // When set-up fails, the run ends before any discharge prompt. The configuration's
    // auto-advance flag is handed to the set-up.
    if (!SetUpDefibrillator(*config, config->AutoAdvance())) return;

    // The discharge: no countdown, the analyzer is asked at once.
    HighlightStep(4);
    // The shock step is highlighted and its instruction shown before the wait, and hidden only
    // after the reply has come back.
    ShowInstruction("TI:SHOCK", "20170::Defibrillate Now", true);
    std::string reply = WaitForDischarge();
    HideInstruction();

    // Every error code (20, no pulse data, among them) shows the communication-error box.
    DischargeReport report;
    // A reply that yields no report ends the run with nothing stored. Otherwise the result is
    // stored inside CompleteMeasuredRun, so it happens as part of finishing the run.
    if (!TakeDischargeReport(reply, report)) return;
    CompleteMeasuredRun([&] { ResultAs<CResultSync>()->StoreResult(report); });
}

}  // namespace vandrel
