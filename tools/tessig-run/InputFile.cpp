#include "tessig-run/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tessig-run/Commands.h"

namespace tessig_run {
namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& what, const std::string& why) {
    throw CommandError(exitUnreadable, "cannot read the " + what + " " + path + ": " + why);
}

// "1 GiB", or the bytes where the bound is no whole number of them.
std::string BoundText(size_t largest) {
    if (largest >= (size_t(1) << 30) && largest % (size_t(1) << 30) == 0) return std::to_string(largest >> 30) + " GiB";
    if (largest >= (size_t(1) << 20) && largest % (size_t(1) << 20) == 0) return std::to_string(largest >> 20) + " MiB";
    return std::to_string(largest) + " bytes";
}

[[noreturn]] void RefuseLarger(const std::string& path, const std::string& what, size_t largest) {
    Refuse(path, what,
           "it holds more than " + BoundText(largest) + ", more than any saved document; nothing larger is read");
}

// What the file is, as far as it keeps it from being read as a document: a folder, a device (a
// read of /dev/zero never ends, one of a terminal waits for keys) or a socket (no file to open).
// Empty for a plain file or a FIFO.
std::string WrongKind(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "it is a device, not a file";
    if (S_ISSOCK(info.st_mode)) return "it is a socket, not a file";
    return "";
}

}  // namespace

void RequireReadable(const std::string& path, const std::string& what) {
    if (path.empty()) return;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) Refuse(path, what, std::strerror(errno));
    if (std::string kind = WrongKind(info); !kind.empty()) Refuse(path, what, kind);
    if (S_ISFIFO(info.st_mode)) {
        if (::access(path.c_str(), R_OK) != 0) Refuse(path, what, std::strerror(errno));
        return;
    }
    if (static_cast<unsigned long long>(info.st_size) > kLargestInput) RefuseLarger(path, what, kLargestInput);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Refuse(path, what, std::strerror(errno));
    ::close(fd);
}

std::string ReadInputFile(const std::string& path, const std::string& what, size_t largest) {
    // Told apart before the open: a socket cannot be opened at all, and the open of a device may
    // block (a terminal) or have effects of its own.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) Refuse(path, what, std::strerror(errno));
    if (std::string kind = WrongKind(info); !kind.empty()) Refuse(path, what, kind);
    // A FIFO's open waits for its writer, as a stream's reader does.
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) Refuse(path, what, std::strerror(errno));
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    // What was opened counts, should the name have come to stand for another file meanwhile.
    if (::fstat(fd, &info) != 0) Refuse(path, what, std::strerror(errno));
    if (std::string kind = WrongKind(info); !kind.empty()) Refuse(path, what, kind);
    std::string content;
    if (S_ISREG(info.st_mode)) {
        if (static_cast<unsigned long long>(info.st_size) > largest) RefuseLarger(path, what, largest);
        // The whole file at once: grown as it is read, a large document's text would take up to
        // twice its size.
        content.reserve(static_cast<size_t>(info.st_size));
    }
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            Refuse(path, what, std::strerror(errno));
        }
        if (got == 0) break;
        // A file that grew while it was read, or a stream that goes on, ends at the bound.
        if (static_cast<size_t>(got) > largest - content.size()) RefuseLarger(path, what, largest);
        content.append(buffer, static_cast<size_t>(got));
    }
    return content;
}

}  // namespace tessig_run
