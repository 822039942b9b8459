#include "testtypes/pacer/pulse/CTestPacerPar.h"

#include "driver/IVandrelK40VTi.h"
#include "host/IRegistry.h"
#include "plugin/RegistrySettings.h"
#include "host/Services.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/pacer/common/PacerSettings.h"
#include "testtypes/pacer/pulse/CConfigPacerPar.h"
#include "testtypes/pacer/pulse/CResultPacerPar.h"
#include "testtypes/pacer/pulse/PulseReading.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {
namespace {

// The analyzer shows a new reading about this often.
constexpr int32_t kReadingIntervalMs = 100;
constexpr char kEscape = '\x1b';

constexpr TestTypeRecord kPulseTest{.TestID = 900, .Family = TestFamily::Pacer, .Name = "PacerPar", .Icon = "PPT",
                                    .Measurements = &CResultPacerPar::Table};
const bool registered = RegisterTestType<CTestPacerPar, CConfigPacerPar, CResultPacerPar>(kPulseTest);

// A number as the instruction shows it (the user's decimal separator).
std::string PlainNumber(float value) { return LocalNumberText(value); }

}  // namespace

int32_t ReadRefractoryTimeout() {
    const auto& setting = kPacerRefractoryTimeoutSetting;
    int32_t seconds = setting.Default;
    // Missing or damaged (the settings report that when the plug-in loads): the default, so that
    // the wait is bounded whatever the registry holds.
    com::IgnoreErrors([&] {
        auto registry = tessig::CreateRegistry();
        if (!registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, kSettingsKey)) return;
        if (auto read = setting.Read(*registry, std::string("HKEY_LOCAL_MACHINE\\") + kSettingsKey)) seconds = *read;
    });
    return seconds;
}

CTestPacerPar::CTestPacerPar() : CTestPacerPar({.Type = &kPulseTest}) {}

CTestPacerPar::CTestPacerPar(TestTraits traits) : CMeasuringTestFrame(std::move(traits)) {}

std::vector<std::string> CTestPacerPar::GetInstructions() {
    std::vector<std::string> steps(4);
    auto config = ConfigAs<CConfigPacerPar>();
    if (config) {
        steps[0] = TranslateText("20290::1. Set pacemaker rate to %%1PPM.", {com::Variant(PlainNumber(config->Rate()))});
        steps[1] = TranslateText("20291::2. Set pacemaker amplitude to %%1mA.",
                                 {com::Variant(PlainNumber(config->Amplitude()))});
    }
    steps[2] = TranslateText("20292::3. Click 'Start' to begin the test.");
    steps[3] = TranslateText("20293::4. Click 'Stop' to conclude the test.");
    return steps;
}

std::vector<std::string> CTestPacerPar::SevenSteps(const CConfigPacerPar& config) {
    return {
        TranslateText("20300::1. Connect pacemaker leads to the Pacer (or Defib) input jacks on the Vandrel K40DP."),
        TranslateText("20301::2. Connect ECG leads."),
        TranslateText("20302::3. Set pacemaker amplitude to %%1mA.", {com::Variant(PlainNumber(config.Amplitude()))}),
        TranslateText("20303::4. Set pacemaker rate to %%1PPM.", {com::Variant(PlainNumber(config.Rate()))}),
        TranslateText("20304::5. Start pacemaker."),
        TranslateText("20305::6. Click 'Start' to begin the test."),
        TranslateText("20306::7. Click 'Stop' to cancel the test."),
    };
}

std::shared_ptr<CResultPacerPar> CTestPacerPar::ResultForRun() {
    auto result = ResultAs<CResultPacerPar>();
    auto config = ConfigAs<CConfigPacerPar>();
    if (result && config) com::IgnoreErrors([&] { result->ApplyPresets(*config); });
    return result;
}

bool CTestPacerPar::SetUpPacemaker(const std::string& sMode, const std::vector<PacerSetupCommand>& commands) {
    PacerLink link;
    link.Send = [this](const std::string& command) { return SendCommand(command); };
    link.Accepts = [this](const std::string& reply) { return IsAccepted(reply); };
    link.Stopped = [this] { return IsStopped(); };
    PacerSetupOutcome outcome = RunPacerSetup(link, sMode, commands);
    switch (outcome.End) {
        case PacerSetupEnd::Ready: return true;
        case PacerSetupEnd::SmallerModel: EndRunWithMessage(TranslateText(kNoPacerTestingText)); break;
        case PacerSetupEnd::Stopped: break;
        // Whatever the reply was (an error code, an empty or a stray text), nothing was measured.
        case PacerSetupEnd::NotAccepted: EndRunOnReply(outcome.LastReply); break;
        case PacerSetupEnd::UnknownSetting: EndRunWithMessage(UnknownSettingMessage(outcome.Setting)); break;
    }
    return false;
}

void CTestPacerPar::ShowNoPacer() { ShowRunMessage("20198::No pacer detected, please try again.", ui::vbCritical); }

void CTestPacerPar::EndRunOnReply(const std::string& sReply) {
    std::string message = PacerRefusalMessage(sReply);
    if (message.empty())
        EndRunWithoutResult(sReply);
    else
        EndRunWithMessage(message);
}

void CTestPacerPar::CompleteWithReply(const std::string& sReply) {
    if (IsStopped()) return;
    if (sReply.empty() || IsErrorReply(sReply)) {
        EndRunOnReply(sReply);
        return;
    }
    auto result = ResultAs<CResultPacerPar>();
    CompleteMeasuredRun([&] {
        std::string reply = sReply;
        if (result) result->StoreResult(reply);
    });
}

void CTestPacerPar::SendEscape() { SendCommand(std::string(1, kEscape)); }

void CTestPacerPar::RunTest() {
    auto config = ConfigAs<CConfigPacerPar>();
    auto result = ResultForRun();
    if (!config || !result) return;
    if (!SetUpPacemaker("PAPULSE", PacerInputCommands(*config))) return;

    // Wait for the pacemaker's pulses: the first reading opens the live phase.
    HighlightStep(4);
    std::string reply;
    do {
        reply = SendCommand("PAREADY");
        if (IsStopped()) SendEscape();  // the analyzer stops looking for pulses
        if (reply.empty()) ShowNoPacer();
    } while (reply.empty() && !IsStopped());
    // Only a real reading starts the live phase; a Stop before it leaves the run stopped. An
    // error reply means the analyzer is not looking for pulses: there is nothing to escape.
    if (IsStopped()) return;
    if (IsErrorReply(reply)) {
        EndRunOnReply(reply);
        return;
    }

    bool measured = LiveReadings(result, reply);
    SendEscape();
    if (!measured) {
        // Stop ended a live phase in which no reading held a value: nothing was measured.
        ConcludeRunByStop();
        EndRunWithMessage(TranslateText(texts::kNoReading));
        return;
    }
    // The operator's Stop is how this test ends: the values shown last are the result.
    ConcludeRunByStop();
    Driver()->Wait(kReadingIntervalMs);
    CompleteMeasuredRun(nullptr);
}

bool CTestPacerPar::LiveReadings(const std::shared_ptr<CResultPacerPar>& result, std::string sReading) {
    auto self = shared_from_this();
    bool measured = false;
    do {
        // The driver's wait sleeps on the message loop; Stop ends it at once.
        Driver()->Wait(kReadingIntervalMs);
        // The analyzer's error lines among the readings are passed over: only the reading
        // shown last when the operator stops is judged.
        PassOverErrorLines(sReading);
        if (result->StoreResult(sReading)) {
            measured = true;
            result->UpdateStatus(self, nullptr, false);
            ShowResult();
        }
        sReading = Driver()->ResultValue();
    } while (!IsStopped());
    return measured;
}

}  // namespace vandrel
