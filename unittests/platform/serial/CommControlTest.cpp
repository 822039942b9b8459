// The serial control on a pseudo-terminal: opening by port number, status texts, output,
// waiting count, discard, input, and a device that vanishes while open.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/ErrorNumbers.h"
#include "platform/serial/CommControl.h"
#include "platform/serial/PortMap.h"
#include "platform/serial/WireTrace.h"
#include "platform/ui/MessageLoop.h"

namespace serial {
namespace {

// A pseudo-terminal whose far side the test holds, mapped to a port number.
class PtyPort {
public:
    PtyPort() {
        int slave = -1;
        char name[256] = {};
        if (openpty(&mMaster, &slave, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
        ::close(slave);
        mDevice = name;
    }
    ~PtyPort() { CloseFarSide(); }
    const std::string& Device() const { return mDevice; }
    int FarSide() const { return mMaster; }
    void Send(const std::string& text) { ASSERT_EQ(::write(mMaster, text.data(), text.size()), (ssize_t)text.size()); }
    std::string Receive() {
        std::string got;
        char buffer[256];
        for (int i = 0; i < 100; ++i) {
            ssize_t n = ::read(mMaster, buffer, sizeof buffer);
            if (n > 0) {
                got.append(buffer, n);
                break;
            }
            usleep(1000);
        }
        return got;
    }
    void CloseFarSide() {
        if (mMaster >= 0) ::close(mMaster);
        mMaster = -1;
    }

private:
    int mMaster = -1;
    std::string mDevice;
};

class CommControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::MessageLoop::Current().Reset();
        setenv("TESSIG_SERIAL_PORTS", ("3=" + pty.Device() + ";9=/dev/does-not-exist").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("TESSIG_SERIAL_PORTS");
        ui::MessageLoop::Current().Reset();
    }
    // Pumps the loop until input is waiting (or a second has passed).
    int32_t WaitForInput(CommControl& comm) {
        for (int i = 0; i < 100 && comm.InBufferCount() == 0; ++i)
            ui::MessageLoop::Current().PumpOnceFor(ui::Milliseconds(10));
        return comm.InBufferCount();
    }
    PtyPort pty;
};

TEST(PortMapTest, ParsesEntriesAndSkipsBadOnes) {
    auto map = ParsePortMap(" 1=/dev/ttyUSB0; 7 = /dev/pts/4 ;x=/dev/a;0=/dev/b;5=;;3;257=/dev/c;256=/dev/d");
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map[1], "/dev/ttyUSB0");
    EXPECT_EQ(map[7], "/dev/pts/4");
    EXPECT_EQ(map[256], "/dev/d");
}

// The entries the map skips are named with why, so that a caller can tell the user instead of
// finding no device behind a port the user believes mapped.
TEST(PortMapTest, FaultsNameEachEntryThatMapsNoPort) {
    struct Case {
        const char* Name;
        const char* Text;
        std::vector<std::pair<std::string, std::string>> Faults;  // entry, a part of why
    };
    const Case cases[] = {
        {"WellFormed", " 1=/dev/ttyUSB0; 7 = /dev/pts/4 ;256=/dev/x;", {}},
        {"BlankEntriesAreNone", ";; ;", {}},
        {"ColonForEquals", "1:/dev/ttyS9", {{"1:/dev/ttyS9", "no \"=\""}}},
        {"PortZero", "0=/dev/x", {{"0=/dev/x", "\"0\" is no port number from 1 to 256"}}},
        {"PortBeyondTheLast", "300=/dev/x", {{"300=/dev/x", "\"300\" is no port number from 1 to 256"}}},
        {"PortNoNumber", "x=/dev/y", {{"x=/dev/y", "\"x\" is no port number"}}},
        {"NegativePort", "-1=/dev/y", {{"-1=/dev/y", "\"-1\" is no port number"}}},
        {"NoDevice", "1=", {{"1=", "port 1 is given no device"}}},
        {"PortTwice", "1=/dev/a;2=/dev/b;1=/dev/c", {{"1=/dev/c", "port 1 is mapped already (to /dev/a)"}}},
        {"EachInItsOrder", "3=/dev/a;1:/dev/b;9=", {{"1:/dev/b", "no \"=\""}, {"9=", "no device"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto faults = PortMapFaults(c.Text);
        ASSERT_EQ(faults.size(), c.Faults.size());
        for (size_t i = 0; i < faults.size(); ++i) {
            EXPECT_EQ(faults[i].Entry, c.Faults[i].first);
            EXPECT_NE(faults[i].Why.find(c.Faults[i].second), std::string::npos) << faults[i].Why;
        }
    }
}

TEST_F(CommControlTest, MappedPortOpensConnected) {
    CommControl comm;
    comm.SetCommPort(3);
    comm.SetSettings("115200,N,8,1");
    comm.SetPortOpen(true);
    EXPECT_EQ(comm.Status(), kConnected);
    EXPECT_TRUE(comm.PortOpen());
    comm.SetPortOpen(false);
    EXPECT_FALSE(comm.PortOpen());
}

TEST_F(CommControlTest, StatusTellsMissingAndUnmappedPorts) {
    for (int32_t port : {9, 4, 256}) {
        CommControl comm;
        comm.SetCommPort(port);
        comm.SetPortOpen(true);
        EXPECT_EQ(comm.Status(), kPortNotFound) << port;
        EXPECT_FALSE(comm.PortOpen());
    }
}

TEST_F(CommControlTest, SecondUserOfAPortFindsItUnavailable) {
    CommControl first, second;
    first.SetCommPort(3);
    first.SetPortOpen(true);
    second.SetCommPort(3);
    second.SetPortOpen(true);
    EXPECT_EQ(first.Status(), kConnected);
    EXPECT_EQ(second.Status(), kPortUnavailable);
}

TEST_F(CommControlTest, BadSettingsAreRefused) {
    CommControl comm;
    for (const char* bad : {"", "115200", "115200,N,8", "12345,N,8,1", "115200,X,8,1", "115200,N,9,1", "115200,N,8,3"})
        EXPECT_THROW(comm.SetSettings(bad), com::Error) << bad;
    EXPECT_NO_THROW(comm.SetSettings("9600,E,7,2"));
}

TEST_F(CommControlTest, OutputReachesTheFarSideAndInputComesBack) {
    CommControl comm;
    comm.SetCommPort(3);
    comm.SetPortOpen(true);
    comm.Output("IDENT\r");
    EXPECT_EQ(pty.Receive(), "IDENT\r");  // raw mode: no CR/LF translation
    pty.Send("VANDREL K40DP\r\n");
    EXPECT_EQ(WaitForInput(comm), 15);
    EXPECT_EQ(comm.Input(), "VANDREL K40DP\r\n");
    EXPECT_EQ(comm.InBufferCount(), 0);
}

TEST_F(CommControlTest, SettingTheCountToZeroDiscardsInput) {
    CommControl comm;
    comm.SetCommPort(3);
    comm.SetPortOpen(true);
    pty.Send("stale reply\r\n");
    ASSERT_GT(WaitForInput(comm), 0);
    comm.SetInBufferCount(0);
    EXPECT_EQ(comm.InBufferCount(), 0);
    EXPECT_EQ(comm.Input(), "");
}

// A line that keeps sending while nobody reads: the control's buffer fills to its size and
// holds the first bytes; the rest is lost, and the loop stays responsive meanwhile.
TEST_F(CommControlTest, InputBufferHoldsItsSizeAndNoMore) {
    CommControl comm;
    comm.SetCommPort(3);
    comm.SetPortOpen(true);
    const size_t total = 3 * CommControl::kInBufferSize;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        std::string chunk(4096, 'x');
        chunk[0] = 'A';  // marks where each chunk starts
        for (size_t sent = 0; sent < total;) {
            ssize_t n = ::write(pty.FarSide(), chunk.data(), chunk.size());
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        done = true;
    });
    while (!done) ui::MessageLoop::Current().PumpOnceFor(ui::Milliseconds(10));
    writer.join();
    ui::MessageLoop::Current().PumpOnceFor(ui::Milliseconds(50));
    EXPECT_EQ(static_cast<size_t>(comm.InBufferCount()), CommControl::kInBufferSize);
    std::string held = comm.Input();
    EXPECT_EQ(held.size(), CommControl::kInBufferSize);
    EXPECT_EQ(held.front(), 'A');
}

TEST_F(CommControlTest, ArrivingBytesWakeABlockedPump) {
    CommControl comm;
    comm.SetCommPort(3);
    comm.SetPortOpen(true);
    pty.Send("*\r\n");
    // PumpOnce blocks in poll() until the watched descriptor is readable; the watch handler
    // moves the bytes into the control's buffer.
    ui::PumpOnce();
    EXPECT_EQ(comm.Input(), "*\r\n");
}

TEST_F(CommControlTest, VanishedDeviceIsAnErrorNotAnEndlessWait) {
    CommControl comm;
    comm.SetCommPort(3);
    comm.SetPortOpen(true);
    pty.Send("partial");
    ASSERT_GT(WaitForInput(comm), 0);
    EXPECT_NO_THROW(comm.CheckLine());
    pty.CloseFarSide();
    // What arrived before the loss can still be read; after that the control fails.
    for (int i = 0; i < 50 && !comm.Lost(); ++i) ui::MessageLoop::Current().PumpOnceFor(ui::Milliseconds(10));
    EXPECT_TRUE(comm.Lost());
    EXPECT_EQ(comm.Input(), "partial");
    try {
        comm.InBufferCount();
        FAIL() << "no error";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), com::errors::eeDeviceUnavailable);
    }
    EXPECT_THROW(comm.Output("X\r"), com::Error);
    EXPECT_THROW(comm.CheckLine(), com::Error);
    comm.SetPortOpen(false);
    EXPECT_FALSE(comm.PortOpen());
}

TEST(WireTraceTest, ControlCharactersAreEscaped) {
    EXPECT_EQ(EscapeControl("IDENT\r\n"), "IDENT\\r\\n");
    EXPECT_EQ(EscapeControl(std::string("\x1b", 1)), "\\x1b");
    EXPECT_EQ(EscapeControl(std::string("a\0b", 3)), "a\\x00b");
}

// A device that stands in the port map but cannot be opened is remembered with the reason,
// for the message of a program that found no analyzer; a port with no device behind it is
// not, and a port leaves the list once it opens.
TEST_F(CommControlTest, AnOpeningThatFailsIsRememberedWithTheDeviceAndWhy) {
    setenv("TESSIG_SERIAL_PORTS", ("3=" + pty.Device() + ";5=/dev/null;9=/dev/does-not-exist").c_str(), 1);
    CommControl holder;  // keeps port 3 in use
    holder.SetCommPort(3);
    holder.SetPortOpen(true);
    ASSERT_EQ(holder.Status(), kConnected);
    for (int32_t port : {3, 4, 5, 9}) {
        CommControl comm;
        comm.SetCommPort(port);
        comm.SetPortOpen(true);
        EXPECT_FALSE(comm.PortOpen()) << port;
    }
    auto failures = OpenFailures();
    EXPECT_EQ(failures.count(4), 0u) << "no device stands behind port 4";
    EXPECT_EQ(failures[3].Device, pty.Device());
    EXPECT_EQ(failures[3].Reason, "it is in use by another program");
    EXPECT_EQ(failures[5].Device, "/dev/null");
    EXPECT_EQ(failures[5].Reason, "it is not a terminal, so no serial line");
    EXPECT_EQ(failures[9].Device, "/dev/does-not-exist");
    EXPECT_EQ(failures[9].Reason, "No such file or directory");

    holder.SetPortOpen(false);
    CommControl comm;
    comm.SetCommPort(3);
    comm.SetPortOpen(true);
    EXPECT_EQ(comm.Status(), kConnected);
    EXPECT_EQ(OpenFailures().count(3), 0u);
}

}  // namespace
}  // namespace serial
