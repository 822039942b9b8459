#pragma once
// The pacemaker pulse-parameter test element (test type 900): after the pacemaker set-up, the
// analyzer streams readings of the pacemaker's pulses (rate, amplitude, width, energy), which
// the guide shows live until the operator presses Stop; the values shown last are judged.
// It is also the frame of the other measuring pacemaker tests (refractory period, sensitivity):
// they share its set-up and its ending of a run, and bring their own measurement and wait.
#include <memory>
#include <string>
#include <vector>

#include "testtypes/frame/CMeasuringTestFrame.h"
#include "testtypes/pacer/common/PacerSetupChain.h"

namespace vandrel {

class CConfigPacerPar;
class CResultPacerPar;

class CTestPacerPar : public CMeasuringTestFrame {
public:
    CTestPacerPar();

protected:
    explicit CTestPacerPar(TestTraits traits);

    std::vector<std::string> GetInstructions() override;
    void RunTest() override;

    // ---- Shared by the measuring pacemaker tests ----
    // The result of this run, its presets taken from the configuration as it is now (the
    // operator may have edited it since the result was made).
    std::shared_ptr<CResultPacerPar> ResultForRun();
    // "IDENT", "REMOTE", "MODE=<sMode>" and the set-up commands. True when the analyzer accepted
    // them all; otherwise the run has ended without a result and the operator has been told why
    // (the smaller model, a refused command or error reply, a setting no command can be built
    // from), unless the operator stopped it.
    bool SetUpPacemaker(const std::string& sMode, const std::vector<PacerSetupCommand>& commands);
    // The analyzer's measurement reply ends the run: an error reply, or nothing at all after a
    // Stop, ends it without a result; otherwise `store` keeps the reply, and the result is judged
    // and shown and the analyzer identified.
    void CompleteWithReply(const std::string& sReply);
    // The "no pacer detected" box.
    void ShowNoPacer();
    // A reply that did not accept a command ends the run without a result: an error reply
    // shows its box (a communication error, or the analyzer's own code), a stray text is shown
    // as the analyzer said it, an empty one as a communication error.
    void EndRunOnReply(const std::string& sReply);
    // Instruction steps of the refractory and sensitivity tests: seven, the third and fourth
    // naming the amplitude and the rate to set on the pacemaker.
    std::vector<std::string> SevenSteps(const CConfigPacerPar& config);

private:
    // The live phase: every 100 ms the analyzer's newest reading is stored, judged without
    // standards and shown, until Stop. False when no reading held a value.
    bool LiveReadings(const std::shared_ptr<CResultPacerPar>& result, std::string sReading);
    void SendEscape();
};

// The seconds the refractory wait may last, from the plug-in's settings ("PacerRefractoryTimeout");
// the setting's default when it is missing or outside its range, so the wait always ends.
int32_t ReadRefractoryTimeout();

}  // namespace vandrel
