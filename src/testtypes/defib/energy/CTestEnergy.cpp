#include "testtypes/defib/energy/CTestEnergy.h"

#include "driver/IVandrelK40VTi.h"
#include "host/ITestElementBase.h"
#include "host/ITestSetup.h"
#include "host/IToolbarItem.h"
#include "host/XTgContentPane.h"
#include "host/XTgToolbar.h"
#include "model/MMiscUtils.h"
#include "model/CMtiData2.h"
#include "model/TestLibraryState.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"
#include "testtypes/defib/common/WaveSettings.h"
#include "testtypes/defib/energy/CConfigEnergy.h"
#include "testtypes/defib/energy/CResultEnergy.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {
namespace {

constexpr const char* kResponseTitle = "20192::Tessig Plug-In VANDREL response";
constexpr int32_t kStopItem = 201;
constexpr int32_t kNoPulseData = 20;
// The smaller model names itself so in its identity reply; it has no external load box.
constexpr const char* kSmallerModel = "VANDREL K30D,";

TestTraits EnergyTraits() {
    TestTraits traits;
    traits.TestID = CTestEnergy::kTestID;
    traits.Source = "TessigVandrelK40Test.CTestEnergy";
    traits.Kind = TestTraits::Variant::Measuring;
    traits.HasAutoAdvance = true;
    traits.WaitIcon = "TI:WAIT";
    traits.WaitText = "20178::Please charge the defibrillator and wait\xE2\x80\xA6";
    traits.MeasurementList = {{"ENGY", "20120::Energy"},
                              {"PAVE", "20121::Peak Voltage"},
                              {"PACT", "20122::Peak Current"},
                              {"PULI", "20123::Pulse Width 50%"},
                              {"PULH", "20124::Pulse Width 10%"}};
    return traits;
}

std::string Step(const char* textId, int32_t number, const std::string& value = {}) {
    com::VariantArray arguments{com::Variant(std::to_string(number))};
    if (!value.empty()) arguments.emplace_back(value);
    return TranslateText(textId, arguments);
}

}  // namespace

CTestEnergy::CTestEnergy() : CTestElementFrame(EnergyTraits()) {}

std::shared_ptr<CTestElementFrame> CTestEnergy::NewInstance() const { return std::make_shared<CTestEnergy>(); }

std::shared_ptr<tessig::IConfigData> CTestEnergy::NewConfiguration() { return std::make_shared<CConfigEnergy>(); }

std::shared_ptr<CResultFrame> CTestEnergy::NewResult() {
    auto result = std::make_shared<CResultEnergy>();
    result->Initialize(std::dynamic_pointer_cast<CConfigEnergy>(mBase->Configuration()));
    return result;
}

std::shared_ptr<CConfigEnergy> CTestEnergy::Config() {
    return std::dynamic_pointer_cast<CConfigEnergy>(mBase->Configuration());
}

std::shared_ptr<CResultEnergy> CTestEnergy::EnergyResult() {
    return std::dynamic_pointer_cast<CResultEnergy>(mBase->Result());
}

std::vector<std::string> CTestEnergy::GetInstructions() {
    std::vector<std::string> steps(4);
    std::shared_ptr<CConfigEnergy> config;
    com::IgnoreErrors([&] { config = Config(); });
    if (!config) return steps;
    std::string energy = FormatLocal(config->PresetEnergy(), "");
    if (config->UseExternalLoad()) {
        steps[0] = Step("20230::%%1. Set defibrillator energy level to %%2J.", 1, energy);
        com::IgnoreErrors([&] {
            steps[1] = Step("20231::%%1. Set external load to %%2 Ohms.", 2, std::to_string(config->ExternalLoad()));
        });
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

void CTestEnergy::RunTest() {
    auto config = Config();
    auto& state = TestLibrary();
    if (!CheckWaveSettings(*config)) {
        mfStop = true;  // not run: nothing to judge
        return;
    }
    std::string reply = SendCommand("IDENT");
    // The smaller model has no external load: this run uses the internal load; the
    // configuration keeps what the operator set.
    bool externalLoad = config->UseExternalLoad();
    if (reply.find(kSmallerModel) != std::string::npos && externalLoad) {
        com::IgnoreErrors([&] {
            ui::MsgBox(TranslateText("20633::The external load selection is not supported in this model, instead "
                                     "internal load of 50 Ohms is used."),
                       ui::vbInformation, TranslateText(kResponseTitle));
        });
        externalLoad = false;
    }
    if (mfStop) return;
    state.AutoAdvanceFlag = config->AutoAdvance();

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
    if (!IsAccepted(reply)) {
        EndRunWithoutResult(reply);
        return;
    }

    // The discharge.
    auto guide = mfrmTestGuide;
    if (guide) {
        guide->HighlightSteps(com::Variant(com::VariantArray{com::Variant(int32_t{4})}));
        guide->ShowInstruction("TI:SHOCK", "20170::Defibrillate Now", true);
    }
    do {
        reply = WaitDefibReady();
        if (mfStop) SendCommand(std::string(1, '\x1b'));  // cancels the analyzer's wait
    } while (reply.empty() && !mfStop);
    if (guide) guide->HideInstruction();

    std::string waveData;
    if (!IsErrorReply(reply) && !reply.empty() && !mfStop) {
        if (guide) {
            guide->ShowStatusText("20181::Retrieving waveform, please wait...");
            // Reading the curve is not to be interrupted.
            com::IgnoreErrors([&] { guide->xtbToolbar()->Item(kStopItem)->SetEnabled(false); });
        }
        std::string wave = SendCommand("DWAVEDATA");
        if (!mfStop && !wave.empty()) {
            if (IsErrorReply(wave)) reply = wave;
            else waveData = wave;
        }
    }
    if (IsErrorReply(reply) || reply.empty() || mfStop ||
        ParseDischargeReport(reply).Kind == PulseKind::Unknown) {
        // No usable discharge report: not a measurement.
        EndRunWithoutResult(reply);
        return;
    }
    auto result = EnergyResult();
    mResult = result;
    if (!waveData.empty()) result->StoreWaveForm(com::Variant(waveData));
    result->StoreResult(reply);
    auto setup = Setup();
    result->UpdateStatus(shared_from_this(), setup ? setup->SelectedStandards() : nullptr, false);
    ReadAnalyzerIdentity(mMtiData, Driver());
    result->StoreFWVersion(GetFirmwareVersion());
    if (guide) {
        guide->ShowResult(result);
        guide->ShowDischargeWaveform(result->Waveform());
    }
}

std::string CTestEnergy::WaitDefibReady() {
    std::string reply;
    do {
        reply = SendCommand("DREADY");
        ui::DoEvents();
    } while (reply.empty() && !mfStop);
    return reply;
}

bool CTestEnergy::ShowOwnErrorReply(int32_t code) {
    if (code != kNoPulseData) return false;
    ShowRunMessage("20193::Defib pulse data not available.", ui::vbCritical);
    return true;
}

void CTestEnergy::ShowStoredResult() {
    auto result = EnergyResult();
    if (!result) return;
    auto& state = TestLibrary();
    state.PulseMonophasic = result->TypeOfPulse();
    SetFirmwareVersion(result->RetrieveFWVersion());
    state.PulseWidth = result->RetrievePulseWidth();
    if (auto guide = mfrmTestGuide) guide->ShowDischargeWaveform(result->Waveform());
}

void CTestEnergy::ShowFreshResult() {
    auto guide = mfrmTestGuide;
    if (!guide) return;
    if (auto result = EnergyResult()) guide->ShowDischargeWaveform(result->Waveform());
    com::IgnoreErrors([&] {
        int32_t page = 0;
        guide->xtwWizard()->SelectTab(page);
    });
}

}  // namespace vandrel

namespace {
const bool registered = vandrel::RegisterTestElement<vandrel::CTestEnergy>("TessigVandrelK40Test.CTestEnergy");
}
