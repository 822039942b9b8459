#pragma once
// What the simulated analyzer sends back for one command line, its reply pieces joined.
#include <string>

#include "analyzer-sim/Analyzer.h"

inline std::string Answer(analyzer_sim::Analyzer& analyzer, const std::string& command) {
    std::string text;
    for (const auto& piece : analyzer.Handle(command).Pieces) text += piece.Bytes;
    return text;
}
