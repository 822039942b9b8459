/*
 * Carries a defibrillator run from the analyzer set-up to the discharge report. SetUpDefibrillator
 * and SetUpDischarge wrap SendDefibrillatorSetUp and SendDischargeSetUp, which send the command
 * chain and leave the last reply for judging; the SetUp forms end the run on a refusal.
 * SendDischargeSetUp records in mExternalLoadNotUsed when the smaller model forced the internal
 * load. LoadOfTheRun turns that record into a guard held while PrintReport and Save run, and Load
 * clears it. WaitForDischarge polls until a report arrives, Stop comes or a window ends, and
 * TakeDischargeReport parses the reply or ends the run.
 */
#include "testtypes/defib/common/CDefibTestFrame.h"

#include "driver/IVandrelK40VTi.h"
#include "model/TestLibraryState.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/WaitScale.h"
#include "testtypes/defib/common/DefibSettings.h"
#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/CResultFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {
namespace {

// The smaller model names itself so in its identity reply; it has no external load box.
constexpr const char* kSmallerModel = "VANDREL K30D,";
// Cancels the analyzer's wait for a discharge.
constexpr char kEscape = '\x1b';

}  // namespace

// The step number goes in as text in the first argument. The value is appended only when given, so
// a text without %%2 gets just its number.
std::string CDefibTestFrame::InstructionStep(const char* textId, int32_t number, const com::Variant& value) {
    com::VariantArray arguments{com::Variant(std::to_string(number))};
    if (!value.IsEmpty()) arguments.push_back(value);
    return TranslateText(textId, arguments);
}

std::vector<std::string> CDefibTestFrame::DischargeInstructions(float presetEnergy, bool useExternalLoad,
                                                                int32_t externalLoad, const char* lastStep,
                                                                const char* energyStep) {
    std::vector<std::string> steps(4);
    com::Variant energy(presetEnergy);
    // With an external load the energy is step 1 and the load step 2; otherwise the internal-load
    // note takes step 1 and the energy moves to step 2.
    if (useExternalLoad) {
        steps[0] = InstructionStep(energyStep, 1, energy);
        steps[1] = InstructionStep("20231::%%1. Set external load to %%2 Ohms.", 2, com::Variant(externalLoad));
    } else {
        steps[0] = InstructionStep(
            "20238::%%1. This test has been configured to use the 50 ohm internal load of the VANDRELK40. "
            "Disconnect the K41 External Load Box (if in use) from the VANDRELK40 for this test.",
            1);
        steps[1] = InstructionStep(energyStep, 2, energy);
    }
    steps[2] = InstructionStep("20232::%%1. Click 'Start' to begin the test.", 3);
    steps[3] = InstructionStep(lastStep, 4);
    return steps;
}

std::unique_ptr<ExternalLoadSettings::InternalLoadOfRun> CDefibTestFrame::LoadOfTheRun() {
    auto load = ConfigAs<ExternalLoadSettings>();
    auto result = CurrentResult();
    // Only a result of that run (one that was completed: passed or failed) was measured on the
    // internal load, and only while the operator's load is still the one the run replaced.
    if (!mExternalLoadNotUsed || !load || !result || !load->UseExternalLoad() ||
        load->ExternalLoad() != *mExternalLoadNotUsed ||
        (result->Status() != CResultFrame::kPassed && result->Status() != CResultFrame::kFailed))
        return nullptr;
    return std::make_unique<ExternalLoadSettings::InternalLoadOfRun>(load.get());
}

void CDefibTestFrame::PrintReport(const std::shared_ptr<tessig::IReport>& iarReport,
                                  const std::shared_ptr<tessig::ITestSetup>& itsSetup) {
    // Held until the function returns, so the base prints while the guard for an internal-load run
    // exists; it is null otherwise.
    auto ofTheRun = LoadOfTheRun();
    CMeasuringTestFrame::PrintReport(iarReport, itsSetup);
}

std::shared_ptr<tessig::IXmlElement> CDefibTestFrame::Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner,
                                                           int32_t lSaveMode) {
    // The same guard, held across the base save.
    auto ofTheRun = LoadOfTheRun();
    return CMeasuringTestFrame::Save(ixdOwner, lSaveMode);
}

void CDefibTestFrame::Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn,
                           const std::shared_ptr<tessig::IProtocol>& iprLog) {
    // Cleared before loading, so a loaded element never carries the internal-load substitution of
    // an earlier run in this frame.
    mExternalLoadNotUsed.reset();
    CMeasuringTestFrame::Load(ixeIn, iprLog);
}

bool CDefibTestFrame::SetUpDefibrillator(const DefibSettings& settings, bool autoAdvance) {
    std::string reply;
    if (!SendDefibrillatorSetUp(settings, autoAdvance, reply)) return false;
    if (!IsAccepted(reply)) {
        EndRunWithoutResult(reply);
        return false;
    }
    return true;
}

bool CDefibTestFrame::SendDefibrillatorSetUp(const DefibSettings& settings, bool autoAdvance, std::string& reply) {
    std::string value;
    // A non-empty label names the wave setting that maps to no wave; value receives its stored
    // text.
    std::string label = settings.RefusedWaveSetting(value);
    if (!label.empty()) {
        // A wave stored under another language would make an empty command: the run does not
        // start, and the operator learns which setting to choose again.
        EndRunWithMessage(
            TranslateText(texts::kDefibUnknownWave, {com::Variant(TranslateText(label)), com::Variant(value)}));
        return false;
    }
    if (!SendDischargeSetUp(settings.UseExternalLoad(), settings.ExternalLoad(), reply,
                            [&] { TestLibrary().AutoAdvanceFlag = autoAdvance; }))
        return false;
    // The ECG commands go only when the set-up so far was accepted and the wave is not Off. Each
    // goes only while the previous reply was accepted, so reply ends as the first refusal or the
    // post-shock answer; true is returned even then.
    if (IsAccepted(reply) && !DefibSettings::IsWave(settings.ECGType(), DefibSettings::kOff))
        for (auto command : {&DefibSettings::EcgAmplitudeCommand, &DefibSettings::EcgWaveCommand,
                             &DefibSettings::PostShockCommand})
            if (IsAccepted(reply)) reply = SendCommand((settings.*command)());
    return true;
}

bool CDefibTestFrame::SendDischargeSetUp(bool useExternalLoad, int32_t externalLoad, std::string& reply,
                                         const std::function<void()>& beforeRemote) {
    // Cleared first, so a run on the configured load leaves no substitution from an earlier run.
    mExternalLoadNotUsed.reset();
    reply = SendCommand("IDENT");
    bool externalLoadUsed = useExternalLoad;
    // Found by substring in the identity reply. The configured ohms are kept in
    // mExternalLoadNotUsed while this run sends the internal load's value.
    if (reply.find(kSmallerModel) != std::string::npos && externalLoadUsed) {
        ShowRunMessage("20633::The external load selection is not supported in this model, instead internal load of "
                       "50 Ohms is used.",
                       ui::vbInformation);
        externalLoadUsed = false;
        mExternalLoadNotUsed = externalLoad;
    }
    // Checked after IDENT and any message, so a Stop by then sends nothing further.
    if (IsStopped()) return false;
    if (beforeRemote) beforeRemote();

    // REMOTE goes whatever IDENT answered; from here on, each command goes only after the previous
    // one was accepted.
    reply = SendCommand("REMOTE");
    if (IsAccepted(reply))
        reply = SendCommand(FrameCommand("DEFLOAD", DefibSettings::LoadValue(externalLoadUsed, externalLoad)));
    if (IsAccepted(reply)) reply = SendCommand(FrameCommand("MODE", "DEFIB"));
    return true;
}

bool CDefibTestFrame::SetUpDischarge(bool useExternalLoad, int32_t externalLoad,
                                     const std::function<void()>& beforeRemote) {
    std::string reply;
    if (!SendDischargeSetUp(useExternalLoad, externalLoad, reply, beforeRemote)) return false;
    if (!IsAccepted(reply)) {
        EndRunWithoutResult(reply);
        return false;
    }
    return true;
}

std::string CDefibTestFrame::WaitForDischarge(const std::function<bool()>& timedOut,
                                              const std::function<void()>& beforePoll) {
    auto over = [&] { return IsStopped() || (timedOut && timedOut()); };
    std::string reply;
    bool polled = false;
    // over() is checked before each poll, so no DREADY goes once Stop or the window's end has
    // come, even between two polls.
    while (!over()) {
        if (beforePoll) beforePoll();
        reply = SendCommand("DREADY");
        polled = true;
        // DoEvents lets Stop and timers act between polls; an empty reply means no discharge yet.
        ui::DoEvents();
        if (!reply.empty()) break;
    }
    // The analyzer may still wait for the discharge that no one is going to wait for.
    if (polled && over()) SendCommand(std::string(1, kEscape));
    return reply;
}

bool CDefibTestFrame::TakeDischargeReport(const std::string& reply, DischargeReport& report) {
    // An error reply is parsed as empty text, so its content never becomes a report.
    report = ParseDischargeReport(IsErrorReply(reply) ? std::string() : reply);
    if (IsErrorReply(reply) || IsStopped() || report.Kind == PulseKind::Empty || report.Kind == PulseKind::Unknown) {
        EndRunWithoutResult(reply);
        return false;
    }
    return true;
}

bool CDefibTestFrame::RunStandbyCountdown(int32_t seconds, const std::function<void(int32_t)>& onSecond) {
    auto text = [](int32_t secondsLeft) {
        // The plural ending is dropped at exactly one second.
        std::string ending = secondsLeft == 1 ? std::string() : TranslateText("20201::s");
        return TranslateText("20171::Standby to initiate charge in %%1 second%%2",
                             {com::Variant(secondsLeft), com::Variant(ending)});
    };
    ShowInstruction("TI:WAIT", text(seconds), false);
    // A second of the countdown is a shorter tick where tests and simulators shorten the waits.
    const int32_t second = ui::ScaledWait(1000);
    return RunCountdown(
        seconds * second,
        [&](int32_t remainingMs) {
            // Seconds left round up: with a 1000 ms second, 4200 ms left shows 5 and 1 ms shows 1.
            // At 0 the text stays as it was, but onSecond still gets 0.
            int32_t secondsLeft = (remainingMs + second - 1) / second;
            if (secondsLeft > 0) ShowInstruction("TI:WAIT", text(secondsLeft), false);
            if (onSecond) onSecond(secondsLeft);
        },
        second);
}

}  // namespace vandrel
