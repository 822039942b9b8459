#pragma once
// The defibrillator energy test element (test type 100): one discharge into the analyzer,
// which reports energy, peak voltage and current, pulse widths (per phase for a biphasic
// pulse) and the discharge curve. The run frame and the defibrillator's set-up are shared; this
// class adds the instruction steps and the dialogue of one discharge.
#include <memory>
#include <string>
#include <vector>

#include "testtypes/defib/common/CDefibTestFrame.h"

namespace vandrel {

class CTestEnergy : public CDefibTestFrame {
public:
    CTestEnergy();

protected:
    std::vector<std::string> GetInstructions() override;
    void RunTest() override;
    void ShowStoredResult() override;
    bool ShowOwnErrorReply(int32_t code) override;
};

}  // namespace vandrel
