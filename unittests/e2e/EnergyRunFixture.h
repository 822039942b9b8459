#pragma once
// Whole energy runs: a real energy test element performed in its guide against the analyzer
// simulator on a pseudo-terminal, through the real driver and serial layer. The test acts as
// the operator: its clicks are posted onto the message loop and arrive nested inside the run's
// waits, as real clicks do.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/HostFixture.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/SimulatorFixture.h"
#include "host/CTestSetup.h"
#include "host/ITestElement.h"
#include "testtypes/defib/energy/CConfigEnergy.h"
#include "testtypes/defib/energy/CResultEnergy.h"
#include "testtypes/frame/CTestElementFrame.h"

namespace vandrel::e2e {

class EnergyRunFixture : public SimulatorFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new energy test element, as the catalogue would make it.
    std::shared_ptr<tessig::ITestElement> NewElement();
    std::shared_ptr<CConfigEnergy> ConfigOf(const std::shared_ptr<tessig::ITestElement>& element);
    std::shared_ptr<CResultEnergy> ResultOf(const std::shared_ptr<tessig::ITestElement>& element);
    // Adds a standard to the element whose energy limit is preset ±15 %, and selects it for the run.
    void SelectEnergyStandard(const std::shared_ptr<tessig::ITestElement>& element, float high, float low);

    // The guide of the element being performed (none outside Perform).
    std::shared_ptr<FVandrelK40TestGuide> Guide(const std::shared_ptr<tessig::ITestElement>& element);
    // Clicks a toolbar item of the guide now (inside a posted action).
    void Click(const std::shared_ptr<tessig::ITestElement>& element, int32_t item);
    // Runs the action on the message loop once the condition holds (checked every few ms,
    // also inside nested waits).
    void When(std::function<bool()> condition, std::function<void()> action);
    // The operator: starts the test as soon as the guide is shown, then presses `finish`
    // once the run has ended (0: nothing).
    void StartThen(const std::shared_ptr<tessig::ITestElement>& element, int32_t finish);
    // The guide is shown and its toolbar is not in the running mode.
    bool RunEnded(const std::shared_ptr<tessig::ITestElement>& element);

    std::vector<std::string> Commands() { return SentCommands(); }

    tessig::test::HostEnvironment mHost;
    std::shared_ptr<tessig::CTestSetup> mSetup;
    std::unique_ptr<ScriptedMessageBoxes> mBoxes;
    bool mStarted = false;
    std::vector<std::shared_ptr<tessig::ITestElement>> mElements;
};

}  // namespace vandrel::e2e
