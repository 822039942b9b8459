#pragma once
// The system's side of the line for the simulator's own tests: plain POSIX reads and writes on
// the pseudo-terminal's slave device (or a TCP socket), with deadlines so a test never hangs.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

class LinePeer {
public:
    using Clock = std::chrono::steady_clock;
    using ms = std::chrono::milliseconds;

    static LinePeer OpenDevice(const std::string& path) {
        int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) throw std::runtime_error("cannot open " + path);
        termios tio{};
        ::tcgetattr(fd, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(fd, TCSANOW, &tio);
        return LinePeer(fd);
    }

    static LinePeer Connect(uint16_t port) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            throw std::runtime_error("cannot connect");
        }
        int flags = fcntl(fd, F_GETFL);
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        return LinePeer(fd);
    }

    LinePeer(LinePeer&& other) noexcept : mFd(other.mFd) { other.mFd = -1; }
    ~LinePeer() {
        if (mFd >= 0) ::close(mFd);
    }

    void Write(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(mFd, bytes.data() + done, bytes.size() - done);
            if (n > 0) done += n;
            else if (n < 0 && errno != EAGAIN && errno != EINTR) throw std::runtime_error("write failed");
        }
    }

    // One read of whatever is waiting, after waiting up to `timeout` for something to arrive.
    // Empty when nothing came. Sets HungUp when the other side has closed the line.
    std::string ReadOnce(ms timeout) {
        pollfd p{mFd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return {};
        char buffer[65536];
        ssize_t n = ::read(mFd, buffer, sizeof buffer);
        if (n > 0) return std::string(buffer, n);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) HungUp = true;
        return {};
    }

    // Every read until the collected text ends with `suffix` or the time is up; Chunks keeps
    // the reads one by one.
    std::string ReadUntil(const std::string& suffix, ms timeout = ms(3000)) {
        Chunks.clear();
        std::string text;
        auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline && !HungUp) {
            auto left = std::chrono::duration_cast<ms>(deadline - Clock::now());
            std::string chunk = ReadOnce(left);
            if (chunk.empty()) continue;
            Chunks.push_back(chunk);
            text += chunk;
            if (text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) break;
        }
        return text;
    }
    // Reads until `count` lines (ended by CR LF) have come, however the reads cut them.
    std::string ReadLines(int count, ms timeout = ms(3000)) {
        std::string text;
        auto deadline = Clock::now() + timeout;
        auto lines = [&] {
            int n = 0;
            for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
            return n;
        };
        while (Clock::now() < deadline && !HungUp && lines() < count)
            text += ReadOnce(std::chrono::duration_cast<ms>(deadline - Clock::now()));
        return text;
    }
    // A whole reply line.
    std::string ReadLine(ms timeout = ms(3000)) { return ReadUntil("\r\n", timeout); }

    // Everything that arrives within the time (for checking that nothing comes).
    std::string ReadFor(ms duration) {
        std::string text;
        auto deadline = Clock::now() + duration;
        while (Clock::now() < deadline && !HungUp) {
            text += ReadOnce(std::chrono::duration_cast<ms>(deadline - Clock::now()));
        }
        return text;
    }

    std::string Ask(const std::string& command, ms timeout = ms(3000)) {
        Write(command);
        return ReadLine(timeout);
    }

    std::vector<std::string> Chunks;
    bool HungUp = false;

private:
    explicit LinePeer(int fd) : mFd(fd) {}
    int mFd;
};
