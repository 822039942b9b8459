#pragma once
// The fifteen performance waves that the analyzer simulates, by code (200 to 214): one table
// that the configuration's command, the result's measurement name, the editor's list and the
// report all read.
#include <cstdint>
#include <vector>

namespace vandrel {

struct PerfWave {
    int32_t Code;
    const char* Command;  // the whole analyzer command, "EPFWAVE=SQR,0.125"
    const char* Name;     // "20490::Square 0.125 Hz"
};

// The waves in code order: a list position is the code minus kFirstPerfWave.
const std::vector<PerfWave>& PerfWaves();
constexpr int32_t kFirstPerfWave = 200;
// The wave of a code; none for a code outside the table.
const PerfWave* FindPerfWave(int32_t code);

}  // namespace vandrel
