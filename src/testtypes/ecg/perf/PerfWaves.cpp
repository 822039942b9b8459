/*
 * Holds the wave table and looks waves up by code. The lookup is plain arithmetic on the position,
 * so the entries must stay in code order with consecutive codes from kFirstPerfWave.
 */
#include "testtypes/ecg/perf/PerfWaves.h"

#include <cstddef>

namespace vandrel {

const std::vector<PerfWave>& PerfWaves() {
    // "EPFWAVE" takes a shape and a frequency in hertz; "EPFRWAVE" a shape, a pulse width in
    // milliseconds and a rate in beats per minute.
    static const std::vector<PerfWave> table = {
        {200, "EPFWAVE=SQR,0.125", "20490::Square 0.125 Hz"},
        {201, "EPFWAVE=SQR,002", "20491::Square 2 Hz"},
        {202, "EPFRWAVE=SQR,060,030", "20492::Pulse 30 BPM"},
        {203, "EPFRWAVE=SQR,060,060", "20493::Pulse 60 BPM"},
        {204, "EPFWAVE=SIN,0.050", "20494::Sine 0.05 Hz"},
        {205, "EPFWAVE=SIN,0.500", "20495::Sine 0.5 Hz"},
        {206, "EPFWAVE=SIN,010", "20496::Sine 10 Hz"},
        {207, "EPFWAVE=SIN,040", "20497::Sine 40 Hz"},
        {208, "EPFWAVE=SIN,050", "20498::Sine 50 Hz"},
        {209, "EPFWAVE=SIN,060", "20499::Sine 60 Hz"},
        {210, "EPFWAVE=SIN,100", "20500::Sine 100 Hz"},
        {211, "EPFWAVE=SIN,150", "20501::Sine 150 Hz"},
        {212, "EPFWAVE=SIN,200", "20502::Sine 200 Hz"},
        {213, "EPFWAVE=TRI,002", "20503::Triangle 2 Hz"},
        {214, "EPFWAVE=TRI,2.500", "20504::Triangle 2.5 Hz"},
    };
    return table;
}

const PerfWave* FindPerfWave(int32_t code) {
    const auto& table = PerfWaves();
    // Subtracted in 64 bits so that no int32_t code can overflow: 214 gives index 14, the last
    // entry, while 215 gives 15 and 199 gives -1, and both of those find no wave.
    int64_t index = static_cast<int64_t>(code) - kFirstPerfWave;
    if (index < 0 || index >= static_cast<int64_t>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

}  // namespace vandrel
