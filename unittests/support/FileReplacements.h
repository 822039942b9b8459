#pragma once
// Counts the writes of one file as its folder sees them: a new file renamed onto it (an atomic
// replacement) or the file closed after writing in place. For tests that check how often a
// file is written without tracing the writer.
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace tessig::test {

class FileReplacements {
public:
    explicit FileReplacements(const std::filesystem::path& file) : mName(file.filename().string()) {
        mFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (mFd >= 0) mWatch = ::inotify_add_watch(mFd, file.parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~FileReplacements() {
        if (mFd >= 0) ::close(mFd);
    }
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    // Whether the folder is watched (false: the count means nothing).
    bool Watching() const { return mWatch >= 0; }

    // The writes since the watch began.
    int Count() {
        alignas(inotify_event) char buffer[16384];
        ssize_t length;
        while ((length = ::read(mFd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + length;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                if (event->len > 0 && mName == event->name) ++mCount;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return mCount;
    }

private:
    std::string mName;
    int mFd = -1;
    int mWatch = -1;
    int mCount = 0;
};

}  // namespace tessig::test
