#pragma once
// The process-wide state of the test-element library: one set per process, shared by every
// test element, result, view and the guide. Everything starts empty, 0 or false when the
// library is loaded; Reset brings it back there (for tests).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/Signal.h"

namespace tessig {
class IStandard;
}

namespace vandrel {

class IVandrelK40PlugIn;

// AutoStartState values.
enum AutoStart : int32_t {
    asIdle = 0,
    asAfterAutoNext = 1,   // an automatic Next moved on to this test
    asStartWhenShown = 2,  // start the test as soon as its guide is shown
    asAfterStop = 4,
};

// A process-wide flag whose changes can be followed, so that a view shows what the flag allows
// when it changes rather than asking it over and over. Reads and writes as a plain bool; a
// write that changes the value tells the followers after it took effect.
class FollowedFlag {
public:
    FollowedFlag() = default;
    // A copy takes the value only: the followers stay with the flag they follow.
    FollowedFlag(const FollowedFlag& other) : mValue(other.mValue) {}
    FollowedFlag& operator=(const FollowedFlag& other) { return *this = other.mValue; }
    FollowedFlag& operator=(bool value) {
        if (value != mValue) {
            mValue = value;
            mChanged.Emit();
        }
        return *this;
    }
    operator bool() const { return mValue; }

    com::Signal<>::Connection Follow(std::function<void()> handler) { return mChanged.Connect(std::move(handler)); }
    void Unfollow(com::Signal<>::Connection connection) { mChanged.Disconnect(connection); }

private:
    bool mValue = false;
    com::Signal<> mChanged;
};

struct TestLibraryState {
    // The plug-in entry object, kept by GGlobals.SetPlugInPointer; gives the catalogue's standards.
    std::shared_ptr<IVandrelK40PlugIn> PlugInPointer;
    // Firmware version of the analyzer last identified or of the energy result last shown.
    std::string FirmwareVersion;
    // Type and id of the analyzer record last added to the host's analyzer list.
    std::string LastMtiType;
    int32_t LastMtiId = 0;
    int32_t AutoStartState = asIdle;
    bool AutoAdvanceFlag = false;
    // The host asked a measurement for its value: suppresses the next automatic start.
    bool ResultValueRequested = false;
    // The operator may give a pass/fail verdict in the result views.
    FollowedFlag VerdictEntryEnabled;
    // The normal-sinus view cleared its verdict marks when the heart rate was edited.
    bool VerdictCleared = false;
    int32_t TypedHeartRate = 0;
    // The standards being printed in the current report, in the limit data's order.
    std::vector<std::shared_ptr<tessig::IStandard>> ReportStandards;
    // Last discharge values, read by the waveform display and printing.
    float PulseWidth = 0.0f;  // milliseconds
    bool PulseMonophasic = false;
    float DischargeEnergy = 0.0f;  // joules
    // R-wave detection steps, filled by the R-wave configuration when it is created.
    std::array<int32_t, 20> RWaveWidths{};
    std::array<float, 20> RWaveAmplitudes{};

    void Reset();
};

// The one state object of this process.
TestLibraryState& TestLibrary();

}  // namespace vandrel
