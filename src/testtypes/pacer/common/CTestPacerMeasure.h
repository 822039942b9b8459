#pragma once
// What the measuring pacemaker test elements (pulse parameters, refractory period, sensitivity)
// share on top of the measuring run frame: the pacemaker set-up and its ends, the wait for a
// pacemaker that is not there yet, and the end of a run on the analyzer's measurement reply.
// A type brings its own measurement and its wait for it.
#include <memory>
#include <string>
#include <vector>

#include "testtypes/frame/CMeasuringTestFrame.h"
#include "testtypes/pacer/common/PacerSetupChain.h"

namespace vandrel {

class CResultPacerMeasure;

class CTestPacerMeasure : public CMeasuringTestFrame {
protected:
    using CMeasuringTestFrame::CMeasuringTestFrame;

    // Seven steps, the third and fourth naming the amplitude and the rate to set on the
    // pacemaker (the tests that wait for one measurement).
    std::vector<std::string> GetInstructions() override;

    // The result of this run, its presets taken from the configuration as it is now (the
    // operator may have edited it since the result was made).
    std::shared_ptr<CResultPacerMeasure> ResultForRun();
    // "IDENT", "REMOTE", "MODE=<sMode>" and the set-up commands. True when the analyzer accepted
    // them all; otherwise the run has ended without a result and the operator has been told why
    // (the smaller model, a refused command or error reply, a setting no command can be built
    // from), unless the operator stopped it.
    bool SetUpPacemaker(const std::string& sMode, const std::vector<PacerSetupCommand>& commands);
    // The analyzer's measurement reply ends the run: an error reply, or nothing at all after a
    // Stop, ends it without a result; otherwise the result keeps the reply, and it is judged and
    // shown and the analyzer identified.
    void CompleteWithReply(const std::string& sReply);
    // The "no pacer detected" box.
    void ShowNoPacer();
    // A reply that did not accept a command ends the run without a result: an error reply
    // shows its box (a communication error, or the analyzer's own code), a stray text is shown
    // as the analyzer said it, an empty one as a communication error.
    void EndRunOnReply(const std::string& sReply);
};

}  // namespace vandrel
