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

// ---- The plug-in's own texts ----
// Messages that no catalogue text covers, each a text id with its English default after the
// "::", shown through the translator like every other text so that a translation can reach
// them. The catalogue's own ids stay below 21000; each family keeps a block of a hundred ids
// of its own from there, in a block of lines of its own below.

// Pacemaker tests: 21300 to 21399.
namespace pacertext {
inline constexpr const char* kUnknownSetting =
    "21300::The setting \"%%1\" of this test holds a choice that is not offered any more (it may have been "
    "saved in another language). Please choose it again in the test's configuration.";
inline constexpr const char* kNoRefractoryPeriod =
    "21301::The analyzer reported no refractory period within %%1 seconds. Please check the pacemaker and its "
    "connections and try again.";
inline constexpr const char* kRateRefused =
    "21302::The analyzer refused the rate command \"%%1\" (reply \"%%2\"). The test was ended.";
inline constexpr const char* kAnalyzerCode =
    "21303::The analyzer ended the test with its error code %%1, so the test could not be completed. Check the "
    "analyzer and the test's configuration, then start the test again.";
inline constexpr const char* kStrayReply =
    "21304::The analyzer answered \"%%1\", which is no answer this test knows, so the test could not be "
    "completed. Check the analyzer and its connection, then start the test again.";
inline constexpr const char* kNoReading =
    "21305::The analyzer sent no reading of the pacemaker's pulses that held a value, so nothing was measured. "
    "Check the pacemaker and its connections, then start the test again.";
inline constexpr const char* kLoadNotListed = "21306::%%1 (not in the list)";
inline constexpr const char* kAll[] = {kUnknownSetting, kNoRefractoryPeriod, kRateRefused, kAnalyzerCode,
                                       kStrayReply,     kNoReading,          kLoadNotListed};
}  // namespace pacertext

}  // namespace vandrel
