#pragma once
// The run steps that every defibrillator test shares, on top of the measuring run frame: the
// analyzer set-up chain for a discharge (identity and the smaller model's load, remote mode, the
// load, defibrillator mode, the ECG simulation) and the wait for the discharge.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testtypes/defib/common/ExternalLoadSettings.h"
#include "testtypes/frame/CMeasuringTestFrame.h"

namespace vandrel {

class DefibSettings;
struct DischargeReport;

class CDefibTestFrame : public CMeasuringTestFrame {
public:
    // The record of a run names the load its discharges went into: after a run on the smaller
    // model, which has no external load, the report prints and the saved element stores the
    // internal load, while the configuration keeps the operator's external load for later runs.
    void PrintReport(const std::shared_ptr<tessig::IReport>& iarReport,
                     const std::shared_ptr<tessig::ITestSetup>& itsSetup) override;
    std::shared_ptr<tessig::IXmlElement> Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner,
                                              int32_t lSaveMode) override;
    // A stored element loaded in: its configuration is the record of its own run.
    void Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn, const std::shared_ptr<tessig::IProtocol>& iprLog) override;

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
    // The part of the set-up that every discharge needs: "IDENT" (the smaller model's internal
    // load for this run), "REMOTE", "DEFLOAD=…" and "MODE=DEFIB", each only after the previous
    // was accepted; `beforeRemote` runs once the identity is known. Returns false only when the
    // run has ended (Stop); `reply` is the last reply.
    bool SendDischargeSetUp(bool useExternalLoad, int32_t externalLoad, std::string& reply,
                            const std::function<void()>& beforeRemote = {});
    // The same, a refused command ending the run as not completed. Returns whether it goes on.
    bool SetUpDischarge(bool useExternalLoad, int32_t externalLoad, const std::function<void()>& beforeRemote = {});
    // Polls "DREADY" until the analyzer reports the discharge or the run is stopped; after Stop
    // the analyzer's wait is cancelled with ESC. Returns the report (empty when stopped first).
    // With `timedOut`, the poll belongs to a window of its own: no poll is sent once it is over
    // (also when it ran out between two polls), and a window that ran out cancels the analyzer's
    // wait with ESC as Stop does. `beforePoll` runs before every "DREADY" (to tell the driver how
    // long the analyzer may wait).
    std::string WaitForDischarge(const std::function<bool()>& timedOut = {},
                                 const std::function<void()>& beforePoll = {});
    // The discharge report of the reply that ended the wait. A reply that is none (an error
    // reply, nothing after Stop, a pulse type the analyzer does not send) ends the run without a
    // result, as not completed, and gives false: nothing was measured, so nothing is judged.
    bool TakeDischargeReport(const std::string& reply, DischargeReport& report);
    // "Standby to initiate charge in 5 seconds": counts `seconds` down in the instruction
    // pop-up, calling `onSecond` with the seconds left after each tick. Returns whether the
    // whole time ran (false: stopped meanwhile).
    bool RunStandbyCountdown(int32_t seconds, const std::function<void(int32_t)>& onSecond = {});
    // The four numbered steps of a discharge test: the energy level and the load (external, or
    // the internal load's note first), Start, then `lastStep` (a text id with "%%1" for its number).
    // `energyStep` sets the energy ("%%1" its number, "%%2" the energy).
    static std::vector<std::string> DischargeInstructions(
        float presetEnergy, bool useExternalLoad, int32_t externalLoad, const char* lastStep,
        const char* energyStep = "20230::%%1. Set defibrillator energy level to %%2J.");
    // One numbered step: "%%1" its number, "%%2" the value, when there is one. A number is
    // handed over as a number, for the translator to write as the user reads numbers.
    static std::string InstructionStep(const char* textId, int32_t number, const com::Variant& value = {});

private:
    // The load settings while the element's result is that of a run on the internal load in
    // place of the configured external one (nothing otherwise): the guard that names it.
    std::unique_ptr<ExternalLoadSettings::InternalLoadOfRun> LoadOfTheRun();

    // The external load (ohms) the last run was set to but discharged without: the smaller
    // model used its internal load instead. None when the run used the load configured.
    std::optional<int32_t> mExternalLoadNotUsed;
};

}  // namespace vandrel
