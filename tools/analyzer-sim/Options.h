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

// One line per key, for --help.
std::string OptionHelp();

}  // namespace analyzer_sim
