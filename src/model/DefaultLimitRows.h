#pragma once
// The fixed limit rows of the measuring test types: the measurement keys a standard can limit
// for a test type, each with its unit and whether its bound is computed from the preset value.
// A new standard gets these limits and the limit editor shows these rows. They are read from
// the test type's measurement table (MeasurementTable.h).
#include <cstdint>
#include <string>
#include <vector>

namespace vandrel {

struct DefaultLimitRow {
    const char* Key;   // four upper-case letters, the measurement key or its first four characters
    const char* Name;  // text id, shown only in the limit editor
    const char* Unit;  // text id
    bool Formula;      // the bound is the preset value plus a percentage of it
};

// The formula that a formula row's limit gets: X the preset value, Y the entered bound in percent.
inline constexpr const char* kDefaultLimitFormula = "X+(X*Y%)";

// The operator list that the limit editor offers for a formula row.
std::string DefaultLimitOperators();

// The rows of a test type, in order; no rows for the operator-verdict types and unknown ids.
// Valid once the library has loaded (every type registers its table then).
const std::vector<DefaultLimitRow>& DefaultLimitRows(int32_t iTestID);

}  // namespace vandrel
