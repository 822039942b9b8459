#pragma once
// What every fuzz target sets up once and clears after each input: a registry file of its own,
// no wireless link, message boxes answered at once, and the host's records emptied so that a
// long run does not grow.
#include <cstdint>
#include <memory>
#include <string>

#include "host/IStandardCollection.h"
#include "host/ITestElement.h"

namespace fuzz {

// Call from LLVMFuzzerInitialize (or the first input): the process's own registry file and
// plug-in folder (../lib beside the program), quiet message boxes.
void SetUpProcess(const char* programPath);

// After each input: the records of shown boxes and errors are dropped.
void ClearRecords();

// An element of one test type and a selected standard in which every limit has both bounds
// enabled (at +1000 and -1000, no formula), so that every stored value is judged.
struct JudgingBench {
    std::shared_ptr<tessig::ITestElement> Element;
    std::shared_ptr<tessig::IStandardCollection> Selected;
};
JudgingBench MakeJudgingBench(const char* progId, int32_t testId);

}  // namespace fuzz
