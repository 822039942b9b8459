#include "model/DefaultLimitRows.h"

namespace vandrel {
namespace {

// Every discharge of the defibrillator tests reports this set.
#define DISCHARGE_ROWS                                                   \
    {"ENGY", "20120::Energy", "20200::J", true},                         \
    {"PAVE", "20121::Peak Voltage", "20207::V", true},                   \
    {"PACT", "20122::Peak Current", "20208::A", true},                   \
    {"PULI", "20123::Pulse Width 50%", "20202::ms", true},               \
    {"PULH", "20124::Pulse Width 10%", "20202::ms", true},               \
    {"P1PV", "20140::Phase 1 Peak Voltage", "20207::V", true},           \
    {"P1AV", "20141::Phase 1 Average Voltage", "20207::V", true},        \
    {"P1PC", "20142::Phase 1 Peak Current", "20208::A", true},           \
    {"P1AC", "20143::Phase 1 Average Current", "20208::A", true},        \
    {"P1PW", "20144::Phase 1 Pulse Width", "20202::ms", true},           \
    {"P2PV", "20145::Phase 2 Peak Voltage", "20207::V", true},           \
    {"P2AV", "20146::Phase 2 Average Voltage", "20207::V", true},        \
    {"P2PC", "20147::Phase 2 Peak Current", "20208::A", true},           \
    {"P2AC", "20148::Phase 2 Average Current", "20208::A", true},        \
    {"P2PW", "20149::Phase 2 Pulse Width", "20202::ms", true}

const std::vector<DefaultLimitRow> kEnergyRows = {DISCHARGE_ROWS};

const std::vector<DefaultLimitRow> kChargeTimeRows = {
    {"CHTI", "20125::Charge Time", "20201::s", true},
    DISCHARGE_ROWS,
};

const std::vector<DefaultLimitRow> kSyncTimeRows = {
    {"SYNC", "20126::Sync Time", "20202::ms", true},
    DISCHARGE_ROWS,
};

const std::vector<DefaultLimitRow> kSinusRows = {
    {"ECGM", "20127::ECG Monitor", "20211::BPM", false},
};

const std::vector<DefaultLimitRow> kPacerPulseRows = {
    {"PACR", "20128::Pacer Rate", "20205::ppm", true},
    {"PACA", "20129::Pacer Amplitude", "20204::mA", true},
    {"PULW", "20130::Pulse Width", "20202::ms", true},
    {"PACE", "20131::Pacer Energy", "20214::mJ", true},
};

// Paced before sensed, although the sensed row's text number is the lower one.
const std::vector<DefaultLimitRow> kRefractoryRows = {
    {"PARP", "20133::Paced Rp", "20202::ms", false},
    {"SERP", "20132::Sensed Rp", "20202::ms", false},
};

const std::vector<DefaultLimitRow> kSensitivityRows = {
    {"SENS", "20134::Sensitivity Threshold Amplitude", "20203::mV", true},
};

// The battery-capacity charge time has no preset to compute from.
const std::vector<DefaultLimitRow> kBatteryRows = {
    {"CHTI", "20125::Charge Time", "20201::s", false},
};

const std::vector<DefaultLimitRow> kRepetitionRows = {
    {"ENGY", "20120::Energy", "20200::J", true},
};

const std::vector<DefaultLimitRow> kNoRows;

#undef DISCHARGE_ROWS

}  // namespace

std::string DefaultLimitOperators() {
    std::string list;
    for (const char* part : {"<op>", "Y", ";", "X+Y", ";", "X+(X*Y%)", "</op>"}) list += part;
    return list;
}

const std::vector<DefaultLimitRow>& DefaultLimitRows(int32_t iTestID) {
    switch (iTestID) {
        case 100: return kEnergyRows;
        case 200: return kChargeTimeRows;
        case 300: return kSyncTimeRows;
        case 400: return kSinusRows;
        case 900: return kPacerPulseRows;
        case 1000: return kRefractoryRows;
        case 1100: return kSensitivityRows;
        case 1500: return kBatteryRows;
        case 1600: return kRepetitionRows;
        default: return kNoRows;
    }
}

}  // namespace vandrel
