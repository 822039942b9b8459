#pragma once
// One table per test type holds every fact of its measurements: key, description, unit, value
// type, display format, whether a standard limits it (and how), which of the result's sets
// holds it and whether the host's measurement list names it. The default limit rows, the
// measurement list and the result's measurement sets are all read from it.
#include <cstdint>
#include <vector>

namespace vandrel {

struct MeasurementDef {
    enum LimitKind : uint8_t {
        NoLimit,       // no standard limits it (the pulse type, a verdict)
        FixedLimit,    // the bound is entered as it is
        FormulaLimit,  // the bound is the preset value plus a percentage of it
    };
    // The sets of a result that hold the measurement (a bit each).
    static constexpr uint8_t kFirstSet = 1;   // made by the result's Initialize
    static constexpr uint8_t kSecondSet = 2;  // the alternative set (the biphasic pulse)
    static constexpr uint8_t kBothSets = 3;

    const char* Key;          // "ENGY"; limits match its first four characters
    const char* Description;  // text id, "20120::Energy"
    const char* Unit;         // text id, "20200::J"; "" for none
    int32_t ValueType;        // the host's value type (1 measured number, 5 text, ...)
    const char* Format;       // display format, "0.0"
    LimitKind Limit;
    uint8_t Sets;
    bool Listed;              // a row of GetMeasurementList
};

using MeasurementTable = std::vector<MeasurementDef>;

// A test type makes its table known under its test type id (once, when the library loads); the
// limit data reads the default rows from it.
bool RegisterMeasurementTable(int32_t iTestID, const MeasurementTable& table);
// None for an id without a table (the operator-verdict types).
const MeasurementTable* FindMeasurementTable(int32_t iTestID);

}  // namespace vandrel
