// A wait of 3 s on a timer window: a countdown that ticks every second, waited for the way the
// system waits (while (!done) PumpOnce()). The wait must sleep in poll() between the ticks.
// Goal: under 2% of one core for the whole process (user + system over wall time; the script
// also reads it with /usr/bin/time).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "guide/FTimer.h"
#include "platform/ui/MessageLoop.h"

namespace {
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}
}  // namespace

int main() {
    auto timer = std::make_shared<vandrel::FTimer>();
    timer->Load();
    int ticks = 0;
    timer->Timer.Connect([&] { ++ticks; });

    double cpuBefore = CpuSeconds();
    auto start = std::chrono::steady_clock::now();
    timer->StartTimer(1000);
    while (ticks < 3) ui::PumpOnce();
    auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = CpuSeconds() - cpuBefore;
    timer->Unload();

    double percent = 100.0 * cpu / wall;
    std::printf("timer wait: %d ticks in %.3f s wall, %.4f s CPU during the wait = %.3f%% of one core (goal < 2%%): %s\n",
                ticks, wall, cpu, percent, percent < 2.0 ? "ok" : "FAIL");
    return percent < 2.0 ? 0 : 1;
}
