#pragma once
// The commands of tessig-run.
#include <memory>
#include <stdexcept>
#include <string>

#include "tessig-run/Options.h"

namespace tessig {
class IMeasurement;
}

namespace tessig_run {

// A failure with the exit code it ends the program with.
class CommandError : public std::runtime_error {
public:
    CommandError(ExitCode code, const std::string& what) : std::runtime_error(what), mCode(code) {}
    ExitCode Code() const { return mCode; }

private:
    ExitCode mCode;
};

// A measurement's value as the user reads it: the plug-in's display format in the user's
// locale ("150,2" under a decimal comma), "not measured" for a number that has no value, empty
// for a fact without one. The terminal guide and the closing lines show values through it.
std::string MeasurementValueText(const std::shared_ptr<tessig::IMeasurement>& measurement);

int List(const Options& options);
int Perform(const Options& options);
int Load(const Options& options);
int Query(const Options& options);

}  // namespace tessig_run
