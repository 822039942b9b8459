#pragma once
// Runs a statement whose failure the user would notice (a table missing from a report, an editor
// that is not there) and goes on: a com::Error is not swallowed without a word but reported
// through the host's error service under `source`. Returns true when the statement completed.
#include <string>

#include "host/IErrorService.h"
#include "host/Services.h"
#include "platform/com/Error.h"

namespace vandrel {

template <class F>
bool ReportErrors(const std::string& source, F&& statement) {
    try {
        statement();
        return true;
    } catch (const com::Error& error) {
        // An error service that fails itself leaves no one to tell.
        com::IgnoreErrors([&] { tessig::ErrorService()->Report(error, source); });
        return false;
    }
}

}  // namespace vandrel
