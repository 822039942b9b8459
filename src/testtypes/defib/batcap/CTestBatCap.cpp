#include "testtypes/defib/batcap/CTestBatCap.h"

#include "driver/IVandrelK40VTi.h"
#include "host/ITestElementBase.h"
#include "host/ITestSetup.h"
#include "model/MMiscUtils.h"
#include "platform/ui/Beep.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"
#include "testtypes/defib/batcap/CConfigBatCap.h"
#include "testtypes/defib/batcap/CResultBatCap.h"
#include "testtypes/defib/common/DefibSettings.h"
#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {
namespace {

constexpr int32_t kPollPause = 100;  // ms before the polls of a discharge begin
constexpr int32_t kToneFrequency = 2000;
constexpr int32_t kToneDuration = 100;

constexpr TestTypeRecord kBatteryCapacityTest{.TestID = 1500, .Family = TestFamily::Defib,
                                              .Name = "BatCap", .Icon = "BCT",
                                              .Measurements = &CResultBatCap::Table};
const bool registered = RegisterTestType<CTestBatCap, CConfigBatCap, CResultBatCap>(kBatteryCapacityTest);

}  // namespace

// No auto-advance: a battery run never moves on by itself, and Stop leaves the hand-off alone.
CTestBatCap::CTestBatCap()
    : CDefibTestFrame({.Type = &kBatteryCapacityTest,
                       .WaitIcon = "TI:WAIT",
                       .WaitText = "20175::Please wait\xE2\x80\xA6 "}) {}

std::vector<std::string> CTestBatCap::GetInstructions() {
    std::vector<std::string> steps(8);
    auto config = ConfigAs<CConfigBatCap>();
    if (!config) return steps;
    com::Variant energy(config->PresetEnergy());
    com::Variant total(config->TotalDisc());
    if (config->UseExternalLoad()) {
        steps[0] = InstructionStep("20320::%%1. Set defibrillator to %%2J.", 1, energy);
        steps[1] =
            InstructionStep("20231::%%1. Set external load to %%2 Ohms.", 2, com::Variant(config->ExternalLoad()));
    } else {
        steps[0] = InstructionStep(
            "20238::%%1. This test has been configured to use the 50 ohm internal load of the VANDRELK40. "
            "Disconnect the K41 External Load Box (if in use) from the VANDRELK40 for this test.",
            1);
        steps[1] = InstructionStep("20320::%%1. Set defibrillator to %%2J.", 2, energy);
    }
    steps[2] = InstructionStep("20321::%%1. Click 'Start' to begin the test.", 3);
    steps[3] = InstructionStep(
        "20322::%%1. Wait for the countdown to conclude, then charge and discharge the defibrillator.", 4);
    steps[4] = InstructionStep("20323::%%1. Wait for 60s idle time.", 5);
    steps[5] = InstructionStep("20324::%%1. Repeat 4th and 5th step upto %%2 discharges.", 6, total);
    steps[6] = InstructionStep("20325::%%1. Test completes after %%2 discharges.", 7, total);
    steps[7] = InstructionStep("20326::%%1. Click 'Stop' to cancel the test.", 8);
    return steps;
}

std::vector<std::string> CTestBatCap::ProgressLines(int32_t count, std::optional<double> chargeTime) const {
    // The window's seconds run from 60 down: 10 seconds in, 50 are left and 10 have passed.
    int32_t elapsed = kWindowSeconds - WindowSecondsLeft();
    // A charge time the report did not carry is shown as none, not as 0 s.
    com::Variant shown = chargeTime ? com::Variant(*chargeTime) : com::Variant(std::string());
    return {TranslateText("20327::Last charge time              : %%1s", {shown}),
            TranslateText("20328::Charge/Discharge count : %%1", {com::Variant(count)}),
            TranslateText("20329::Elapsed total time             : %%1s", {com::Variant(elapsed)})};
}

void CTestBatCap::ShowLines(const std::vector<std::string>& lines) { ShowStepDetails(lines); }

int32_t CTestBatCap::WindowSecondsLeft() const { return mWindow.Running() ? (mWindow.RemainingMs() + 999) / 1000 : 0; }

void CTestBatCap::RunTest() {
    auto config = ConfigAs<CConfigBatCap>();
    mWindows = {config->TotalDisc(), config->DiscPerMin()};
    // A run without a discharge to ask for would measure nothing (and a window of none would
    // never be complete): it is refused before the analyzer is set up.
    if (!mWindows.Valid()) {
        EndRunWithMessage(TranslateText(texts::kDefibNoDischargeWindow,
                                        {com::Variant(TranslateText("20570::Total Discharges")),
                                         com::Variant(TranslateText("20571::Discharges/Minute"))}));
        return;
    }
    // The analyzer refused its set-up: no discharge was asked for, so there is nothing to store
    // or judge.
    if (!SetUpDischarge(config->UseExternalLoad(), config->ExternalLoad(), [this] { HighlightSteps({4, 7, 8}); }))
        return;

    RunStandbyCountdown(kCountdownSeconds);
    std::vector<std::string> results(static_cast<size_t>(mWindows.Total) + 1, "0");
    int32_t stored = 0;
    mWindowCount = 0;
    try {
        if (!IsStopped()) RunWindows(results, stored);
    } catch (...) {
        mWindow.Unload();  // no timer outlives the run that failed
        throw;
    }
    mWindow.Unload();

    HideInstruction();
    ShowLines(GetInstructions());
    HighlightSteps({8});
    if (IsStopped()) return;  // stopped, refused or timed out: nothing is stored

    if (mWindowCount != mWindows.PerWindow && stored < mWindows.Full()) {
        int32_t missing = mWindows.PerWindow - mWindowCount;
        ui::MsgBox(TranslateText("20195::Test Failed!  Did not detect %%1 discharge%%2 within a 60 seconds period.",
                                 {com::Variant(missing), com::Variant(TranslateText("20201::s"))}),
                   ui::vbCritical, TranslateText(kResponseTitle));
    }
    CompleteMeasuredRun([&] { ResultAs<CResultBatCap>()->StoreResult(results, mWindows.Total); });
}

void CTestBatCap::StartWindow() {
    mWindow.Start(kWindowSeconds * 1000, [this](int32_t remainingMs) {
        if (remainingMs <= 0) {
            // The window is over: a poll still waiting for a discharge is called off.
            Driver()->Abort();  // the run's driver: made, and its Abort never fails
            return;
        }
        int32_t secondsLeft = (remainingMs + 999) / 1000;
        int32_t wanted = mWindows.PerWindow - mWindowCount;
        auto ending = [](bool one) { return one ? std::string() : TranslateText("20201::s"); };
        ShowInstruction("TI:WAIT",
                        TranslateText("20176::Charge and discharge %%1 time%%4 within %%2 Second%%3",
                                      {com::Variant(wanted), com::Variant(secondsLeft),
                                       com::Variant(ending(secondsLeft == 1)), com::Variant(ending(wanted == 1))}),
                        false);
    });
}

void CTestBatCap::RunWindows(std::vector<std::string>& results, int32_t& stored) {
    const int32_t perWindow = mWindows.PerWindow;
    for (;;) {
        StartWindow();
        if (stored == mWindows.Full()) mWindowCount = mWindows.StartCount(stored);
        while (!IsStopped() && !mWindow.Done()) {
            std::string reply = WaitDefibReady();
            if (IsErrorReply(reply)) {
                // An error reply is no discharge: the run cannot be completed.
                EndRunWithoutResult(reply);
                return;
            }
            if (reply.empty() || IsStopped() || stored == mWindows.Total) continue;
            // Nor is a reply that is no discharge report ("READY", a pulse type the analyzer
            // does not send): it is never stored as one.
            DischargeReport report;
            if (!TakeDischargeReport(reply, report)) return;
            ++mWindowCount;
            ShowLines(ProgressLines(stored + 1, ReportChargeTime(reply)));
            results[static_cast<size_t>(stored)] = reply;
            if (ChargeTimedOut(reply)) {
                ShowRunMessage("20194::The Charge Time Test has timed out.  No data is available.", ui::vbCritical);
                StopRun();
            }
            ++stored;
            ui::Beep(kToneFrequency, kToneDuration);
            HighlightSteps({1, 2, 3});
            if (mWindowCount == perWindow) break;
        }
        if (IsStopped() || stored == mWindows.Total || mWindowCount != perWindow) return;
        mWindow.Stop();
        // The idle minute; the last discharge's progress lines stay for its first three seconds.
        bool stepsBack = false;
        RunStandbyCountdown(kIdleSeconds, [&](int32_t secondsLeft) {
            if (stepsBack || secondsLeft > kIdleSeconds - 3) return;
            stepsBack = true;
            ShowLines(GetInstructions());
            HighlightSteps({5, 7, 8});
        });
        mWindowCount = 0;
        if (IsStopped()) return;
    }
}

std::string CTestBatCap::WaitDefibReady() {
    Driver()->Wait(kPollPause);
    ShowLines(GetInstructions());
    HighlightSteps({6, 7, 8});
    // The window may have run out during the pause above: then no poll is sent.
    return WaitForDischarge([this] { return WindowSecondsLeft() <= 0; },
                            [this] {
                                int32_t seconds = WindowSecondsLeft();
                                Driver()->setTimer(seconds);
                            });
}

}  // namespace vandrel
