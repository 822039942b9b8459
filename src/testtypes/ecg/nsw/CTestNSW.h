#pragma once
// The normal-sinus test element (test type 400): the analyzer simulates a normal sinus rhythm
// at the configured rate and amplitude for a set time or until the operator stops it; the
// operator types the heart rate that the monitor shows into the result view and gives the
// verdict, which the view judges against the standard's limits for "ECGM".
#include <memory>

#include "testtypes/ecg/common/CTestEcgVerdict.h"

namespace vandrel {

class CTestNSW : public CTestEcgVerdict {
public:
    CTestNSW();

    // A verdict from the result view: the typed rate becomes the result's value, then the
    // result follows the verdict.
    void ItemClicked(bool fCurrentItem) override;
    // The typed heart rate, "ECGM", is the one measurement the host can list.
    com::Variant GetMeasurementList() override { return ListedMeasurements(); }

protected:
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;
    // The heart rate is judged against limits: every test made from the template can have its
    // limits edited.
    bool CopiedLimitsHaveDialog() const override { return true; }
};

}  // namespace vandrel
