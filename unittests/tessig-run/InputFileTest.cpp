// How tessig-run reads a file named on its command line, with a small bound in place of the real
// one: a plain file up to the bound is read whole, one past it is refused without being read, a
// stream is cut off once it has given more than the bound (without waiting for its end), and a
// FIFO is only looked at before it is read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tessig-run/Commands.h"
#include "tessig-run/InputFile.h"

namespace {

namespace fs = std::filesystem;
using tessig_run::CommandError;

constexpr size_t kBound = 1000;

class InputFile : public testing::Test {
protected:
    void SetUp() override {
        mDir = fs::temp_directory_path() / ("tessig-input-file-" + std::to_string(getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    fs::path mDir;
};

// The message of the refusal (exit 9), or "" when the file was read.
std::string RefusalOf(const std::string& path, std::string* read = nullptr) {
    try {
        std::string text = tessig_run::ReadInputFile(path, "configuration", kBound);
        if (read) *read = text;
        return "";
    } catch (const CommandError& e) {
        EXPECT_EQ(e.Code(), tessig_run::exitUnreadable) << e.what();
        return e.what();
    }
}

TEST_F(InputFile, PlainFileIsReadUpToTheBoundAndRefusedPastIt) {
    struct Case {
        const char* Name;
        size_t Size;
        bool Read;
    };
    const Case cases[] = {{"empty", 0, true}, {"at the bound", kBound, true}, {"one byte past it", kBound + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path path = mDir / "config.xml";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(c.Size, 'x');
        std::string read;
        std::string refusal = RefusalOf(path.string(), &read);
        if (c.Read) {
            EXPECT_EQ(refusal, "");
            EXPECT_EQ(read, std::string(c.Size, 'x'));
        } else {
            EXPECT_EQ(refusal, "cannot read the configuration " + path.string() +
                                   ": it holds more than 1000 bytes, more than any saved document; nothing larger is read");
        }
    }
}

// A pipe's writer that has written more than the bound and goes on (it never closes its end):
// the read ends at the bound instead of waiting for the stream's end. Within the bound, the
// stream is read to its end.
TEST_F(InputFile, StreamIsCutOffPastTheBoundWithoutWaitingForItsEnd) {
    struct Case {
        const char* Name;
        size_t Size;
        bool Ends;  // the writer closes its end
        bool Read;
    };
    const Case cases[] = {{"within the bound, ended", kBound, true, true},
                          {"past the bound, going on", kBound * 3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const std::string text(c.Size, 'y');
        ASSERT_EQ(::write(pipe[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        if (c.Ends) ::close(pipe[1]);
        const std::string path = "/dev/fd/" + std::to_string(pipe[0]);
        std::string read;
        std::string refusal = RefusalOf(path, &read);
        if (c.Read) {
            EXPECT_EQ(refusal, "");
            EXPECT_EQ(read, text);
        } else {
            EXPECT_NE(refusal.find(path + ": it holds more than 1000 bytes"), std::string::npos) << refusal;
        }
        ::close(pipe[0]);
        if (!c.Ends) ::close(pipe[1]);
    }
}

// The check before a run names what is wrong with the file without reading it, and looks at a
// FIFO without opening it: an open would wait for a writer that comes only once the run reads.
TEST_F(InputFile, CheckBeforeTheRunRefusesWhatIsNoFileAndLeavesAFifoUnopened) {
    const fs::path fifo = mDir / "config.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_NO_THROW(tessig_run::RequireReadable(fifo.string(), "configuration"));

    struct Case {
        const char* Name;
        std::string Path;
        const char* Says;
    };
    const Case cases[] = {{"missing", (mDir / "none.xml").string(), "No such file or directory"},
                          {"a folder", mDir.string(), "Is a directory"},
                          {"a device", "/dev/zero", "it is a device, not a file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            tessig_run::RequireReadable(c.Path, "configuration");
            ADD_FAILURE() << "not refused";
        } catch (const CommandError& e) {
            EXPECT_EQ(e.Code(), tessig_run::exitUnreadable);
            EXPECT_EQ(std::string(e.what()), "cannot read the configuration " + c.Path + ": " + c.Says);
        }
    }
}

}  // namespace
