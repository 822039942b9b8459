#pragma once
// The texts and small helpers that every test type of the library shares: the plug-in's id and
// translation section, the titles of its message boxes, the library's version, and numbers as
// the user types and reads them.
#include <string>

#include "model/PlugInIds.h"

namespace vandrel {

// The library's version ("1.0.0"), as the configurations store it.
std::string LibraryVersion();

// Formats with the display mask in the user's locale ("0.00" gives "0,50" where the decimal
// separator is a comma). Never for the wire or a stored document.
std::string FormatLocal(double value, const std::string& mask);
// A number typed in the user's locale (its decimal separator, or "."); false when it is none.
bool ReadLocalNumber(std::string text, double& value);

// ---- The plug-in's own texts ---------------------------------------------------------------
// Messages of the plug-in's own, each a text id with its English default, translated like every
// other text ("%%1" and so on filled from the arguments). Their ids lie from 30000 on, where the
// catalogue of the plug-in's texts has none; each family keeps a block of ids of its own, so
// that a translation file can take them up beside the others.
namespace texts {

// -- Operator-verdict frame and ECG tests: 31000 to 31199 --
inline constexpr const char* kAnalyzerRefusedSimulation =
    "31000::The analyzer refused a command of the test (error %%1), so the signal was not simulated and the test "
    "takes no verdict. Check the analyzer and the test's configuration, then start the test again.";
inline constexpr const char* kUnknownArrhythmia =
    "31100::The arrhythmia of this test (code %%1) is not one the analyzer can simulate. Choose the arrhythmia "
    "again in the test's configuration.";
inline constexpr const char* kUnknownPerformanceWave =
    "31101::The performance wave of this test (code %%1) is not one the analyzer can simulate. Choose the wave "
    "again in the test's configuration.";
inline constexpr const char* kRWaveWidthNotInList =
    "31102::The R-wave width of this test (entry %%1 of the width list) is not one the test can simulate. Choose "
    "the width again in the test's configuration.";
inline constexpr const char* kRWaveAmplitudeNotInList =
    "31103::The R-wave amplitude of this test (entry %%1 of the amplitude list) is not one the test can simulate. "
    "Choose the amplitude again in the test's configuration.";
inline constexpr const char* kRWaveStepRefused =
    "31104::The analyzer refused the next step of the test (error %%1), so the stepping ended there. Give the "
    "verdict on the steps simulated so far, or check the analyzer and start the test again.";

}  // namespace texts

}  // namespace vandrel
