#pragma once
// What the pacemaker tests judged by the operator share on top of the operator-verdict run
// frame: the pacemaker set-up chain driven over the frame's command sending, with the
// operator's messages for its ends, and the end of a run (identity read, the last reply's
// error check, and verdict entry only when no error ended the run).
#include <string>
#include <vector>

#include "testtypes/frame/COperatorVerdictTestFrame.h"
#include "testtypes/pacer/common/PacerSetupChain.h"

namespace vandrel {

class CTestPacerVerdict : public COperatorVerdictTestFrame {
protected:
    using COperatorVerdictTestFrame::COperatorVerdictTestFrame;

    // "IDENT", "REMOTE", "MODE=<sMode>" and the commands. True when every command was accepted;
    // otherwise the run has ended here and, unless the operator stopped it, the operator is told
    // why (the smaller model, an unknown setting, a communication error, the analyzer's own
    // error code or a stray reply).
    bool SetUpPacer(const std::string& sMode, const std::vector<PacerSetupCommand>& commands);
    // Called between "IDENT" and "REMOTE" (the instruction steps to highlight).
    virtual void PacerIdentified() {}

    // The simulation has ended (its time, or Stop): unless the last reply reports a
    // communication error, the analyzer's identity is read and the operator may give the verdict.
    void EndSimulationRun();
    // The last reply reports a communication error (code 0 to 4): the operator is told and the
    // run is stopped. Returns whether it did.
    bool CheckLastReply();
    // Shows a message of the run (translated text, not a text id) under the analyzer title.
    void ShowRunText(const std::string& sText);

    // A setting in seconds as a timer's milliseconds (no overflow for large settings).
    static int32_t Milliseconds(int32_t seconds);

    void SetLastReply(const std::string& sReply) { mLastReply = sReply; }
    const std::string& LastReply() const { return mLastReply; }

private:
    std::string mLastReply;
};

}  // namespace vandrel
