#pragma once
// Whole energy runs: the run fixture with the energy test's element, configuration and result.
#include "RunFixture.h"
#include "testtypes/defib/energy/CConfigEnergy.h"
#include "testtypes/defib/energy/CResultEnergy.h"

namespace vandrel::e2e {

class EnergyRunFixture : public RunFixture {
protected:
    std::shared_ptr<tessig::ITestElement> NewElement() { return RunFixture::NewElement("TessigVandrelK40Test.CTestEnergy", 100); }
    std::shared_ptr<CConfigEnergy> ConfigOf(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CConfigEnergy>(element->Configuration());
    }
    std::shared_ptr<CResultEnergy> ResultOf(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CResultEnergy>(element->Result());
    }
    // Adds a standard to the element whose energy limit has the plain bounds given, and selects it.
    void SelectEnergyStandard(const std::shared_ptr<tessig::ITestElement>& element, float high, float low) {
        SelectStandard(element, "ENGY", high, low);
    }
};

}  // namespace vandrel::e2e
