/*
 * Stores a grid as a column list and a row-major cell table in which every row holds one cell per
 * column. Mutations call Changed, which counts a draw only while Redraw is true, and SetRedraw
 * counts one more draw when drawing resumes. Rows and columns are numbered from 1.
 */
#include "platform/ui/Grid.h"

#include "platform/com/Error.h"

namespace ui {

namespace {
constexpr int32_t kInvalidValue = com::ErrorCode(0x800A0000u + 380);
constexpr int32_t kInvalidIndex = com::ErrorCode(0x800A0000u + 381);
constexpr int32_t kKeyNotUnique = com::ErrorCode(0x800A0000u + 457);
}  // namespace

void Grid::Changed() {
    if (mRedraw) ++mDrawCount;
}

void Grid::AddColumn(const std::string& key, const std::string& header, int32_t headerAlignment, int32_t headerIcon,
                     int32_t width) {
    // An empty key skips the uniqueness test, so keyless columns may repeat; keys compare with
    // letter case.
    if (!key.empty() && ColumnIndex(key) != 0)
        throw com::Error(kKeyNotUnique, Name(), "This key is already associated with an element of this collection");
    mColumns.push_back({key, header, headerAlignment, headerIcon, width, ""});
    // Each existing row gains a default cell for the new column.
    for (auto& row : mCells) row.resize(mColumns.size());
    Changed();
}

int32_t Grid::ColumnIndex(const std::string& key) const {
    for (int32_t i = 0; i < Columns(); ++i)
        if (mColumns[i].Key == key) return i + 1;
    return 0;
}

const Grid::Column& Grid::ColumnAt(int32_t column) const {
    if (column < 1 || column > Columns()) throw com::Error(kInvalidIndex, Name(), "Invalid column");
    return mColumns[column - 1];
}

int32_t Grid::ColumnWidth(const std::string& key) const {
    int32_t column = ColumnIndex(key);
    if (column == 0) throw com::Error(kInvalidValue, Name(), "Invalid column key");
    return mColumns[column - 1].Width;
}

void Grid::DragColumnWidth(int32_t column, int32_t width) {
    // The column is validated before the event is raised, so handlers still read the old width.
    ColumnAt(column);
    RaiseEvent("ColumnWidthChanging", {com::Variant(column), com::Variant(width)});
    mColumns[column - 1].Width = width;
    Changed();
}

std::string Grid::ColumnTag(int32_t column) const { return ColumnAt(column).Tag; }

void Grid::SetColumnTag(int32_t column, const std::string& tag) {
    ColumnAt(column);
    mColumns[column - 1].Tag = tag;
}

void Grid::SetRows(int32_t rows) {
    if (rows < 0) throw com::Error(kInvalidValue, Name(), "Invalid property value");
    mRows = rows;
    // New rows are built with one cell per current column; shrinking drops rows from the end.
    mCells.resize(rows, std::vector<Cell>(mColumns.size()));
    Changed();
}

Grid::Cell& Grid::At(int32_t row, int32_t column) {
    if (row < 1 || column < 1 || column > Columns()) throw com::Error(kInvalidIndex, Name(), "Invalid cell");
    // Writing past the last row grows the grid through SetRows, which counts as a change of its
    // own; reading through CellAt never grows it.
    if (row > mRows) SetRows(row);
    return mCells[row - 1][column - 1];
}

const Grid::Cell& Grid::CellAt(int32_t row, int32_t column) const {
    if (row < 1 || row > mRows || column < 1 || column > Columns())
        throw com::Error(kInvalidIndex, Name(), "Invalid cell");
    return mCells[row - 1][column - 1];
}

void Grid::CellDetails(int32_t row, int32_t column, const com::Variant& text, int32_t alignment, int32_t icon,
                       int32_t backColor, int32_t foreColor, std::optional<ui::Font> font, int32_t indent) {
    At(row, column) = Cell{text, alignment, icon, backColor, foreColor, std::move(font), indent};
    Changed();
}

void Grid::SetCellForeColor(int32_t row, int32_t column, int32_t colour) {
    At(row, column).ForeColor = colour;
    Changed();
}

Grid::Boundary Grid::CellBoundary(int32_t row, int32_t column) const {
    if (row < 1 || column < 1 || column > Columns()) throw com::Error(kInvalidIndex, Name(), "Invalid cell");
    Boundary boundary;
    // Example: with column widths 64 and 100, column 2 of row 1 gives Left 960, Top 285, Width
    // 1500 and Height 285. A row past Rows() still gets a boundary.
    for (int32_t i = 1; i < column; ++i) boundary.Left += mColumns[i - 1].Width * kTwipsPerUnit;
    boundary.Top = row * kRowHeight;  // the header row stands above row 1
    boundary.Width = mColumns[column - 1].Width * kTwipsPerUnit;
    boundary.Height = kRowHeight;
    return boundary;
}

void Grid::Clear() {
    mCells.clear();
    mRows = 0;
    // The columns stay, but the current column goes back to 0.
    mCurrentColumn = 0;
    Changed();
}

void Grid::SetRedraw(bool redraw) {
    // Only a change from false to true counts a draw, so setting true repeatedly adds nothing.
    bool resumed = redraw && !mRedraw;
    mRedraw = redraw;
    if (resumed) ++mDrawCount;
}

// The views read only the column of the current cell (the verdict column clicked).
void Grid::SetCurrentCell(int32_t, int32_t column) {
    mCurrentColumn = column;
}

void Grid::MouseDownOnCell(int32_t row, int32_t column, int16_t button) {
    SetCurrentCell(row, column);
    // Shift and both coordinates are always sent as 0.
    RaiseEvent("MouseDown", {com::Variant(button), com::Variant(int16_t(0)), com::Variant(0.0f), com::Variant(0.0f)});
}

}  // namespace ui
