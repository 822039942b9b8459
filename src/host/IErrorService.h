#pragma once
// The host's error service: raises the system's own errors, passes on the error being
// handled, and records errors that the caller swallows.
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class IErrorService : public virtual com::Object {
public:
    // Throws com::Error(number, source, description). Called with ("", 0, "", 1) inside a catch
    // block it re-throws the error in hand unchanged (the pass-on form).
    [[noreturn]] virtual void Raise(const std::string& section, int32_t number, const std::string& source,
                                    int32_t severity) = 0;
    // Records an error; the caller goes on.
    virtual void Report(const com::Error& error, const std::string& source) = 0;
};

}  // namespace tessig
