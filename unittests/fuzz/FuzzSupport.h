#pragma once
// What every fuzz target sets up once and clears after each input: a registry file of its own,
// no wireless link, message boxes answered at once, and the host's records emptied so that a
// long run does not grow.
#include <string>

namespace fuzz {

// Call from LLVMFuzzerInitialize (or the first input): the process's own registry file and
// plug-in folder (../lib beside the program), quiet message boxes.
void SetUpProcess(const char* programPath);

// After each input: the records of shown boxes and errors are dropped.
void ClearRecords();

}  // namespace fuzz
