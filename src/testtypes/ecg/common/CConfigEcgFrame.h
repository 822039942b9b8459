#pragma once
// What the configurations of the ECG tests share on top of the configuration frame: the
// "Version" child first in their stored element, and one reading of their stored numbers and
// flags, so that every setting of a kind loads a text the same way.
#include <cstdint>
#include <memory>
#include <string>

#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

// The simulation time of an ECG configuration, as the editors' duration group edits it:
// whole seconds, 0 for a simulation that runs until the operator stops it.
class IEcgDuration {
public:
    virtual ~IEcgDuration() = default;
    virtual int32_t Duration() const = 0;
    virtual void SetDuration(int32_t value) = 0;
};

class CConfigEcgFrame : public CConfigFrame {
public:
    // The ECG amplitude command of the ECG tests: "ECGAMPL=1.00", two decimals and "." in every
    // locale.
    static std::string AmplitudeCommand(float amplitude);

protected:
    // className: "CConfigArr"; editorName: "XArrConfig".
    CConfigEcgFrame(const std::string& className, const std::string& editorName);

    // The rows every ECG configuration shares: the simulation's duration (whole seconds, a day
    // at most) and the ECG amplitude ("ECGAMPL=" with two decimals), read as the ECG tests read
    // their numbers (a decimal comma reads as the point).
    static Setting DurationSetting(std::shared_ptr<const SettingMember> member);
    static Setting AmplitudeSetting(std::shared_ptr<const SettingMember> member);
};

}  // namespace vandrel
