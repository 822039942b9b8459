// CPU time of the pulse-parameter test's live phase: the analyzer streams a reading every 100 ms
// and the run stores, judges and shows each one. The run waits on the message loop between
// readings, so the process should stay nearly idle. Goal: under 2% of one core while the
// readings stream for 10 s (whole process, the in-process simulator's thread included).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "analyzer-sim/Simulator.h"
#include "host/CTestSetup.h"
#include "host/IMtiList.h"
#include "host/IRegistry.h"
#include "host/IResultData.h"
#include "host/IStandardCollection.h"
#include "host/ITestElement.h"
#include "host/Services.h"
#include "host/XTgToolbar.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"
#include "testtypes/frame/CTestElementFrame.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    double liveSeconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("bench-pacer-" + std::to_string(getpid()));
    fs::create_directories(dir);
    ::setenv("TESSIG_REGISTRY", (dir / "registry.xml").c_str(), 1);
    ::setenv("TESSIG_LOG_DIR", dir.c_str(), 1);
    ::unsetenv("TESSIG_CONNECTOR");

    analyzer_sim::Simulator sim;
    std::string device = sim.StartPty();
    ::setenv("TESSIG_SERIAL_PORTS", ("1=" + device).c_str(), 1);

    tessig::ResetServices();
    auto registry = tessig::CreateRegistry();
    registry->CreateKey(tessig::HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VandrelK40");
    registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VandrelK40");
    registry->SetValue("CommTimeOut", com::Variant(int32_t{300}));
    ui::MessageBoxes::Instance().SetResponder([](const ui::MessageBox& box) {
        std::fprintf(stderr, "unexpected box: %s\n", box.Text.c_str());
        return box.DefaultAnswer();
    });

    auto element = com::CreateObjectAs<tessig::ITestElement>("TessigVandrelK40Test.CTestPacerPar");
    element->Initialize("VandrelK40", 900, 900);
    auto setup = std::make_shared<tessig::CTestSetup>();
    setup->SetMtiList(tessig::CreateMtiList());
    setup->SetSelectedStandards(tessig::CreateStandardCollection());

    auto& loop = ui::MessageLoop::Current();
    Clock::time_point liveStart{};
    double cpuStart = 0, threadStart = 0, cpuLive = 0, threadLive = 0, wallLive = 0;
    int phase = 0;  // 0 guide not shown, 1 started, 2 live, 3 stopped, 4 next pressed
    // The operator looks at the guide every 50 ms: a timer of its own, idle like a person.
    loop.StartTimer(ui::Milliseconds(50), [&] {
        auto guide = vandrel::PerformingGuide(element);
        if (!guide) return;
        auto toolbar = guide->xtbToolbar();
        switch (phase) {
            case 0:
                if (!guide->Visible()) return;
                phase = 1;
                // Start runs the whole test inside the click; the operator's timer keeps ticking.
                loop.Post([toolbar] { toolbar->ClickItem(tessig::XTgToolbar::tbStart); });
                return;
            case 1:
                if (!element->Result() || element->Result()->Status() == 0) return;
                phase = 2;  // the first reading is shown: the live phase runs
                liveStart = Clock::now();
                cpuStart = CpuSeconds(RUSAGE_SELF);
                threadStart = CpuSeconds(RUSAGE_THREAD);
                return;
            case 2:
                if (Clock::now() - liveStart < std::chrono::duration<double>(liveSeconds)) return;
                cpuLive = CpuSeconds(RUSAGE_SELF) - cpuStart;
                threadLive = CpuSeconds(RUSAGE_THREAD) - threadStart;
                wallLive = std::chrono::duration<double>(Clock::now() - liveStart).count();
                phase = 3;
                toolbar->ClickItem(tessig::XTgToolbar::tbStop);
                return;
            case 3:
                if (toolbar->Mode() == tessig::XTgToolbar::tmRunning) return;
                phase = 4;
                toolbar->ClickItem(tessig::XTgToolbar::tbNext);
                return;
            default:
                return;
        }
    });
    element->Perform(setup);
    sim.Stop();
    fs::remove_all(dir);

    if (phase < 4 || wallLive <= 0) {
        std::printf("pacer live phase: the run did not reach its live phase (phase %d)\n", phase);
        return 1;
    }
    int readings = sim.CountOf("PAREADY");
    double share = 100.0 * cpuLive / wallLive;
    double threadShare = 100.0 * threadLive / wallLive;
    std::printf("pacer live phase: %.2f s of readings every 100 ms: %.3f s CPU (process) = %.2f%% of one core, "
                "UI thread %.2f%% (goal < 2%%): %s; result %s, test done %s, PAREADY sent %d\n",
                wallLive, cpuLive, share, threadShare, share < 2 ? "ok" : "FAIL",
                element->Result()->Status() == 1 ? "passed" : "not passed", setup->Done().empty() ? "no" : "yes",
                readings);
    return share < 2 ? 0 : 1;
}
