#pragma once
// The expected results of one test element: the standards attached to it, each with its limits
// per measurement key. It makes new standards (the catalogue's copy, else the default rows of
// the element's test type), stores them as "ExpectedResult", tells which selected standards a
// measurement fails and hands the standards to the report rows.
#include <cstdint>
#include <memory>
#include <string>

#include "host/ILimitData.h"

namespace tessig {
class ILimit;
}

namespace vandrel {

class CLimitData : public tessig::ILimitData, public std::enable_shared_from_this<CLimitData> {
public:
    CLimitData();
    ~CLimitData() override;

    // Adds the default limit rows of the test type to the standard.
    void CreateTestLimits(const std::shared_ptr<tessig::IStandard>& istStd, int32_t iTestID);
    // Adds the rows of the test type to the host's limit editor control ("TessigView.XLimitView").
    void ParseLimitsToDialog(const com::ObjectPtr& xlv, int32_t iTestID);

    void AttachOwner(const std::shared_ptr<tessig::ITestElement>& owner, bool fDialogEnabled);
    void CopyStandardsFrom(const std::shared_ptr<tessig::ILimitData>& other);
    // No standards, held as an empty collection: what a copy holds once its standards are cleared.
    void StartWithEmptyStandards();
    void AddLimit(const std::shared_ptr<tessig::IStandard>& standard, const std::string& key, const std::string& unit,
                  const std::string& formula);
    bool DialogEnabled() const { return mDialogEnabled; }
    void SetDialogEnabled(bool value) { mDialogEnabled = value; }

    // ILimitData
    std::string Description() override { return ""; }
    void SetDescription(const std::string&) override {}
    bool HasDialog() override { return mDialogEnabled; }
    std::shared_ptr<tessig::IStandardCollection> Standards() override { return mStandards; }
    std::shared_ptr<tessig::ITestElement> Owner() override { return mOwner.lock(); }
    std::shared_ptr<tessig::ILimitData> Clone() override;
    std::shared_ptr<tessig::IDialog> CreateDialog() override;
    std::shared_ptr<tessig::IStandard> CreateStandard(const std::string& sAlphaName,
                                                      const std::string& sCompleteName) override;
    void Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn, const std::shared_ptr<tessig::IProtocol>& iprLog) override;
    std::shared_ptr<tessig::IXmlElement> Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner) override;
    void PrintReport(const std::shared_ptr<tessig::IReport>& iarReport,
                     const std::shared_ptr<tessig::ITestSetup>& itsSetup) override;
    void UpdateLimits(const std::shared_ptr<tessig::IProtocol>&) override {}
    std::shared_ptr<tessig::IStandardCollection> FindFailedStandards(
        const std::shared_ptr<tessig::IMeasurement>& imeMeas,
        const std::shared_ptr<tessig::IStandardCollection>& iscSelected) override;

private:
    std::shared_ptr<tessig::IStandardCollection> mStandards;  // none until a standard is made or loaded
    std::weak_ptr<tessig::ITestElement> mOwner;               // the element holds this object
    bool mDialogEnabled = true;
};

}  // namespace vandrel
