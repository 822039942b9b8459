#pragma once
// Writing files so that a failure never leaves a file half-written: every file the program
// writes (documents, reports, the registry, logs) goes through these two calls.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace com {

// Replaces the file at `path` with `content`: a temporary file in the same folder, flushed to
// the disk, then renamed over the file, so that a reader finds the old content or the new one
// and never a part. A symbolic link is followed and its target replaced; the file keeps its
// permissions. A read-only file or folder, a full disk or any other failure leaves the file as
// it was and fails with a com::Error of `errorNumber` whose description names the file and
// what is wrong.
void WriteFileAtomically(const std::string& path, const std::string& content, int32_t errorNumber,
                         const std::string& source);

// The same for content made while it is written (a report of megabytes need not be held whole):
// `produce` is given a call that writes each piece as it comes. Whatever `produce` throws, or a
// failed write, leaves the file as it was; the exception goes on to the caller.
using PieceWriter = std::function<void(std::string_view piece)>;
void WriteFileAtomically(const std::string& path, const std::function<void(const PieceWriter&)>& produce,
                         int32_t errorNumber, const std::string& source);

// Appends `text` to the file (created when missing) with one write, so that the lines of two
// writers never mix; the file is never truncated. Fails as WriteFileAtomically does.
void AppendToFile(const std::string& path, const std::string& text, int32_t errorNumber, const std::string& source);

// Makes sure that the folder of `path` exists (creating it and its parents) and may be written
// to; fails as WriteFileAtomically does. The two calls above do this themselves.
void PrepareFolderFor(const std::string& path, int32_t errorNumber, const std::string& source);

// Fails as WriteFileAtomically would before it writes anything: the file is a folder or
// read-only, or its folder cannot be made (it is made when missing) or written to. For a writer
// that takes a change now and writes it later, so that what would refuse it is told at once.
void RequireReplaceable(const std::string& path, int32_t errorNumber, const std::string& source);

// The files the program is to write before it ends, named as they will be written (a run's
// document and report, in their order), for an end at once to tell which of them it saved and
// which not: each counts as saved once a write has put it in place. Replaces the files given
// before; at most four, as they come.
void ExpectWrites(const std::vector<std::string>& paths);

// Writes to `fd`, one a line, what an end at once leaves of the files written: each expected
// file (ExpectWrites) as saved (`prefix` name `savedSuffix`) or not written (`notWrittenSuffix`),
// and any other file that a write still going on has replaced already as saved (its new content
// is in place, only the sync of the folder is left: an end now leaves it new, not old). Only
// async-signal-safe calls, as the call below.
void TellWritesAtAbruptEnd(int fd, const char* prefix, const char* savedSuffix, const char* notWrittenSuffix);

// Removes the temporary files of the writes still going on. For a process that ends at once (an
// interrupt it could not wait for): only async-signal-safe calls, so a signal handler may call
// it too. A write cut short this way leaves its file as it was and nothing beside it.
void RemoveUnfinishedTemporaries();

// The file that a write to `path` changes: `path` itself, or the final target of the symbolic
// links it names. A link that points nowhere gives the path the new file will have.
std::string WriteTarget(const std::string& path);

// An absolute folder from the environment variable; none (nullptr) where it is unset, empty or
// relative. The program's own files (the registry, the logs) go under the XDG base folders or
// HOME, which are absolute by rule: a relative one, taken as it stands, would put them under
// whatever folder the program was started in.
const char* AbsoluteFolderOf(const char* variable);

}  // namespace com
