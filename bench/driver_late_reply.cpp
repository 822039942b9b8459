// CPU time over wall time while the driver's SendCommand waits 5 s for a late reply from the
// analyzer simulator on a pseudo-terminal: a "DREADY" poll whose discharge report comes 5 s
// later (an ordinary command would end at its 3 s reply time). The wait must sleep in poll(),
// not spin.
// Goal: under 2% of one core for the whole process.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analyzer-sim/Simulator.h"
#include "driver/IVandrelK40VTi.h"
#include "platform/com/ClassTable.h"

namespace {
double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}
}  // namespace

int main() {
    char dir[] = "/tmp/tessig-bench-XXXXXX";
    ::setenv("TESSIG_REGISTRY", (std::string(::mkdtemp(dir)) + "/registry.xml").c_str(), 1);
    ::setenv("TESSIG_LOG_DIR", dir, 1);
    ::unsetenv("TESSIG_CONNECTOR");
    analyzer_sim::Simulator sim;
    std::string device = sim.StartPty();
    ::setenv("TESSIG_SERIAL_PORTS", ("1=" + device).c_str(), 1);

    auto driver = com::CreateObjectAs<vandrel::IVandrelK40VTi>(vandrel::kVandrelK40VTiProgId);
    driver->OpenChannel();
    if (driver->State() != vandrel::evtiIdle) {
        std::fprintf(stderr, "analyzer not found\n");
        return 1;
    }
    sim.SetAutoDischarge(1, 5000);

    double cpuBefore = CpuSeconds(RUSAGE_SELF);
    double threadBefore = CpuSeconds(RUSAGE_THREAD);
    auto start = std::chrono::steady_clock::now();
    std::string reply = driver->SendCommand("DREADY", false).ToString();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = CpuSeconds(RUSAGE_SELF) - cpuBefore;
    double threadCpu = CpuSeconds(RUSAGE_THREAD) - threadBefore;
    driver->CloseChannel();

    std::printf("late reply: wall %.3f s, process CPU %.4f s (%.3f%%), waiting thread CPU %.4f s (%.3f%%), reply \"%s\"\n",
                wall, cpu, 100 * cpu / wall, threadCpu, 100 * threadCpu / wall, reply.substr(0, reply.find('\r')).c_str());
    std::printf("goal: process CPU under 2%% of wall -> %s\n", 100 * cpu / wall < 2 ? "met" : "MISSED");
    return !reply.empty() && wall > 4.9 ? 0 : 1;
}
