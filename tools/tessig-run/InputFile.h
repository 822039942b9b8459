#pragma once
// The files a command reads as it is told on the command line (a configuration, an operator
// script, a saved document): a plain file, or a pipe read as the stream it is, and never more of
// it than any saved document holds. A file that cannot be read so is refused with exit 9
// (CommandError), naming it and why.
#include <cstddef>
#include <string>

namespace tessig_run {

// The most a command reads of one file. The largest documents are saved runs of 10,000
// elements: 64 MB of energy tests on the simulator (31 MB of all the types mixed), about 220 MB
// where each holds a real analyzer's long biphasic waveform (2,750 samples). Twice that and more
// leaves room for longer waveforms; a file past it is no document, whatever it holds, and a
// stream that goes on is cut off there rather than read on into all the memory there is.
inline constexpr size_t kLargestInput = size_t(512) << 20;

// Refuses, before anything is run, a file that cannot be read: missing, no permission, a folder,
// a device or a socket, a plain file larger than kLargestInput. A FIFO is not opened here: it
// is read once, as a stream, by ReadInputFile (and an open would wait for its writer).
// `what` names it in the message ("configuration").
void RequireReadable(const std::string& path, const std::string& what);

// The whole file, read up to `largest` bytes: a plain file larger than that is refused without
// being read, a stream once it has given more. Refused as RequireReadable refuses, and when a
// read fails.
std::string ReadInputFile(const std::string& path, const std::string& what, size_t largest = kLargestInput);

}  // namespace tessig_run
