// A scan of the 256 serial ports when none of them exists: each must fail at once from its
// status, so a machine without the analyzer learns it without delay. Goal: under 50 ms.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/IVandrelK40VTi.h"
#include "platform/com/ClassTable.h"

int main() {
    char dir[] = "/tmp/tessig-bench-XXXXXX";
    ::setenv("TESSIG_REGISTRY", (std::string(::mkdtemp(dir)) + "/registry.xml").c_str(), 1);
    ::setenv("TESSIG_LOG_DIR", dir, 1);
    ::unsetenv("TESSIG_CONNECTOR");
    ::setenv("TESSIG_SERIAL_PORTS", ";", 1);  // a map that names no device
    auto driver = com::CreateObjectAs<vandrel::IVandrelK40VTi>(vandrel::kVandrelK40VTiProgId);
    const int rounds = 20;
    double best = 1e9, total = 0;
    for (int i = 0; i < rounds; ++i) {
        auto start = std::chrono::steady_clock::now();
        try {
            driver->OpenChannel();
        } catch (const com::Error&) {
            // no analyzer anywhere: the expected outcome
        }
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, ms);
        total += ms;
    }
    std::printf("scan of 256 missing ports (whole OpenChannel): best %.2f ms, mean %.2f ms over %d runs\n", best,
                total / rounds, rounds);
    std::printf("goal: under 50 ms -> %s\n", total / rounds < 50 ? "met" : "MISSED");
    return driver->State() == vandrel::evtiNotConnected ? 0 : 1;
}
