#pragma once
// Whole runs of any test type: a real test element, created by its ProgID, performed in its
// guide against the analyzer simulator on a pseudo-terminal, through the real driver and serial
// layer. The test acts as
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
#include "testtypes/frame/CTestElementFrame.h"

namespace vandrel::e2e {

// What the guide says when a run lost its analyzer or met its silence.
inline constexpr const char* kCommunicationError = "The test could not be completed due to a communication error.";

// The commands of a run as the analyzer receives them: the identity query that opens it, the
// run's own commands, the identity read after a completed run (`identity`), and the return to
// local operation.
std::vector<std::string> Around(std::vector<std::string> run, bool identity);

class RunFixture : public SimulatorFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new test element of the type, as the catalogue would make it (test type id and element
    // id `testId`).
    std::shared_ptr<tessig::ITestElement> NewElement(const std::string& progId, int32_t testId);
    // An element made by the test itself (a probe type), watched like the others.
    std::shared_ptr<tessig::ITestElement> Adopt(std::shared_ptr<tessig::ITestElement> element);
    // Adds a standard whose limit of the key has the plain bounds given, and selects it for the run.
    void SelectStandard(const std::shared_ptr<tessig::ITestElement>& element, const std::string& key, float high,
                        float low);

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
    // A silent analyzer is given up on after 300 ms instead of the full reply time, for a run
    // in which it falls silent; the simulator's answers still come well within it. The full
    // reply time is given back by GiveTheFullReplyTime and by TearDown.
    static void GiveUpOnSilenceSoon();
    // A fresh run context (an empty analyzer list, no standard selected) for the next Perform.
    void NewRunContext();
    static void GiveTheFullReplyTime();
    // The run's poll for a discharge is out and unanswered: that reply has no time limit, so
    // only the run's own timers (a window, a discharge wait, the test time) end it. A clock gate
    // that lets time jump past those must hold only then, or it cuts the reply time of the
    // escape that follows.
    static bool PollingForDischarge();
    // The gate of a jumping clock, which fails the test when it opens while a reply with a time
    // limit is awaited: the cut reply would come late, into a later exchange.
    static std::function<bool()> KeepingReplyTime(std::function<bool()> gate);
    // The element as the host stores it.
    static std::string SavedXml(const std::shared_ptr<tessig::ITestElement>& element);

    std::vector<std::string> Commands() { return SentCommands(); }

    tessig::test::HostEnvironment mHost;
    std::shared_ptr<tessig::CTestSetup> mSetup;
    std::unique_ptr<ScriptedMessageBoxes> mBoxes;
    bool mStarted = false;
    std::vector<std::shared_ptr<tessig::ITestElement>> mElements;
};

}  // namespace vandrel::e2e
