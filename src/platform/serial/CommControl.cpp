#include "platform/serial/CommControl.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include "platform/com/ErrorNumbers.h"
#include "platform/serial/PortMap.h"
#include "platform/serial/WireTrace.h"
#include "platform/ui/WaitScale.h"

namespace serial {

namespace {

struct LineSettings {
    speed_t speed = B115200;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;
};

speed_t SpeedOf(int baud) {
    switch (baud) {
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        case 9600: return B9600;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        case 115200: return B115200;
        case 230400: return B230400;
        default: return 0;
    }
}

bool ParseSettings(const std::string& text, LineSettings& out) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 4) return false;
    auto number = [](const std::string& s, int& value) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        return ec == std::errc{} && p == s.data() + s.size();
    };
    int baud = 0;
    if (!number(parts[0], baud) || !(out.speed = SpeedOf(baud))) return false;
    if (parts[1].size() != 1 || std::strchr("NEOneo", parts[1][0]) == nullptr) return false;
    out.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[1][0])));
    if (!number(parts[2], out.dataBits) || out.dataBits < 5 || out.dataBits > 8) return false;
    if (!number(parts[3], out.stopBits) || (out.stopBits != 1 && out.stopBits != 2)) return false;
    return true;
}

bool ApplySettings(int fd, const LineSettings& s) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return false;
    cfmakeraw(&tio);
    cfsetispeed(&tio, s.speed);
    cfsetospeed(&tio, s.speed);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag |= s.dataBits == 5 ? CS5 : s.dataBits == 6 ? CS6 : s.dataBits == 7 ? CS7 : CS8;
    if (s.parity != 'N') tio.c_cflag |= PARENB | (s.parity == 'O' ? PARODD : 0);
    if (s.stopBits == 2) tio.c_cflag |= CSTOPB;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With VMIN 1 a non-blocking read that finds nothing fails with EAGAIN, so a read of 0
    // bytes can only mean a hung-up line.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

std::map<int32_t, OpenFailure>& Failures() {
    static std::map<int32_t, OpenFailure> failures;
    return failures;
}

}  // namespace

std::map<int32_t, OpenFailure> OpenFailures() { return Failures(); }

CommControl::CommControl() = default;

CommControl::~CommControl() {
    *mAlive = false;
    CloseDevice();
}

void CommControl::SetCommPort(int32_t port) {
    if (PortOpen()) throw com::Error(com::errors::eeInvalidArgument, kSource, "The port is open");
    if (port < 1 || port > 256) throw com::Error(com::errors::eeInvalidArgument, kSource, "Invalid port number");
    mPort = port;
}

void CommControl::SetSettings(const std::string& settings) {
    LineSettings parsed;
    if (!ParseSettings(settings, parsed))
        throw com::Error(com::errors::eeInvalidArgument, kSource, "Invalid line settings \"" + settings + "\"");
    mSettings = settings;
    if (mFd >= 0) ApplySettings(mFd, parsed);
}

void CommControl::SetPortOpen(bool open) {
    if (!open) {
        CloseDevice();
        mStatus = kNotOpen;
        return;
    }
    if (PortOpen()) return;
    mBuffer.clear();
    mLost = false;
    mDevice = DeviceForPort(mPort);
    mChannel = "COM" + std::to_string(mPort);
    if (mDevice.empty()) {
        // No device stands behind the port: nothing failed to open.
        mStatus = kPortNotFound;
        return;
    }
    int fd = ::open(mDevice.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        Refuse((e == ENOENT || e == ENODEV || e == ENXIO || e == ENOTDIR) ? kPortNotFound : kPortUnavailable,
               std::strerror(e));
        return;
    }
    // One user of a port at a time, as on the platform the system was made for.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        Refuse(kPortUnavailable, "it is in use by another program");
        return;
    }
    LineSettings settings;
    ParseSettings(mSettings, settings);
    if (!isatty(fd)) {
        ::close(fd);
        Refuse(kPortUnavailable, "it is not a terminal, so no serial line");
        return;
    }
    if (!ApplySettings(fd, settings)) {
        int e = errno;
        ::close(fd);
        Refuse(kPortUnavailable, std::string("its line settings cannot be set: ") + std::strerror(e));
        return;
    }
    Failures().erase(mPort);
    tcflush(fd, TCIOFLUSH);
    // The waits shortened for tests and simulators are never a real analyzer's: only the far
    // side of a pseudo-terminal (a simulator) may keep them.
    if (!IsPseudoTerminal(fd)) ui::KeepFullWaits();
    mFd = fd;
    mStatus = kConnected;
    std::weak_ptr<bool> alive = mAlive;
    mWatch = ui::MessageLoop::Current().WatchFd(mFd, [this, alive](unsigned events) {
        if (alive.expired()) return;
        if (events & ui::MessageLoop::Readable) ReadAvailable();
        if (mFd >= 0 && (events & ui::MessageLoop::HangUp)) {
            ReadAvailable();
            if (mFd >= 0) MarkLost();
        }
    });
}

void CommControl::Refuse(const char* status, const std::string& reason) {
    mStatus = status;
    Failures()[mPort] = {mDevice, reason};
}

void CommControl::ReadAvailable() {
    if (mFd < 0) return;
    char chunk[4096];
    std::string received;
    bool lost = false;
    // One call takes at most a buffer's worth, so a line that never stops sending cannot keep
    // the message loop here; the descriptor stays readable and the rest comes next time.
    while (received.size() < kInBufferSize) {
        ssize_t n = ::read(mFd, chunk, sizeof chunk);
        if (n > 0) {
            received.append(chunk, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // End of file or an I/O error: the device is gone (a pseudo-terminal reports EIO once
        // its other side has closed).
        lost = true;
        break;
    }
    if (!received.empty()) {
        WireTrace(mChannel, "<", received);
        // Like a serial port's own buffer, the input buffer holds so much and no more: what
        // arrives while it is full is lost (an overrun), and the reader judges what it holds.
        size_t room = kInBufferSize - std::min(kInBufferSize, mBuffer.size());
        if (received.size() > room) {
            WireTrace(mChannel, "!", "input buffer overrun: " + std::to_string(received.size() - room) + " bytes lost");
            received.resize(room);
        }
        mBuffer += received;
    }
    if (lost) MarkLost();
}

void CommControl::MarkLost() {
    WireTrace(mChannel, "!", "device lost");
    if (mWatch) ui::MessageLoop::Current().Unwatch(mWatch);
    mWatch = 0;
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
    mLost = true;
    mStatus = kPortNotFound;
}

void CommControl::CloseDevice() {
    if (mWatch) ui::MessageLoop::Current().Unwatch(mWatch);
    mWatch = 0;
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
    mLost = false;
    mBuffer.clear();
}

void CommControl::ThrowLost() const {
    throw com::Error(com::errors::eeDeviceUnavailable, kSource,
                     "The serial device " + mDevice + " of port " + std::to_string(mPort) + " is no longer available");
}

void CommControl::CheckLine() const {
    if (mLost) ThrowLost();
}

void CommControl::Output(const std::string& text) {
    if (mLost) ThrowLost();
    if (mFd < 0) throw com::Error(com::errors::eeInvalidArgument, kSource, "The port is not open");
    WireTrace(mChannel, ">", text);
    size_t done = 0;
    int rounds = 0;
    while (done < text.size()) {
        ssize_t n = ::write(mFd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && ++rounds < 200) {
            // The output queue is full: give the line a moment to drain (commands are short,
            // so this happens only on a stalled line; 200 rounds of 10 ms then give up).
            pollfd pfd{mFd, POLLOUT, 0};
            ::poll(&pfd, 1, 10);
            continue;
        }
        MarkLost();
        ThrowLost();
    }
}

int32_t CommControl::InBufferCount() {
    if (mFd >= 0) ReadAvailable();
    if (mBuffer.empty() && mLost) ThrowLost();
    return static_cast<int32_t>(mBuffer.size());
}

void CommControl::SetInBufferCount(int32_t count) {
    if (count != 0) return;
    mBuffer.clear();
    if (mFd >= 0) {
        tcflush(mFd, TCIFLUSH);
        ReadAvailable();  // what the flush left behind in transit
        mBuffer.clear();
    }
}

std::string CommControl::Input() {
    if (mFd >= 0) ReadAvailable();
    std::string out;
    out.swap(mBuffer);
    return out;
}

}  // namespace serial
