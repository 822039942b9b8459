// Whole energy runs against the analyzer simulator on a pseudo-terminal, through the real
// driver and serial layer: the time from the operator's Start to the end of the run (result
// judged, identity read, channel closed).
//
// A run's own waits are the analyzer's discharge (the simulator discharges kDischargeDelay
// after the poll) and the pauses the protocol prescribes: 100 + 50 ms before the identity is
// read, 50 ms before each of the two identity questions and 50 ms before the return to local
// operation. Goal: a run takes no more than these waits plus 100 ms (median of the runs).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analyzer-sim/Simulator.h"
#include "guide/FVandrelK40TestGuide.h"
#include "host/CTestSetup.h"
#include "host/IRegistry.h"
#include "host/IResultData.h"
#include "host/ITestElement.h"
#include "host/Services.h"
#include "host/XTgToolbar.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"
#include "testtypes/frame/CTestElementFrame.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDischargeDelay = 100;
constexpr int kProtocolWaits = kDischargeDelay + 100 + 50 + 50 + 50 + 50;
constexpr int kAllowance = 100;
constexpr int kRuns = 10;

std::shared_ptr<vandrel::FVandrelK40TestGuide> GuideOf(const std::shared_ptr<tessig::ITestElement>& element) {
    return vandrel::PerformingGuide(element);
}

// Posts `action` once `condition` holds, checking every millisecond (also inside nested waits).
void When(std::function<bool()> condition, std::function<void()> action) {
    auto check = std::make_shared<std::function<void()>>();
    *check = [condition, action, check] {
        if (condition()) {
            action();
            *check = nullptr;
            return;
        }
        ui::MessageLoop::Current().PostDelayed(ui::Milliseconds(1), [check] {
            if (*check) (*check)();
        });
    };
    ui::MessageLoop::Current().Post([check] {
        if (*check) (*check)();
    });
}

// One run: Perform, Start as soon as the guide shows, and "Next" once the run has ended.
// Returns the milliseconds from Start to the end of the run, or a negative number on failure.
double OneRun(const std::shared_ptr<tessig::CTestSetup>& setup) {
    auto element = com::CreateObjectAs<tessig::ITestElement>("TessigVandrelK40Test.CTestEnergy");
    element->Initialize("VandrelK40", 100, 100);
    Clock::time_point started, ended;
    bool done = false;
    auto shown = [element] {
        auto guide = GuideOf(element);
        return guide && guide->Visible();
    };
    auto runEnded = [element] {
        auto guide = GuideOf(element);
        return guide && guide->Visible() && guide->xtbToolbar()->Mode() != tessig::XTgToolbar::tmRunning;
    };
    When(shown, [&, element, runEnded] {
        started = Clock::now();
        GuideOf(element)->xtbToolbar()->ClickItem(tessig::XTgToolbar::tbStart);  // the run happens inside
        ended = Clock::now();
        done = runEnded();
        When(runEnded, [element] { GuideOf(element)->xtbToolbar()->ClickItem(tessig::XTgToolbar::tbNext); });
    });
    element->Perform(setup);
    auto result = element->Result();
    if (!done || !result || result->Status() == 0) return -1;
    return std::chrono::duration<double, std::milli>(ended - started).count();
}

}  // namespace

int main() {
    char dir[] = "/tmp/tessig-bench-XXXXXX";
    std::string folder = ::mkdtemp(dir);
    ::setenv("TESSIG_REGISTRY", (folder + "/registry.xml").c_str(), 1);
    ::setenv("TESSIG_LOG_DIR", folder.c_str(), 1);
    ::unsetenv("TESSIG_CONNECTOR");

    analyzer_sim::Simulator sim;
    std::string device = sim.StartPty();
    sim.SetAutoDischarge(1, kDischargeDelay);
    ::setenv("TESSIG_SERIAL_PORTS", ("1=" + device).c_str(), 1);

    tessig::ResetServices();
    auto registry = tessig::CreateRegistry();
    registry->CreateKey(tessig::HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VANDRELK40");
    registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VANDRELK40");
    registry->SetValue("CommTimeOut", com::Variant(int32_t{600}));
    // Every box is answered with its default; a run that shows one has failed anyway.
    ui::MessageBoxes::Instance().SetResponder([](const ui::MessageBox&) { return ui::vbOK; });

    auto setup = std::make_shared<tessig::CTestSetup>();
    setup->SetMtiList(tessig::CreateMtiList());
    setup->SetSelectedStandards(tessig::CreateStandardCollection());

    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        double ms = OneRun(setup);
        if (ms < 0) {
            std::fprintf(stderr, "run %d did not complete with a result\n", i + 1);
            return 1;
        }
        times.push_back(ms);
    }
    sim.Stop();
    std::sort(times.begin(), times.end());
    double median = times[times.size() / 2];
    std::printf("energy run against the simulator, %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n", kRuns,
                median, times.front(), times.back());
    std::printf("protocol's own waits %d ms; goal: at most %d ms -> %s\n", kProtocolWaits,
                kProtocolWaits + kAllowance, median <= kProtocolWaits + kAllowance ? "met" : "MISSED");
    return 0;
}
