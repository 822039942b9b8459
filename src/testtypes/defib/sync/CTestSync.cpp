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
    auto config = ConfigAs<CConfigSync>();
    if (!config) return std::vector<std::string>(4);
    return DischargeInstructions(config->PresetEnergy(), config->UseExternalLoad(), config->ExternalLoad(),
                                 "20233::%%1. Charge the defibrillator and wait for the prompt before discharging.");
}

void CTestSync::RunTest() {
    auto config = ConfigAs<CConfigSync>();
    if (!SetUpDefibrillator(*config, config->AutoAdvance())) return;

    // The discharge: no countdown, the analyzer is asked at once.
    HighlightStep(4);
    ShowInstruction("TI:SHOCK", "20170::Defibrillate Now", true);
    std::string reply = WaitForDischarge();
    HideInstruction();

    // Every error code (20, no pulse data, among them) shows the communication-error box.
    DischargeReport report;
    if (!TakeDischargeReport(reply, report)) return;
    CompleteMeasuredRun([&] { ResultAs<CResultSync>()->StoreResult(report); });
}

}  // namespace vandrel

namespace {
const bool registered = vandrel::RegisterTestElement<vandrel::CTestSync>("TessigVandrelK40Test.CTestSync");
}
