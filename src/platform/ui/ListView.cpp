/*
 * Keeps list view rows, each a main cell plus its sub-item cells, and a map from each row key in
 * lower case to its row number for FindItem. Columns and rows are numbered from 1, and
 * ColumnHeader and RowAt turn a bad number into an out-of-bounds error.
 */
#include "platform/ui/ListView.h"
#include "platform/com/Text.h"

#include <algorithm>
#include <cctype>

#include "platform/com/Error.h"

namespace ui {

namespace {
constexpr int32_t kOutOfBounds = com::ErrorCode(0x800A0000u + 35600);
constexpr int32_t kNotFound = com::ErrorCode(0x800A0000u + 35601);
constexpr int32_t kKeyNotUnique = com::ErrorCode(0x800A0000u + 35602);

// Sub-item keys compare without regard to letter case, as row keys do through lower-casing.
bool SameKey(const std::string& a, const std::string& b) { return com::EqualsNoCase(a, b); }
}  // namespace

int32_t ListView::AddColumn(const std::string& key, const std::string& text, float width) {
    mColumns.push_back({key, text, width});
    // Returns the new column's number, so the first column is 1.
    return ColumnCount();
}

ListView::Column& ListView::ColumnHeader(int32_t index) {
    if (index < 1 || index > ColumnCount()) throw com::Error(kOutOfBounds, Name(), "Index out of bounds");
    return mColumns[index - 1];
}

ListView::Row& ListView::RowAt(int32_t row) {
    if (row < 1 || row > ItemCount()) throw com::Error(kOutOfBounds, Name(), "Index out of bounds");
    return mRows[row - 1];
}

const ListView::Row& ListView::RowAt(int32_t row) const {
    if (row < 1 || row > ItemCount()) throw com::Error(kOutOfBounds, Name(), "Index out of bounds");
    return mRows[row - 1];
}

int32_t ListView::AddItem(const std::string& key, const std::string& text) {
    // The row number the item will get is recorded first, and a duplicate key in any letter case
    // throws before the row is added. Empty keys are not indexed and may repeat.
    if (!key.empty() && !mRowOfKey.emplace(com::LowerCase(key), ItemCount() + 1).second)
        throw com::Error(kKeyNotUnique, Name(), "Key is not unique in collection");
    Row row;
    row.cell.Key = key;
    row.cell.Text = text;
    mRows.push_back(row);
    return ItemCount();
}

int32_t ListView::FindItem(const std::string& key) const {
    // An empty key finds nothing, and 0 means no row.
    if (key.empty()) return 0;
    auto found = mRowOfKey.find(com::LowerCase(key));
    return found == mRowOfKey.end() ? 0 : found->second;
}

ListView::Cell& ListView::Item(int32_t row) { return RowAt(row).cell; }

void ListView::AddSubItem(int32_t row, const std::string& key, const std::string& text) {
    auto& r = RowAt(row);
    // A key needs to be unique only within its own row, and empty keys may repeat.
    for (auto& sub : r.subItems)
        if (!key.empty() && SameKey(sub.Key, key)) throw com::Error(kKeyNotUnique, Name(), "Key is not unique in collection");
    Cell cell;
    cell.Key = key;
    cell.Text = text;
    r.subItems.push_back(cell);
}


ListView::Cell& ListView::SubItem(int32_t row, const std::string& key) {
    for (auto& sub : RowAt(row).subItems)
        if (SameKey(sub.Key, key)) return sub;
    // A row with no matching key raises a not-found error, where FindItem would return 0.
    throw com::Error(kNotFound, Name(), "Element not found");
}

void ListView::ClearItems() {
    mRows.clear();
    mRowOfKey.clear();
    mSelected = 0;
}

void ListView::SetSelectedIndex(int32_t row) {
    // 0 clears the selection without a range check; any other row must exist.
    if (row != 0) RowAt(row);
    mSelected = row;
}

void ListView::MouseDown(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent("MouseDown", {com::Variant(button), com::Variant(shift), com::Variant(x), com::Variant(y)});
}

}  // namespace ui
