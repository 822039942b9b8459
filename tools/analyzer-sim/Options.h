#pragma once
// The simulator's settings and faults as "key=value" texts, shared by the analyzer-sim program
// (--option) and the command-line host (--sim-option). `OptionHelp()` lists the keys.
#include <string>

#include "analyzer-sim/AnalyzerTypes.h"

namespace analyzer_sim {

class Simulator;

// "K40DP" or "K30D".
bool ParseModel(const std::string& text, AnalyzerModel& model);

// Applies one "key=value" to the simulator. On a bad key or value returns false and says why
// in `error`; the simulator is then unchanged.
bool ApplyOption(Simulator& sim, const std::string& keyValue, std::string& error);

// The discharge report of a test type's mode, before any option changes it: the charge-time
// test (200) gets a charge time of 5.3 s in field 8 (after the phase values of a biphasic
// pulse), the battery test (1500) the same in the last seven characters ("0005.30"), the sync
// test (300) a shock that was not synchronised ("X" in its sync field) until a sync time is
// given. Other types keep the default report. Also the option "test=ID".
void ApplyTestProfile(Simulator& sim, int testId);

// One line per key, for --help.
std::string OptionHelp();

}  // namespace analyzer_sim
