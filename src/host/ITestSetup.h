#pragma once
// The run context the host hands to Perform.
#include <memory>

#include "platform/com/Object.h"

namespace tessig {

class IMtiList;
class IStandardCollection;
class ITestElement;

class ITestSetup : public virtual com::Object {
public:
    static constexpr int32_t navNext = 0;
    static constexpr int32_t navPrevious = 1;
    static constexpr int32_t navAbort = 2;
    static constexpr int32_t navSkip = 3;

    // False: the element must not run.
    virtual bool CanPerform(const std::shared_ptr<ITestElement>& element) = 0;
    virtual void Navigate(int32_t code) = 0;
    virtual std::shared_ptr<IStandardCollection> SelectedStandards() = 0;
    virtual std::shared_ptr<IMtiList> MtiList() = 0;
    virtual void TestDone(const std::shared_ptr<ITestElement>& element) = 0;
};

}  // namespace tessig
