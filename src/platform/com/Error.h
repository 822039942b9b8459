#pragma once
// The error object that travels with a failing call: number, source, description.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace com {

class Error : public std::runtime_error {
public:
    Error(int32_t number, std::string source, std::string description);
    int32_t Number() const { return mNumber; }
    const std::string& Source() const { return mSource; }
    const std::string& Description() const { return mDescription; }

private:
    int32_t mNumber;
    std::string mSource;
    std::string mDescription;
};

// Error numbers are written as the 32-bit codes of the system ("0x8004A462").
constexpr int32_t ErrorCode(uint32_t code) { return static_cast<int32_t>(code); }

// Runs a statement and swallows a com::Error, so that user-interface code can go on with
// the next statement. Anything else (a programming error) still propagates.
// Returns true when the statement completed.
template <class F>
bool IgnoreErrors(F&& statement) {
    try {
        statement();
        return true;
    } catch (const Error&) {
        return false;
    }
}

// Text of an error number in the "0x8004A462" form used in messages and logs.
std::string HexNumber(int32_t number);

}  // namespace com
