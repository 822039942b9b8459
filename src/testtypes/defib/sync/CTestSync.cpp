#include "testtypes/defib/sync/CTestSync.h"

#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/defib/sync/CConfigSync.h"
#include "testtypes/defib/sync/CResultSync.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {
namespace {

TestTraits SyncTraits() {
    TestTraits traits;
    traits.TestID = CTestSync::kTestID;
    traits.Source = "TessigVandrelK40Test.CTestSync";
    traits.HasAutoAdvance = true;
    traits.WaitIcon = "TI:WAIT";
    traits.WaitText = "20178::Please charge the defibrillator and wait\xE2\x80\xA6";
    traits.Measurements = &CResultSync::Table();
    return traits;
}

std::string Step(const char* textId, int32_t number, const std::string& value = {}) {
    com::VariantArray arguments{com::Variant(std::to_string(number))};
    if (!value.empty()) arguments.emplace_back(value);
    return TranslateText(textId, arguments);
}

}  // namespace

CTestSync::CTestSync() : CDefibTestFrame(SyncTraits()) {}

std::shared_ptr<CTestElementFrame> CTestSync::NewInstance() const { return std::make_shared<CTestSync>(); }

std::shared_ptr<tessig::IConfigData> CTestSync::NewConfiguration() { return std::make_shared<CConfigSync>(); }

std::shared_ptr<CResultFrame> CTestSync::NewResult() {
    auto result = std::make_shared<CResultSync>();
    result->Initialize(ConfigAs<CConfigSync>());
    return result;
}

std::vector<std::string> CTestSync::GetInstructions() {
    std::vector<std::string> steps(4);
    auto config = ConfigAs<CConfigSync>();
    if (!config) return steps;
    std::string energy = FormatLocal(config->PresetEnergy(), "");
    if (config->UseExternalLoad()) {
        steps[0] = Step("20230::%%1. Set defibrillator energy level to %%2J.", 1, energy);
        steps[1] = Step("20231::%%1. Set external load to %%2 Ohms.", 2, std::to_string(config->ExternalLoad()));
    } else {
        steps[0] = Step("20238::%%1. This test has been configured to use the 50 ohm internal load of the VANDRELK40. "
                        "Disconnect the K41 External Load Box (if in use) from the VANDRELK40 for this test.",
                        1);
        steps[1] = Step("20230::%%1. Set defibrillator energy level to %%2J.", 2, energy);
    }
    steps[2] = Step("20232::%%1. Click 'Start' to begin the test.", 3);
    steps[3] = Step("20233::%%1. Charge the defibrillator and wait for the prompt before discharging.", 4);
    return steps;
}

void CTestSync::RunTest() {
    auto config = ConfigAs<CConfigSync>();
    if (!SetUpDefibrillator(*config, config->AutoAdvance())) return;

    // The discharge: no countdown, the analyzer is asked at once.
    HighlightStep(4);
    ShowInstruction("TI:SHOCK", "20170::Defibrillate Now", true);
    std::string reply = WaitForDischarge();
    HideInstruction();

    DischargeReport report = ParseDischargeReport(IsErrorReply(reply) ? std::string() : reply);
    if (IsErrorReply(reply) || reply.empty() || IsStopped() || report.Kind == PulseKind::Unknown) {
        // No usable discharge report: nothing was measured, so nothing is judged. Every error
        // code (20, no pulse data, among them) shows the communication-error box.
        EndRunWithoutResult(reply);
        return;
    }
    CompleteMeasuredRun([&] { ResultAs<CResultSync>()->StoreResult(report); });
}

}  // namespace vandrel

namespace {
const bool registered = vandrel::RegisterTestElement<vandrel::CTestSync>("TessigVandrelK40Test.CTestSync");
}
