#include "testtypes/defib/charge/CTestCharge.h"

#include "driver/IVandrelK40VTi.h"
#include "host/ITestElementBase.h"
#include "host/ITestSetup.h"
#include "model/MMiscUtils.h"
#include "model/TestLibraryState.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"
#include "testtypes/defib/charge/CConfigCharge.h"
#include "testtypes/defib/charge/CResultCharge.h"
#include "testtypes/defib/common/WaveSettings.h"
#include "testtypes/defib/energy/DischargeReport.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {
namespace {

// The smaller model names itself so in its identity reply; it has no external load box.
constexpr const char* kSmallerModel = "VANDREL K30D,";

TestTraits ChargeTraits() {
    TestTraits traits;
    traits.TestID = CTestCharge::kTestID;
    traits.Source = "TessigVandrelK40Test.CTestCharge";
    traits.Kind = TestTraits::Variant::Measuring;
    traits.HasAutoAdvance = true;
    traits.WaitIcon = "TI:WAIT";
    traits.WaitText = "20175::Please wait\xE2\x80\xA6 ";
    traits.MeasurementList = {{"CHTI", "20125::Charge Time"},    {"ENGY", "20120::Energy"},
                              {"PAVE", "20121::Peak Voltage"},   {"PACT", "20122::Peak Current"},
                              {"PULI", "20123::Pulse Width 50%"}, {"PULH", "20124::Pulse Width 10%"}};
    return traits;
}

std::string Step(const char* textId, int32_t number, const std::string& value = {}) {
    com::VariantArray arguments{com::Variant(std::to_string(number))};
    if (!value.empty()) arguments.emplace_back(value);
    return TranslateText(textId, arguments);
}

}  // namespace

CTestCharge::CTestCharge()
    : CTestElementFrame(ChargeTraits()), mWaitTimer([this] {
          // A tick of the countdown: its texts count 4, 3, 2, 1; the fifth ends it.
          if (--mCountdown <= 0) {
              mfCountdownOver = true;
              return;
          }
          if (auto guide = mfrmTestGuide)
              com::IgnoreErrors([&] { guide->ShowInstruction("TI:WAIT", CountdownText(mCountdown), false); });
      }) {}

std::shared_ptr<CTestElementFrame> CTestCharge::NewInstance() const { return std::make_shared<CTestCharge>(); }

std::shared_ptr<tessig::IConfigData> CTestCharge::NewConfiguration() { return std::make_shared<CConfigCharge>(); }

std::shared_ptr<CResultFrame> CTestCharge::NewResult() {
    auto result = std::make_shared<CResultCharge>();
    result->Initialize(Config());
    return result;
}

std::shared_ptr<CConfigCharge> CTestCharge::Config() {
    return std::dynamic_pointer_cast<CConfigCharge>(mBase->Configuration());
}

std::vector<std::string> CTestCharge::GetInstructions() {
    std::vector<std::string> steps(4);
    std::shared_ptr<CConfigCharge> config;
    com::IgnoreErrors([&] { config = Config(); });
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
    steps[3] = Step("20234::%%1. Wait for the countdown to conclude, then charge and discharge the defibrillator.", 4);
    return steps;
}

void CTestCharge::RunTest() {
    auto config = Config();
    if (!CheckWaveSettings(*config)) {
        mfStop = true;  // not run: nothing to judge
        return;
    }
    std::string reply = SendCommand("IDENT");
    // The smaller model has no external load: this run uses the internal load; the
    // configuration keeps what the operator set.
    bool externalLoad = config->UseExternalLoad();
    if (reply.find(kSmallerModel) != std::string::npos && externalLoad) {
        ShowRunMessage("20633::The external load selection is not supported in this model, instead internal load of "
                       "50 Ohms is used.",
                       ui::vbInformation);
        externalLoad = false;
    }
    if (mfStop) return;
    TestLibrary().AutoAdvanceFlag = config->AutoAdvance();

    reply = SendCommand("REMOTE");
    if (IsAccepted(reply)) {
        std::string load = "050";
        if (externalLoad) {
            load = std::to_string(config->ExternalLoad());
            if (load.size() == 2) load = "0" + load;
        }
        reply = SendCommand(FrameCommand("DEFLOAD", load));
    }
    if (IsAccepted(reply)) {
        reply = SendCommand(FrameCommand("MODE", "DEFIB"));
        if (!CConfigEnergy::IsWave(config->ECGType(), CConfigEnergy::kOff))
            for (int32_t command = 0; command < 3 && IsAccepted(reply); ++command)
                reply = SendCommand(config->GenerateCommand(command));
    }
    auto guide = mfrmTestGuide;
    if (guide) guide->HighlightSteps(com::Variant(com::VariantArray{com::Variant(int32_t{4})}));
    // The countdown runs whatever the analyzer answered, as the operator was told in step 4.
    RunCountdown();
    if (!IsAccepted(reply)) {
        // A communication error is told even when the operator stopped during the countdown.
        if (mfStop && IsErrorReply(reply) && IsCommunicationErrorCode(ErrorReplyCode(reply))) ShowCommunicationError();
        EndRunWithoutResult(reply);
        return;
    }

    if (guide) guide->ShowInstruction("TI:SHOCK", "20172::Start charge now\xE2\x80\xA6 Followed by discharge", true);
    do {
        reply = WaitDefibReady();
        if (mfStop) SendCommand(std::string(1, '\x1b'));  // cancels the analyzer's wait
    } while (reply.empty() && !mfStop);
    if (guide) guide->HideInstruction();
    if (mfStop) return;  // the operator stopped: nothing to tell, nothing stored

    std::string_view line = StripLineEnd(reply);
    if (!IsErrorReply(reply) && line.substr(line.size() > 5 ? line.size() - 5 : 0).find('X') != std::string_view::npos) {
        // The analyzer marks a charge that took too long with "X" in the charge field.
        ShowRunMessage("20194::The Charge Time Test has timed out.  No data is available.", ui::vbCritical);
        mfStop = true;
        return;
    }
    if (IsErrorReply(reply) || ParseDischargeReport(line).Kind == PulseKind::Unknown) {
        EndRunWithoutResult(reply);
        return;
    }
    auto result = std::dynamic_pointer_cast<CResultCharge>(mBase->Result());
    mResult = result;
    result->StoreResult(reply);
    auto setup = Setup();
    result->UpdateStatus(shared_from_this(), setup ? setup->SelectedStandards() : nullptr, false);
    if (guide) guide->ShowResult(result);
    ReadAnalyzerIdentity(mMtiData, Driver());
}

void CTestCharge::RunCountdown() {
    mfCountdownOver = false;
    mCountdown = kCountdownSeconds;
    if (auto guide = mfrmTestGuide) guide->ShowInstruction("TI:WAIT", CountdownText(mCountdown), false);
    mWaitTimer.Start();
    try {
        while (!mfCountdownOver && !mfStop) ui::PumpOnce();
    } catch (...) {
        mWaitTimer.Stop();
        throw;
    }
    mWaitTimer.Stop();
}

std::string CTestCharge::WaitDefibReady() {
    std::string reply;
    do {
        int32_t secondsLeft = mfCountdownOver ? 0 : mCountdown;
        Driver()->setTimer(secondsLeft);
        reply = SendCommand("DREADY");
        ui::DoEvents();
        if (Driver()->mfTimeout()) mfStop = true;
    } while (reply.empty() && !mfStop);
    return reply;
}

}  // namespace vandrel

namespace {
const bool registered = vandrel::RegisterTestElement<vandrel::CTestCharge>("TessigVandrelK40Test.CTestCharge");
}
