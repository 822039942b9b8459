#pragma once
// The reference run context: whether an element may run, the navigation asked for, the
// selected standards, the analyzer list and the elements reported done.
#include <vector>

#include "host/ITestSetup.h"

namespace tessig {

class CTestSetup : public ITestSetup {
public:
    CTestSetup();

    bool CanPerform(const std::shared_ptr<ITestElement>& element) override;
    void Navigate(int32_t code) override { mNavigations.push_back(code); }
    std::shared_ptr<IStandardCollection> SelectedStandards() override { return mSelected; }
    std::shared_ptr<IMtiList> MtiList() override { return mMtiList; }
    void TestDone(const std::shared_ptr<ITestElement>& element) override { mDone.push_back(element); }

    void SetCanPerform(bool allowed) { mAllowed = allowed; }
    void SetSelectedStandards(std::shared_ptr<IStandardCollection> selected) { mSelected = std::move(selected); }
    void SetMtiList(std::shared_ptr<IMtiList> list) { mMtiList = std::move(list); }
    const std::vector<int32_t>& Navigations() const { return mNavigations; }
    const std::vector<std::shared_ptr<ITestElement>>& Done() const { return mDone; }
    int32_t PerformAsked() const { return mAsked; }

private:
    bool mAllowed = true;
    int32_t mAsked = 0;
    std::shared_ptr<IStandardCollection> mSelected;
    std::shared_ptr<IMtiList> mMtiList;
    std::vector<int32_t> mNavigations;
    std::vector<std::shared_ptr<ITestElement>> mDone;
};

}  // namespace tessig
