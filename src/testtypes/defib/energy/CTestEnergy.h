#pragma once
// The defibrillator energy test element (test type 100): one discharge into the analyzer,
// which reports energy, peak voltage and current, pulse widths (per phase for a biphasic
// pulse) and the discharge curve. The skeleton and run frame are CTestElementFrame's; this
// class adds the instruction steps and the command sequence of one run.
#include <memory>
#include <string>
#include <vector>

#include "testtypes/frame/CTestElementFrame.h"

namespace vandrel {

class CConfigEnergy;
class CResultEnergy;

class CTestEnergy : public CTestElementFrame {
public:
    static constexpr int32_t kTestID = 100;
    CTestEnergy();

protected:
    std::shared_ptr<CTestElementFrame> NewInstance() const override;
    std::shared_ptr<tessig::IConfigData> NewConfiguration() override;
    std::shared_ptr<CResultFrame> NewResult() override;
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;
    void ShowStoredResult() override;
    void ShowFreshResult() override;
    bool ShowOwnErrorReply(int32_t code) override;

private:
    // The analyzer's discharge report, or an empty text when the test was stopped first.
    std::string WaitDefibReady();
    std::shared_ptr<CConfigEnergy> Config();
    std::shared_ptr<CResultEnergy> EnergyResult();
};

}  // namespace vandrel
