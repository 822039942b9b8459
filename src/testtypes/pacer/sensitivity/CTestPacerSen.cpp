#include "testtypes/pacer/sensitivity/CTestPacerSen.h"

#include "platform/ui/MessageLoop.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/pacer/sensitivity/CConfigPacerSen.h"
#include "testtypes/pacer/sensitivity/CResultPacerSen.h"

namespace vandrel {
namespace {

TestTraits SensitivityTraits() {
    TestTraits traits;
    traits.TestID = CTestPacerSen::kTestID;
    traits.Source = "TessigVandrelK40Test.CTestPacerSen";
    traits.WaitIcon = "TI:WAIT";
    traits.WaitText = "20175::Please wait\xE2\x80\xA6 ";
    traits.Measurements = &CResultPacerSen::Table();
    return traits;
}

}  // namespace

CTestPacerSen::CTestPacerSen() : CTestPacerMeasure(SensitivityTraits()) {}

std::shared_ptr<CTestElementFrame> CTestPacerSen::NewInstance() const { return std::make_shared<CTestPacerSen>(); }

std::shared_ptr<tessig::IConfigData> CTestPacerSen::NewConfiguration() { return std::make_shared<CConfigPacerSen>(); }

std::shared_ptr<CResultFrame> CTestPacerSen::NewResult() {
    auto result = std::make_shared<CResultPacerSen>();
    result->Initialize(ConfigAs<CConfigPacerSen>());
    return result;
}

void CTestPacerSen::RunTest() {
    auto config = ConfigAs<CConfigPacerSen>();
    if (!config || !ResultForRun()) return;
    auto commands = PacerInputCommands(*config);
    commands.push_back({config->GenerateCommand(3), CConfigPacerSen::kWaveTypeLabel});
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
    CompleteWithReply(reply);
}

std::string CTestPacerSen::PollSensitivityReply() {
    std::string reply;
    do {
        reply = SendCommand("PASAUTO");
        ui::DoEvents();
    } while (reply.empty() && !IsStopped());
    return reply;
}

}  // namespace vandrel

namespace {
const bool registered = vandrel::RegisterTestElement<vandrel::CTestPacerSen>("TessigVandrelK40Test.CTestPacerSen");
}
