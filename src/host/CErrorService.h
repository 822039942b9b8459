#pragma once
// The reference error service: raises errors with a description of their number, passes on
// the error in hand, and keeps every raised and reported error so that a host (or a test)
// can show or check them. A host that shows reported errors as they come listens to them.
#include <functional>
#include <vector>

#include "host/IErrorService.h"

namespace tessig {

class CErrorService : public IErrorService {
public:
    struct Entry {
        std::string Section;      // raised: the section; reported: empty
        int32_t Number = 0;
        std::string Source;       // the error's own source
        std::string Description;
        int32_t Severity = 0;     // raised only
        std::string ReportedBy;   // reported: the source given to Report
    };

    [[noreturn]] void Raise(const std::string& section, int32_t number, const std::string& source,
                            int32_t severity) override;
    void Report(const com::Error& error, const std::string& source) override;

    // Hears every reported error as it is reported (none: nobody listens).
    using Listener = std::function<void(const Entry& reported)>;
    void SetListener(Listener listener) { mListener = std::move(listener); }

    const std::vector<Entry>& Raised() const { return mRaised; }
    const std::vector<Entry>& Reported() const { return mReported; }
    void Clear();

    // The description the host gives an error number of a section.
    static std::string Describe(const std::string& section, int32_t number);

private:
    std::vector<Entry> mRaised;
    std::vector<Entry> mReported;
    Listener mListener;
};

}  // namespace tessig
