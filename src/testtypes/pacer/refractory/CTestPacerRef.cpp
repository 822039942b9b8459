#include "testtypes/pacer/refractory/CTestPacerRef.h"

#include "driver/IVandrelK40VTi.h"
#include "settings/RegistrySettings.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/pacer/refractory/CConfigPacerRef.h"
#include "testtypes/pacer/refractory/CResultPacerRef.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {
namespace {

constexpr const char* kWaitText = "20182::Please wait for the test to complete.";

constexpr TestTypeRecord kRefractoryTest{.TestID = 1000, .Family = TestFamily::Pacer, .Name = "PacerRef", .Icon = "PRT",
                                         .Measurements = &CResultPacerRef::Table};
const bool registered = RegisterTestType<CTestPacerRef, CConfigPacerRef, CResultPacerRef>(kRefractoryTest);

// The seconds the wait may last, from the plug-in's settings ("PacerRefractoryTimeout"); the
// setting's default when it is missing, no number or outside its range (the settings write the
// default over it when the plug-in loads), so the wait always ends.
int32_t ReadRefractoryTimeout() {
    const auto& setting = kPacerRefractoryTimeoutSetting;
    int32_t seconds = setting.Default;
    // A registry that cannot be read (its file damaged) leaves the default: the wait still ends.
    com::IgnoreErrors([&] {
        auto stored = ReadRegistrySetting(setting);
        if (stored.Held == tessig::CRegistrySetting::Stored::InRange) seconds = stored.Value;
    });
    return seconds;
}

}  // namespace

CTestPacerRef::CTestPacerRef() : CTestPacerMeasure({.Type = &kRefractoryTest}) {}

void CTestPacerRef::RunTest() {
    auto config = ConfigAs<CConfigPacerRef>();
    if (!config || !ResultForRun()) return;
    mfTimedOut = false;
    if (!SetUpPacemaker("PAREFRACT", PacerInputCommands(*config))) return;

    HighlightStep(7);
    ShowInstruction("TI:WAIT", kWaitText, false);
    int32_t seconds = ReadRefractoryTimeout();
    std::string reply = WaitForRefractoryReply(seconds);
    HideInstruction();

    if (mfTimedOut && !IsStopped()) {
        // Nothing measured within the time: not a measurement of 0 ms.
        EndRunWithMessage(TranslateText(texts::kNoRefractoryPeriod, {com::Variant(std::to_string(seconds))}));
        return;
    }
    CompleteWithReply(reply);
}

std::string CTestPacerRef::WaitForRefractoryReply(int32_t seconds) {
    // However the wait ends (a reply, Stop, the time-out or a command that failed), its timer
    // ends with it: one left running would abort the next run's wait as a false time-out.
    struct UnloadOnExit {
        CCountdown& Timer;
        ~UnloadOnExit() { Timer.Unload(); }
    } unload{mWaitTimer};
    // The countdown aborts the pending "PARAUTO" when the time is up; without a limit it never ends.
    if (seconds > 0)
        mWaitTimer.Start(seconds * 1000, [this](int32_t remaining) { OnWaitTick(remaining); }, 1000);
    std::string reply;
    do {
        reply = PollRefractoryReply();
        if (reply.empty() && !mfTimedOut) ShowNoPacer();
    } while (reply.empty() && !IsStopped() && !mfTimedOut);
    return reply;
}

void CTestPacerRef::OnWaitTick(int32_t lRemainingMs) {
    ShowInstruction("TI:WAIT", kWaitText, false);
    if (lRemainingMs > 0) return;
    mfTimedOut = true;
    Driver()->Abort();  // the run's driver: made, and its Abort never fails
}

std::string CTestPacerRef::PollRefractoryReply() {
    std::string reply;
    do {
        reply = SendCommand("PARAUTO");
    } while (reply.empty() && !IsStopped() && !mfTimedOut);
    return reply;
}

}  // namespace vandrel
