/*
 * Keeps the registered measurement table and the limit rows derived from it for each test type id.
 * Registration fills both, and the lookups give none or an empty list for ids never registered.
 */
#include "model/DefaultLimitRows.h"

#include <map>

#include "model/MeasurementTable.h"

namespace vandrel {
namespace {

struct Registry {
    std::map<int32_t, const MeasurementTable*> Tables;
    std::map<int32_t, std::vector<DefaultLimitRow>> Rows;
};

// A function-local static, so the registry is built on first use even when a table registers
// during static initialisation.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

const std::vector<DefaultLimitRow> kNoRows;

}  // namespace

bool RegisterMeasurementTable(int32_t iTestID, const MeasurementTable& table) {
    auto& registry = TheRegistry();
    // Only the table's address is kept, so the table must outlive every lookup. Registering the
    // same id again replaces both entries.
    registry.Tables[iTestID] = &table;
    // The limit rows are the limited measurements in table order.
    auto& rows = registry.Rows[iTestID];
    rows.clear();
    for (const auto& def : table)
        if (def.Limit != MeasurementDef::NoLimit)
            rows.push_back({def.Key, def.Description, def.Unit, def.Limit == MeasurementDef::FormulaLimit});
    return true;
}

const MeasurementTable* FindMeasurementTable(int32_t iTestID) {
    auto& tables = TheRegistry().Tables;
    auto found = tables.find(iTestID);
    return found == tables.end() ? nullptr : found->second;
}

std::string DefaultLimitOperators() {
    std::string list;
    for (const char* part : {"<op>", "Y", ";", "X+Y", ";", "X+(X*Y%)", "</op>"}) list += part;
    return list;
}

const std::vector<DefaultLimitRow>& DefaultLimitRows(int32_t iTestID) {
    auto& rows = TheRegistry().Rows;
    auto found = rows.find(iTestID);
    return found == rows.end() ? kNoRows : found->second;
}

}  // namespace vandrel
