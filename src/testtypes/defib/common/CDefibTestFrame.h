#pragma once
// The run steps that every defibrillator test shares, on top of the measuring run frame: the
// analyzer set-up chain for a discharge (identity and the smaller model's load, remote mode, the
// load, defibrillator mode, the ECG simulation) and the wait for the discharge.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "testtypes/frame/CMeasuringTestFrame.h"

namespace vandrel {

class DefibSettings;
struct DischargeReport;

class CDefibTestFrame : public CMeasuringTestFrame {
protected:
    explicit CDefibTestFrame(TestTraits traits) : CMeasuringTestFrame(std::move(traits)) {}

    // Sends "IDENT", "REMOTE", "DEFLOAD=…", "MODE=DEFIB" and, unless the ECG wave is Off, the
    // amplitude, wave and post-shock commands, each only after the previous was accepted. The
    // smaller model has no external load: the operator is told and this run uses the internal
    // load (the settings keep what the operator set). `autoAdvance` becomes the auto-advance
    // flag once the analyzer has answered. Returns false when the run has ended: a wave setting
    // that names no wave (the operator is told which), a refused command or Stop.
    bool SetUpDefibrillator(const DefibSettings& settings, bool autoAdvance);
    // The same commands, but a refused one does not end the run: `reply` is the last reply for
    // the caller to judge once it has done what comes first (the charge-time countdown runs
    // whatever the analyzer answered). Returns false only when the run has ended.
    bool SendDefibrillatorSetUp(const DefibSettings& settings, bool autoAdvance, std::string& reply);
    // Polls "DREADY" until the analyzer reports the discharge or the run is stopped; after Stop
    // the analyzer's wait is cancelled with ESC. Returns the report (empty when stopped first).
    std::string WaitForDischarge();
    // The same for a run with a time limit of its own: `timedOut` ends the wait like Stop (ESC
    // included), and `beforePoll` runs before every "DREADY".
    std::string WaitForDischarge(const std::function<bool()>& timedOut, const std::function<void()>& beforePoll);
    // The discharge report of the reply that ended the wait. A reply that is none (an error
    // reply, nothing after Stop, a pulse type the analyzer does not send) ends the run without a
    // result, as not completed, and gives false: nothing was measured, so nothing is judged.
    bool TakeDischargeReport(const std::string& reply, DischargeReport& report);
    // The four numbered steps of a discharge test: the energy level and the load (external, or
    // the internal load's note first), Start, then `lastStep` (a text id with "%%1" for its number).
    static std::vector<std::string> DischargeInstructions(float presetEnergy, bool useExternalLoad,
                                                          int32_t externalLoad, const char* lastStep);
};

}  // namespace vandrel
