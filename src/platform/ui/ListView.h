#pragma once
// A list view in report view: columns with a header and a width, rows (list items) with a key
// and a text, and per row sub-items by key. Each cell has its own tool tip, boldness and colour.
// Rows are numbered from 1; keys are found without regard to letter case, through an index, so
// that a list of many thousand rows fills in linear time.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

constexpr int16_t lvwIcon = 0;
constexpr int16_t lvwReport = 3;

class ListView : public Control {
public:
    struct Cell {
        std::string Key;
        std::string Text;
        std::string ToolTipText;
        bool Bold = false;
        int32_t ForeColor = vbWindowText;
    };
    struct Column {
        std::string Key;
        std::string Text;
        float Width = 1440;
    };

    ListView() { SetBackColor(vbWindowBackground); }

    int16_t View() const { return mView; }
    void SetView(int16_t view) { mView = view; }

    int32_t AddColumn(const std::string& key, const std::string& text, float width);
    int32_t ColumnCount() const { return static_cast<int32_t>(mColumns.size()); }
    // Columns by index from 1; an index outside is an "index out of bounds" error.
    Column& ColumnHeader(int32_t index);

    // Adds a row at the end and returns its index; a key already used is an error.
    int32_t AddItem(const std::string& key, const std::string& text);
    int32_t ItemCount() const { return static_cast<int32_t>(mRows.size()); }
    // The row with that key, 0 when there is none.
    int32_t FindItem(const std::string& key) const;
    // The row's own cell (its key and text); an index outside is an "index out of bounds" error.
    Cell& Item(int32_t row);
    // Adds a sub-item to a row; a key already used in the row is an error.
    void AddSubItem(int32_t row, const std::string& key, const std::string& text);
    // A sub-item by key; a missing key is an "element not found" error.
    Cell& SubItem(int32_t row, const std::string& key);
    // The row's sub-items in the order of the columns they fill (what a drawing of the list shows).
    const std::vector<Cell>& SubItems(int32_t row) const { return RowAt(row).subItems; }
    void ClearItems();

    // The selected row, 0 for none.
    int32_t SelectedIndex() const { return mSelected; }
    void SetSelectedIndex(int32_t row);

    // Draws the list again (counted, so a test can see it).
    void Refresh() { ++mRefreshCount; }
    int32_t RefreshCount() const { return mRefreshCount; }

    // The operator presses a mouse button on the list: raises "MouseDown"(Button, Shift, x, y).
    void MouseDown(int16_t button, int16_t shift = 0, float x = 0, float y = 0);

private:
    struct Row {
        Cell cell;
        std::vector<Cell> subItems;
    };
    Row& RowAt(int32_t row);
    const Row& RowAt(int32_t row) const;
    int16_t mView = lvwIcon;
    std::vector<Column> mColumns;
    std::vector<Row> mRows;
    std::unordered_map<std::string, int32_t> mRowOfKey;  // lower-cased key -> row
    int32_t mSelected = 0;
    int32_t mRefreshCount = 0;
};

}  // namespace ui
