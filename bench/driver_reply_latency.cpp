// Time from the last byte of a reply leaving the analyzer's side of a pseudo-terminal to the
// return of the driver's SendCommand: the wait must wake on the port's descriptor, not on a
// polling interval. Goal: median under 1 ms.
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "driver/IVandrelK40VTi.h"
#include "platform/com/ClassTable.h"

namespace {

using Clock = std::chrono::steady_clock;

// A minimal analyzer: answers "IDENT" with its name and every other command with "*", and
// notes when the last byte of each reply was written.
class Peer {
public:
    Peer() {
        int slave = -1;
        char name[256] = {};
        openpty(&mMaster, &slave, name, nullptr, nullptr);
        ::close(slave);
        mDevice = name;
        mThread = std::thread([this] { Run(); });
    }
    ~Peer() {
        mStop = true;
        ::close(mMaster);
        mThread.join();
    }
    const std::string& Device() const { return mDevice; }
    Clock::time_point LastReplyEnd() const { return Clock::time_point(Clock::duration(mLastReplyEnd.load())); }

private:
    void Run() {
        std::string line;
        char c;
        while (!mStop) {
            ssize_t n = ::read(mMaster, &c, 1);
            if (n <= 0) {
                if (mStop) return;
                usleep(1000);
                continue;
            }
            if (c != '\r' && c != '\n') {
                line += c;
                continue;
            }
            if (line.empty()) continue;
            std::string reply = line.find("IDENT") != std::string::npos ? "VANDREL K40DP,1.02A\r\n" : "*\r\n";
            line.clear();
            // The reply goes out in two writes, so that only the second one completes it.
            (void)!::write(mMaster, reply.data(), reply.size() - 2);
            usleep(200);
            // Noted just before the last write, so the driver can never see the reply before
            // its time is known.
            mLastReplyEnd = Clock::now().time_since_epoch().count();
            (void)!::write(mMaster, reply.data() + reply.size() - 2, 2);
        }
    }
    int mMaster = -1;
    std::string mDevice;
    std::atomic<bool> mStop{false};
    std::atomic<Clock::rep> mLastReplyEnd{0};
    std::thread mThread;
};

}  // namespace

int main() {
    char dir[] = "/tmp/tessig-bench-XXXXXX";
    ::setenv("TESSIG_REGISTRY", (std::string(::mkdtemp(dir)) + "/registry.xml").c_str(), 1);
    ::setenv("TESSIG_LOG_DIR", dir, 1);
    ::unsetenv("TESSIG_CONNECTOR");
    Peer peer;
    ::setenv("TESSIG_SERIAL_PORTS", ("1=" + peer.Device()).c_str(), 1);
    auto driver = com::CreateObjectAs<vandrel::IVandrelK40VTi>(vandrel::kVandrelK40VTiProgId);
    driver->OpenChannel();
    if (driver->State() != vandrel::evtiIdle) {
        std::fprintf(stderr, "analyzer not found\n");
        return 1;
    }
    std::vector<double> micros;
    const int rounds = 500;
    for (int i = 0; i < rounds; ++i) {
        std::string reply = driver->SendCommand("REMOTE", false).ToString();
        auto returned = Clock::now();
        if (reply != "*\r\n") {
            std::fprintf(stderr, "unexpected reply\n");
            return 1;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(returned - peer.LastReplyEnd()).count());
    }
    driver->SetmfTimeout(true);
    driver->CloseChannel();
    std::sort(micros.begin(), micros.end());
    double median = micros[micros.size() / 2];
    std::printf("reply latency over %d exchanges: median %.1f us, 90%% %.1f us, max %.1f us\n", rounds, median,
                micros[micros.size() * 9 / 10], micros.back());
    std::printf("goal: median under 1 ms -> %s\n", median < 1000 ? "met" : "MISSED");
    return 0;
}
