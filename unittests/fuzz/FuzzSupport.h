#pragma once
// What every fuzz target sets up once and clears after each input: a registry file of its own,
// no wireless link, message boxes answered at once, and the host's records emptied so that a
// long run does not grow.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/IStandardCollection.h"
#include "host/ITestElement.h"
#include "host/IXmlElement.h"

namespace vandrel {
class CResultFrame;
}

namespace fuzz {

// Call from LLVMFuzzerInitialize (or the first input): the process's own registry file (in
// its temporary folder) and plug-in folder (../lib beside the program), quiet message boxes.
void SetUpProcess(const char* programPath);

// The process's own folder inside the system's temporary folder (TMPDIR, else /tmp), made on
// first use, for the files a target writes (the registry, its lock, the connector's log). It
// goes, with all it holds, when the process ends: at exit, and, when libFuzzer ends the process
// past its exit handlers (a crash, a time-out, a signal), by a watcher process that outlives it.
const std::string& TemporaryFolder();

// After each input: the records of shown boxes and errors are dropped.
void ClearRecords();

// An element of one test type and two selections of a standard: one in which every limit has
// both bounds enabled (at +1000 and -1000, no formula), so that every stored value is judged,
// and one in which no bound is enabled, where only what was measured can pass.
struct JudgingBench {
    std::shared_ptr<tessig::ITestElement> Element;
    std::shared_ptr<tessig::IStandardCollection> Selected;
    std::shared_ptr<tessig::IStandardCollection> Unlimited;
};
JudgingBench MakeJudgingBench(const char* progId, int32_t testId);

// The test type a stored element names in its "TestID", or 0 where it names none: no number,
// or a number that is no test type (below 1, or beyond any int: a fuzzed "2222222222222" must
// not be converted to one).
int32_t StoredTestId(const std::shared_ptr<tessig::IXmlElement>& stored);

// Stops the run with the message and the input's text (printable, escapes for the rest).
[[noreturn]] void Fail(const std::string& what, std::string_view input);

// The numbers a reply's fields can give: every number, read as the reply readers read one
// (with blanks inside it skipped, or ended by a blank; an optional exponent), that starts where
// no number goes on. A number too large for a double counts as infinite, and so is no value any
// field gave.
std::vector<double> NumbersOfReply(std::string_view reply);

// The promise every reply reader keeps, checked on a result that stored `reply`:
// - a measured value (a number of a measured or typed measurement) is finite and is a number
//   of one of the reply's fields (or that number in the next unit, a thousandth or a thousand
//   times it); the only text is "NO SYNC", for a sync field marked "X" or a monophasic report
//   that ends before its sync field;
// - a result that holds a measurement not measured (or "NO SYNC") has not passed, and a failed
//   result's service record says "F".
void CheckMeasuredValues(vandrel::CResultFrame& result, std::string_view reply, const char* what);
void CheckNothingUnmeasuredPasses(vandrel::CResultFrame& result, std::string_view reply, const char* what);

// Judges the result under the unlimited selection and then under the fully limited one,
// checking the promise after each; the result stays judged under the limited one.
void JudgeAndCheck(const JudgingBench& bench, vandrel::CResultFrame& result, std::string_view reply,
                   const char* what);

}  // namespace fuzz
