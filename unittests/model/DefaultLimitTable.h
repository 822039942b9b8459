/*
 * ExpectedDefaultRows pairs each test type id with its rows, built from DischargeSet alone or with
 * one row put in front by Prepend. Name and unit are text keys of the form number::default text,
 * which the tests split at "::" when they compare translated output.
 */
#pragma once
// The default limit rows every measuring test type must offer, written out row by row as the
// product documents them, so that the tests compare the code's table with an independent one.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/TestTypeIds.h"

namespace vandrel::test {

// formula true means the row offers the operator list and starts with the default formula.
struct ExpectedRow {
    std::string key, name, unit;
    bool formula;
};

// The fifteen discharge rows shared by types 100, 200 and 300.
inline std::vector<ExpectedRow> DischargeSet() {
    return {
        {"ENGY", "20120::Energy", "20200::J", true},
        {"PAVE", "20121::Peak Voltage", "20207::V", true},
        {"PACT", "20122::Peak Current", "20208::A", true},
        {"PULI", "20123::Pulse Width 50%", "20202::ms", true},
        {"PULH", "20124::Pulse Width 10%", "20202::ms", true},
        {"P1PV", "20140::Phase 1 Peak Voltage", "20207::V", true},
        {"P1AV", "20141::Phase 1 Average Voltage", "20207::V", true},
        {"P1PC", "20142::Phase 1 Peak Current", "20208::A", true},
        {"P1AC", "20143::Phase 1 Average Current", "20208::A", true},
        {"P1PW", "20144::Phase 1 Pulse Width", "20202::ms", true},
        {"P2PV", "20145::Phase 2 Peak Voltage", "20207::V", true},
        {"P2AV", "20146::Phase 2 Average Voltage", "20207::V", true},
        {"P2PC", "20147::Phase 2 Peak Current", "20208::A", true},
        {"P2AC", "20148::Phase 2 Average Current", "20208::A", true},
        {"P2PW", "20149::Phase 2 Pulse Width", "20202::ms", true},
    };
}

// Takes rest by value, so the inserted row changes only this copy; 1 + 15 gives the 16 rows of
// types 200 and 300.
inline std::vector<ExpectedRow> Prepend(ExpectedRow first, std::vector<ExpectedRow> rest) {
    rest.insert(rest.begin(), std::move(first));
    return rest;
}

// Every test type id with its rows; the operator-verdict types and unknown ids have none.
inline std::vector<std::pair<int32_t, std::vector<ExpectedRow>>> ExpectedDefaultRows() {
    // Ids 0 and 150 and UnknownTestId() are not test types; listing them with no rows checks that
    // an unlisted id yields an empty table.
    return {
        {100, DischargeSet()},
        {200, Prepend({"CHTI", "20125::Charge Time", "20201::s", true}, DischargeSet())},
        {300, Prepend({"SYNC", "20126::Sync Time", "20202::ms", true}, DischargeSet())},
        {400, {{"ECGM", "20127::ECG Monitor", "20211::BPM", false}}},
        {500, {}},
        {600, {}},
        {700, {}},
        {800, {}},
        {900,
         {{"PACR", "20128::Pacer Rate", "20205::ppm", true},
          {"PACA", "20129::Pacer Amplitude", "20204::mA", true},
          {"PULW", "20130::Pulse Width", "20202::ms", true},
          {"PACE", "20131::Pacer Energy", "20214::mJ", true}}},
        {1000,
         {{"PARP", "20133::Paced Rp", "20202::ms", false}, {"SERP", "20132::Sensed Rp", "20202::ms", false}}},
        {1100, {{"SENS", "20134::Sensitivity Threshold Amplitude", "20203::mV", true}}},
        {1200, {}},
        {1300, {}},
        {1400, {}},
        {1500, {{"CHTI", "20125::Charge Time", "20201::s", false}}},
        {1600, {{"ENGY", "20120::Energy", "20200::J", true}}},
        {0, {}},
        {150, {}},
        {UnknownTestId(), {}},
    };
}

}  // namespace vandrel::test
