#include "platform/com/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>

#include "platform/com/Error.h"

namespace com {

namespace {

namespace fs = std::filesystem;

class Failure {
public:
    Failure(const std::string& path, const std::string& target, int32_t number, const std::string& source)
        : mName(path == target ? path : path + " (a link to " + target + ")"), mNumber(number), mSource(source) {}

    [[noreturn]] void operator()(const std::string& why) const {
        throw Error(mNumber, mSource, mName + " cannot be written: " + why);
    }
    [[noreturn]] void operator()(const std::string& why, int error) const {
        (*this)(why.empty() ? std::string(std::strerror(error)) : why + " (" + std::strerror(error) + ")");
    }

private:
    std::string mName;
    int32_t mNumber;
    std::string mSource;
};

// A file or folder that nobody may write to. The mode bits count even where the process could
// write anyway (as the superuser): a file marked read-only is one the user wants kept.
bool ReadOnly(const std::string& path, const struct stat& info) {
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
}

std::string FolderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Whether the file exists (its state in `existing`); fails when it is a folder or read-only.
bool Replaceable(const std::string& target, const Failure& fail, struct stat& existing) {
    if (::stat(target.c_str(), &existing) != 0) return false;
    if (S_ISDIR(existing.st_mode)) fail("it is a folder");
    if (ReadOnly(target, existing)) fail("the file is read-only");
    return true;
}

// Makes sure the folder exists and may be written to, creating it (and its parents) when
// missing.
void PrepareFolder(const std::string& folder, const Failure& fail) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) fail(folder + " is not a folder");
        if (ReadOnly(folder, info)) fail("the folder " + folder + " is read-only");
        return;
    }
    if (errno != ENOENT && errno != ENOTDIR) fail("the folder " + folder + " cannot be reached", errno);
    // The nearest folder that exists decides whether the missing ones may be made.
    fs::path existing = fs::path(folder).parent_path();
    while (!existing.empty() && ::stat(existing.c_str(), &info) != 0) existing = existing.parent_path();
    if (!existing.empty() && S_ISDIR(info.st_mode) && ReadOnly(existing.string(), info))
        fail("the folder " + folder + " cannot be created: " + existing.string() + " is read-only");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) fail("the folder " + folder + " cannot be created (" + ec.message() + ")");
}

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// The temporary files being written, for RemoveUnfinishedTemporaries: a slot holds a name once
// its flag is set, and is taken by one writer at a time. Plain arrays and lock-free flags, as
// a signal handler reads them.
constexpr size_t kTemporarySlots = 8;
constexpr size_t kTemporaryNameSize = 4096;
char gTemporaryNames[kTemporarySlots][kTemporaryNameSize];
char gReplacedNames[kTemporarySlots][kTemporaryNameSize];  // the file the write replaces, as named
// 0 free, 1 being filled in, 2 names a temporary file, 3 the file is replaced (renamed into place)
std::atomic<int> gTemporaryState[kTemporarySlots];

// Keeps the name of a temporary file while it exists, and then that the file it replaces is in
// place (a name too long for a slot, or more writes at once than slots, are not kept: they are
// only not removed, or told, on an abrupt end).
class UnfinishedTemporary {
public:
    UnfinishedTemporary(const std::string& name, const std::string& replaced) {
        if (name.size() >= kTemporaryNameSize || replaced.size() >= kTemporaryNameSize) return;
        for (size_t i = 0; i < kTemporarySlots; ++i) {
            int free = 0;
            if (!gTemporaryState[i].compare_exchange_strong(free, 1)) continue;
            std::memcpy(gTemporaryNames[i], name.c_str(), name.size() + 1);
            std::memcpy(gReplacedNames[i], replaced.c_str(), replaced.size() + 1);
            gTemporaryState[i].store(2);
            mSlot = static_cast<int>(i);
            return;
        }
    }
    // The temporary file has taken the place of the file: nothing to remove any more.
    void Renamed() {
        if (mSlot >= 0) gTemporaryState[mSlot].store(3);
    }
    // The write is done or failed.
    ~UnfinishedTemporary() {
        if (mSlot >= 0) gTemporaryState[mSlot].store(0);
    }
    UnfinishedTemporary(const UnfinishedTemporary&) = delete;
    UnfinishedTemporary& operator=(const UnfinishedTemporary&) = delete;

private:
    int mSlot = -1;
};

// The files the program is to write before it ends (ExpectWrites), each marked once a write has
// put it in place. Read by a signal handler as the slots above are.
constexpr size_t kExpectedSlots = 4;
char gExpectedNames[kExpectedSlots][kTemporaryNameSize];
// 0 none, 1 expected and not written yet, 2 written whole (in place)
std::atomic<int> gExpectedState[kExpectedSlots];

// The write of `path` (as named) is in place: an expected file is now saved.
void MarkWritten(const std::string& path) {
    for (size_t i = 0; i < kExpectedSlots; ++i)
        if (gExpectedState[i].load() == 1 && path == gExpectedNames[i]) gExpectedState[i].store(2);
}

// Whether the name is one of the expected files.
bool Expected(const char* name) {
    for (size_t i = 0; i < kExpectedSlots; ++i)
        if (gExpectedState[i].load() != 0 && std::strcmp(name, gExpectedNames[i]) == 0) return true;
    return false;
}

void WriteText(int fd, std::initializer_list<const char*> texts) {
    for (const char* text : texts) (void)!::write(fd, text, std::strlen(text));
}

// A new file beside the target that no other writer uses. Created with the usual mode (the
// process's umask applies); the caller gives it the target's own mode when there is one.
int CreateTemporary(const std::string& target, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

const char* AbsoluteFolderOf(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : nullptr;
}

std::string WriteTarget(const std::string& path) {
    std::string current = path;
    // As the system itself does, give up on a chain of links that long (a loop).
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 256) + 1, '\0');
        ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0) return current;
        link.resize(static_cast<size_t>(length));
        if (link.empty()) return current;
        current = link.front() == '/' ? link : (fs::path(current).parent_path() / link).string();
    }
    return current;
}

void WriteFileAtomically(const std::string& path, const std::string& content, int32_t errorNumber,
                         const std::string& source) {
    WriteFileAtomically(path, [&](const PieceWriter& write) { write(content); }, errorNumber, source);
}

void WriteFileAtomically(const std::string& path, const std::function<void(const PieceWriter&)>& produce,
                         int32_t errorNumber, const std::string& source) {
    const std::string target = WriteTarget(path);
    const Failure fail(path, target, errorNumber, source);
    if (target.empty()) fail("no file name");

    struct stat existing {};
    bool exists = Replaceable(target, fail, existing);
    if (exists) {
        if (!S_ISREG(existing.st_mode)) {
            // A device or a pipe (/dev/stdout) cannot be replaced; it takes the content as it comes.
            int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) fail("", errno);
            try {
                produce([&](std::string_view piece) {
                    if (!WriteAll(fd, piece)) {
                        int error = errno;
                        fail("", error);
                    }
                });
            } catch (...) {
                ::close(fd);
                throw;
            }
            ::close(fd);
            MarkWritten(path);
            return;
        }
    }
    const std::string folder = FolderOf(target);
    PrepareFolder(folder, fail);

    std::string temporary;
    int fd = CreateTemporary(target, temporary);
    if (fd < 0) fail("no temporary file can be made in " + folder, errno);
    UnfinishedTemporary unfinished(temporary, path);
    auto discard = [&](const std::string& why) {
        int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        fail(why, error);
    };
    if (exists) {
        // The new file takes the place of the old one with its owner and permissions.
        if (::fchmod(fd, existing.st_mode & 07777) != 0) discard("its permissions cannot be kept");
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            // Only the superuser may give a file away; a file of another owner stays ours.
        }
    }
    try {
        produce([&](std::string_view piece) {
            if (!WriteAll(fd, piece)) {
                int error = errno;
                fail("", error);  // the temporary goes below
            }
        });
    } catch (...) {
        // A failed write or a failure of whoever makes the content: the old file stays.
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::fsync(fd) != 0) discard("");
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        fail("", error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        fail("it cannot be replaced", error);
    }
    MarkWritten(path);
    unfinished.Renamed();
    // The rename itself reaches the disk with the folder.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

void RemoveUnfinishedTemporaries() {
    for (size_t i = 0; i < kTemporarySlots; ++i)
        if (gTemporaryState[i].load() == 2) ::unlink(gTemporaryNames[i]);
}

void ExpectWrites(const std::vector<std::string>& paths) {
    size_t slot = 0;
    for (const std::string& path : paths) {
        if (path.empty() || path.size() >= kTemporaryNameSize || slot == kExpectedSlots) continue;
        gExpectedState[slot].store(0);
        std::memcpy(gExpectedNames[slot], path.c_str(), path.size() + 1);
        gExpectedState[slot++].store(1);
    }
    for (; slot < kExpectedSlots; ++slot) gExpectedState[slot].store(0);
}

void TellWritesAtAbruptEnd(int fd, const char* prefix, const char* savedSuffix, const char* notWrittenSuffix) {
    for (size_t i = 0; i < kExpectedSlots; ++i) {
        int state = gExpectedState[i].load();
        if (state != 0) WriteText(fd, {prefix, gExpectedNames[i], state == 2 ? savedSuffix : notWrittenSuffix});
    }
    for (size_t i = 0; i < kTemporarySlots; ++i)
        if (gTemporaryState[i].load() == 3 && !Expected(gReplacedNames[i]))
            WriteText(fd, {prefix, gReplacedNames[i], savedSuffix});
}

void PrepareFolderFor(const std::string& path, int32_t errorNumber, const std::string& source) {
    const std::string target = WriteTarget(path);
    PrepareFolder(FolderOf(target), Failure(path, target, errorNumber, source));
}

void RequireReplaceable(const std::string& path, int32_t errorNumber, const std::string& source) {
    const std::string target = WriteTarget(path);
    const Failure fail(path, target, errorNumber, source);
    if (target.empty()) fail("no file name");
    struct stat existing {};
    if (Replaceable(target, fail, existing) && !S_ISREG(existing.st_mode)) return;
    PrepareFolder(FolderOf(target), fail);
}

void AppendToFile(const std::string& path, const std::string& text, int32_t errorNumber, const std::string& source) {
    const std::string target = WriteTarget(path);
    const Failure fail(path, target, errorNumber, source);
    if (target.empty()) fail("no file name");
    struct stat existing {};
    if (!Replaceable(target, fail, existing)) PrepareFolder(FolderOf(target), fail);
    // O_APPEND places every write at the end, even with another writer at work.
    int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) fail("", errno);
    bool written = WriteAll(fd, text);
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) fail("", error);
}

}  // namespace com
