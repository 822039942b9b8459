#pragma once
// How a person is told an element's status: a pass that held no measurement against an enabled
// bound passed only because nothing could fail, and a measurement without a value was not
// measured. The stored status stays what the element decided; this only reads it.
#include <memory>
#include <string>
#include <vector>

namespace tessig {

class IResultData;
class IStandardCollection;

struct Judgement {
    int32_t Status = 0;  // the element's own status: 0 not tested, 1 passed, 2 failed, 3 N/A
    int32_t Judged = 0;  // measurements held against an enabled bound, or given a verdict
    std::vector<std::string> NotMeasured;  // descriptions of measurements that have no value
    // A pass in which nothing was held against a limit.
    bool NoLimits() const { return Status == 1 && Judged == 0; }
};

// Reads the result's measurements against the standards in effect (those selected for the run,
// or, for a loaded element, its own). Descriptions are translated in `section`.
Judgement JudgeResult(const std::shared_ptr<IResultData>& result,
                      const std::shared_ptr<IStandardCollection>& standards, const std::string& section);

// "passed", "failed", "not applicable", "not tested".
std::string StatusWord(int32_t status);
// The status as a person reads it: "passed — no limits enabled" for a pass that judged nothing.
std::string StatusText(int32_t status, bool noLimits);
inline std::string StatusText(const Judgement& judgement) { return StatusText(judgement.Status, judgement.NoLimits()); }

// The note beside such a pass, and the text of a measurement without a value.
inline constexpr const char* kNoLimitsNote = "no limits enabled";
inline constexpr const char* kNotMeasured = "not measured";

// The serial number by which the built-in analyzer simulator names itself, and the note that
// goes with what it measured.
inline constexpr const char* kSimulatorSerial = "SIMULATOR";
inline constexpr const char* kSimulatedNote = "analyzer simulator: no real analyzer measured";
bool IsSimulatorSerial(const std::string& serial);

}  // namespace tessig
