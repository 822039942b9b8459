#pragma once
// A grid of cells: columns added with a key, header text, header alignment, header picture, width
// and a text tag; cells by row and column (from 1) with text, alignment, picture number (from an
// image list, -1 for none), colours, font and indent. Drawing can be suspended while cells change.
// Events: "MouseDown"(Button, Shift, x, y) for a press on a cell, "ColumnWidthChanging"(Column,
// NewWidth) while the operator drags a column's edge.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/ImageList.h"

namespace ui {

// A colour of -1 means the grid's default.
constexpr int32_t kDefaultColour = -1;

class Grid : public Control {
public:
    struct Cell {
        com::Variant Text;
        int32_t Alignment = 0;
        int32_t Icon = -1;
        int32_t BackColor = kDefaultColour;
        int32_t ForeColor = kDefaultColour;
        std::optional<ui::Font> CellFont;  // none: the grid's font
        int32_t Indent = 0;
    };
    struct Column {
        std::string Key;
        std::string Header;
        int32_t HeaderAlignment = 0;
        int32_t HeaderIcon = -1;
        int32_t Width = 64;
        std::string Tag;
    };

    Grid() { SetBackColor(vbWindowBackground); }

    // Adds a column at the end; a key already used is an error.
    void AddColumn(const std::string& key, const std::string& header, int32_t headerAlignment, int32_t headerIcon,
                   int32_t width);
    int32_t Columns() const { return static_cast<int32_t>(mColumns.size()); }
    // The number of the column with that key, 0 when there is none.
    int32_t ColumnIndex(const std::string& key) const;
    const Column& ColumnAt(int32_t column) const;
    int32_t ColumnWidth(const std::string& key) const;
    // The operator drags the column's edge: raises "ColumnWidthChanging", then takes the width.
    void DragColumnWidth(int32_t column, int32_t width);
    std::string ColumnTag(int32_t column) const;
    void SetColumnTag(int32_t column, const std::string& tag);

    int32_t Rows() const { return mRows; }
    void SetRows(int32_t rows);
    // Sets every detail of a cell (the grid grows to hold the row); CellDetails(row, column)
    // alone resets the cell to no text and no picture.
    void CellDetails(int32_t row, int32_t column, const com::Variant& text = com::Variant(), int32_t alignment = 0,
                     int32_t icon = -1, int32_t backColor = kDefaultColour, int32_t foreColor = kDefaultColour,
                     std::optional<ui::Font> font = std::nullopt, int32_t indent = 0);
    const Cell& CellAt(int32_t row, int32_t column) const;
    int32_t CellForeColor(int32_t row, int32_t column) const { return CellAt(row, column).ForeColor; }
    void SetCellForeColor(int32_t row, int32_t column, int32_t colour);
    // Where a cell lies, in twips from the grid's top left corner: the columns side by side
    // (a width unit is a screen pixel of 15 twips) below the header row, each row kRowHeight high.
    struct Boundary {
        float Left = 0, Top = 0, Width = 0, Height = 0;
    };
    static constexpr float kTwipsPerUnit = 15;
    static constexpr float kRowHeight = 285;
    Boundary CellBoundary(int32_t row, int32_t column) const;
    // Empties every cell and row (the columns stay).
    void Clear();

    // While false, changes are not drawn; setting it true again draws once.
    bool Redraw() const { return mRedraw; }
    void SetRedraw(bool redraw);
    // How often the grid has been drawn.
    int32_t DrawCount() const { return mDrawCount; }

    int32_t CurrentColumn() const { return mCurrentColumn; }
    void SetCurrentCell(int32_t row, int32_t column);

    std::shared_ptr<ui::ImageList> ImageList() const { return mImages; }
    void SetImageList(const std::shared_ptr<ui::ImageList>& images) { mImages = images; }

    // Ends the grid's handling of the current mouse action (a release of the mouse capture).
    void ReleaseMouse() { ++mReleaseCount; }
    int32_t ReleaseCount() const { return mReleaseCount; }

    // The operator presses a mouse button on a cell: it becomes the current cell, then
    // "MouseDown"(Button, Shift, x, y) is raised.
    void MouseDownOnCell(int32_t row, int32_t column, int16_t button);

private:
    Cell& At(int32_t row, int32_t column);
    void Changed();
    std::vector<Column> mColumns;
    int32_t mRows = 0;
    std::vector<std::vector<Cell>> mCells;  // [row - 1][column - 1]
    bool mRedraw = true;
    int32_t mDrawCount = 0;
    int32_t mCurrentColumn = 0;
    std::shared_ptr<ui::ImageList> mImages;
    int32_t mReleaseCount = 0;
};

}  // namespace ui
