// A wait on a watched descriptor that becomes readable after 3 s: a child process sleeps, stamps
// the monotonic clock and writes the stamp into a pipe; this process waits for it the way the
// system waits for a serial reply (WatchFd, then while (!done) PumpOnce()).
// Goals: under 2% of one core while waiting, and awake within 2 ms of the data.
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "platform/ui/MessageLoop.h"

namespace {
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}
int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A child process that writes its clock stamp into a new pipe after `seconds`; returns the
// reading end.
int LateWriter(time_t seconds, pid_t& child) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    child = fork();
    if (child == 0) {
        close(fds[0]);
        timespec delay{seconds, 0};
        while (nanosleep(&delay, &delay) != 0) {
        }
        int64_t stamp = MonotonicNanoseconds();
        (void)!write(fds[1], &stamp, sizeof stamp);
        _exit(0);
    }
    close(fds[1]);
    return fds[0];
}

// The same wait with a bare poll(): how fast this machine wakes a sleeping process right now,
// so that the loop's figure can be read against it on a busy machine.
double BarePollLatencyMs() {
    pid_t child;
    int fd = LateWriter(1, child);
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, -1);
    int64_t woke = MonotonicNanoseconds(), stamp = woke;
    if (read(fd, &stamp, sizeof stamp) != sizeof stamp) stamp = woke;
    close(fd);
    waitpid(child, nullptr, 0);
    return (woke - stamp) / 1e6;
}
}  // namespace

int main() {
    pid_t child;
    int fds[2];
    fds[0] = LateWriter(3, child);
    if (fds[0] < 0) return 2;

    auto& loop = ui::MessageLoop::Current();
    bool done = false;
    int64_t stamp = 0, woke = 0;
    double cpuBefore = CpuSeconds();
    auto start = std::chrono::steady_clock::now();
    auto id = loop.WatchFd(fds[0], [&](unsigned) {
        woke = MonotonicNanoseconds();
        if (read(fds[0], &stamp, sizeof stamp) != sizeof stamp) stamp = woke;
        done = true;
    });
    while (!done) loop.PumpOnce();
    auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = CpuSeconds() - cpuBefore;
    loop.Unwatch(id);
    waitpid(child, nullptr, 0);

    close(fds[0]);
    double latencyMs = (woke - stamp) / 1e6;
    double percent = 100.0 * cpu / wall;
    bool ok = percent < 2.0 && latencyMs < 2.0;
    std::printf("fd wait: data after %.3f s, woke %.3f ms after it was written (goal < 2 ms), "
                "%.4f s CPU = %.3f%% of one core (goal < 2%%): %s\n",
                wall, latencyMs, cpu, percent, ok ? "ok" : "FAIL");
    std::printf("fd wait: for reference, a bare poll() on this machine now wakes %.3f ms after the data\n",
                BarePollLatencyMs());
    return ok ? 0 : 1;
}
