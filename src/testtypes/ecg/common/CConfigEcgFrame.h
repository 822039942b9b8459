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

// A stored real number: its leading number with "." as the decimal separator; a text written
// with a decimal comma and no point ("1,5") is read with the comma as its separator, so that a
// document edited or written where the comma is the separator loads the value it shows.
double ReadStoredReal(const std::string& text);

class CConfigEcgFrame : public CConfigFrame {
public:
    // The ECG amplitude command of the ECG tests: "ECGAMPL=1.00", two decimals and "." in every
    // locale.
    static std::string AmplitudeCommand(float amplitude);

protected:
    // className: "CConfigArr"; editorName: "XArrConfig".
    CConfigEcgFrame(const std::string& className, const std::string& editorName);

    // Each reads the child when it is there and returns whether it was.
    static bool ReadReal(const std::shared_ptr<tessig::IXmlElement>& element, const std::string& name, float& value);
    // Rounded to a whole number, halves to the even neighbour.
    static bool ReadWhole(const std::shared_ptr<tessig::IXmlElement>& element, const std::string& name,
                          int32_t& value);
    // "True" or "False" in any letter case, or a number (non-zero is set); any other text is a
    // com::Error that ends the load.
    static bool ReadFlag(const std::shared_ptr<tessig::IXmlElement>& element, const std::string& name, bool& value);
};

}  // namespace vandrel
