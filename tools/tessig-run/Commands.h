#pragma once
// The commands of tessig-run.
#include <stdexcept>
#include <string>

#include "tessig-run/Options.h"

namespace tessig_run {

// A failure with the exit code it ends the program with.
class CommandError : public std::runtime_error {
public:
    CommandError(ExitCode code, const std::string& what) : std::runtime_error(what), mCode(code) {}
    ExitCode Code() const { return mCode; }

private:
    ExitCode mCode;
};

int List(const Options& options);
int Perform(const Options& options);
int Load(const Options& options);
int Query(const Options& options);

}  // namespace tessig_run
