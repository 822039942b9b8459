#pragma once
// The pacemaker refractory-period test element (test type 1000): after the pacemaker set-up the
// analyzer measures the paced and the sensed refractory period ("PARAUTO"); the wait may be
// limited by the plug-in's "PacerRefractoryTimeout" (seconds). Stop cancels the measurement.
#include "testtypes/frame/CCountdown.h"
#include "testtypes/pacer/common/CTestPacerMeasure.h"

namespace vandrel {

class CTestPacerRef : public CTestPacerMeasure {
public:
    CTestPacerRef();

protected:
    void RunTest() override;

private:
    // The wait for the measurement: "PARAUTO" until a reply, Stop or the time-out (0: none).
    std::string WaitForRefractoryReply(int32_t seconds);
    // Asks "PARAUTO" until a reply, Stop or the time-out.
    std::string PollRefractoryReply();
    void OnWaitTick(int32_t lRemainingMs);

    // Counts the refractory wait down, one tick a second.
    CCountdown mWaitTimer;
    bool mfTimedOut = false;
};

}  // namespace vandrel
