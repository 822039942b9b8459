#pragma once
// The texts and small helpers that every test type of the library shares: the plug-in's id and
// translation section, the titles of its message boxes, the library's version, and numbers as
// the user types and reads them.
#include <string>

#include "model/PlugInIds.h"
#include "model/ValueFormat.h"  // FormatLocal: numbers as the user reads them

namespace vandrel {

// The library's version ("1.0.0"), as the configurations store it.
std::string LibraryVersion();

// A number typed in the user's locale (its decimal separator, or "."); false when it is none.
bool ReadLocalNumber(std::string text, double& value);

// The plug-in's own texts: the messages it shows beyond the product's text table (a stored
// setting that cannot run, a reply that cannot be read, a run that measured too little). Each is
// a text id with its English default, shown through the translator like every other text, so a
// language table reaches them. Their ids lie from 30000 to 30999, which no text of the product
// uses; each family keeps a block of its own below.
namespace texts {

// ---- Defibrillator tests: 30100 to 30199 ----
// %%1 the setting's label, %%2 the stored wave name.
inline constexpr const char* kDefibUnknownWave =
    "30100::The setting \"%%1\" of this test holds \"%%2\", which is not a wave the analyzer knows. Choose it "
    "again in the test's configuration.";
// %%1 the discharges, %%2 the minutes of a stored configuration.
inline constexpr const char* kDefibNothingToCollect =
    "30101::This test is configured to collect %%1 discharges in %%2 minutes. Set at least one discharge and one "
    "minute in the test's configuration.";
// %%1 and %%2 the labels of the total and the per-minute count.
inline constexpr const char* kDefibNoDischargeWindow =
    "30102::%%1 / %%2: this test needs at least one discharge per minute and one in total. Change the test's "
    "configuration.";
// Follows the communication-error text; %%1 the reply as it came.
inline constexpr const char* kDefibUnreadableReport = "30103::The analyzer's discharge report could not be read: \"%%1\".";
// %%1 the discharges detected, %%2 the discharges configured, %%3 the minutes, %%4 the plural ending.
inline constexpr const char* kDefibMissingPulses =
    "30104::Test Failed!  Detected %%1 of %%2 discharges within %%3 minute%%4.";
inline constexpr const char* kDefibTexts[] = {kDefibUnknownWave, kDefibNothingToCollect, kDefibNoDischargeWindow,
                                              kDefibUnreadableReport, kDefibMissingPulses};
// ---- End of the defibrillator tests ----

// ---- Pacemaker tests: 30300 to 30399 ----
inline constexpr const char* kUnknownSetting =
    "30300::The setting \"%%1\" of this test holds a choice that is not offered any more (it may have been "
    "saved in another language). Please choose it again in the test's configuration.";
inline constexpr const char* kNoRefractoryPeriod =
    "30301::The analyzer reported no refractory period within %%1 seconds. Please check the pacemaker and its "
    "connections and try again.";
inline constexpr const char* kRateRefused =
    "30302::The analyzer refused the rate command \"%%1\" (reply \"%%2\"). The test was ended.";
inline constexpr const char* kAnalyzerCode =
    "30303::The analyzer ended the test with its error code %%1, so the test could not be completed. Check the "
    "analyzer and the test's configuration, then start the test again.";
inline constexpr const char* kStrayReply =
    "30304::The analyzer answered \"%%1\", which is no answer this test knows, so the test could not be "
    "completed. Check the analyzer and its connection, then start the test again.";
inline constexpr const char* kNoReading =
    "30305::The analyzer sent no reading of the pacemaker's pulses that held a value, so nothing was measured. "
    "Check the pacemaker and its connections, then start the test again.";
inline constexpr const char* kLoadNotListed = "30306::%%1 (not in the list)";
inline constexpr const char* kPacerTexts[] = {kUnknownSetting, kNoRefractoryPeriod, kRateRefused, kAnalyzerCode,
                                       kStrayReply,     kNoReading,          kLoadNotListed};
// ---- End of the pacemaker tests ----

// ---- Operator-verdict frame and ECG tests: 30500 to 30599 ----
// %%1 the analyzer's error code.
inline constexpr const char* kAnalyzerRefusedSimulation =
    "30500::The analyzer refused a command of the test (error %%1), so the signal was not simulated and the test "
    "takes no verdict. Check the analyzer and the test's configuration, then start the test again.";
// %%1 the stored arrhythmia code.
inline constexpr const char* kUnknownArrhythmia =
    "30510::The arrhythmia of this test (code %%1) is not one the analyzer can simulate. Choose the arrhythmia "
    "again in the test's configuration.";
// %%1 the stored wave code.
inline constexpr const char* kUnknownPerformanceWave =
    "30511::The performance wave of this test (code %%1) is not one the analyzer can simulate. Choose the wave "
    "again in the test's configuration.";
// %%1 the stored index into the width list.
inline constexpr const char* kRWaveWidthNotInList =
    "30512::The R-wave width of this test (entry %%1 of the width list) is not one the test can simulate. Choose "
    "the width again in the test's configuration.";
// %%1 the stored index into the amplitude list.
inline constexpr const char* kRWaveAmplitudeNotInList =
    "30513::The R-wave amplitude of this test (entry %%1 of the amplitude list) is not one the test can simulate. "
    "Choose the amplitude again in the test's configuration.";
// %%1 the analyzer's error code.
inline constexpr const char* kRWaveStepRefused =
    "30514::The analyzer refused the next step of the test (error %%1), so the stepping ended there. Give the "
    "verdict on the steps simulated so far, or check the analyzer and start the test again.";
inline constexpr const char* kVerdictAndEcgTexts[] = {kAnalyzerRefusedSimulation, kUnknownArrhythmia,
                                                      kUnknownPerformanceWave,    kRWaveWidthNotInList,
                                                      kRWaveAmplitudeNotInList,   kRWaveStepRefused};
// ---- End of the operator-verdict frame and ECG tests ----

}  // namespace texts

}  // namespace vandrel
