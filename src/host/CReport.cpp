#include "host/CReport.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <string_view>
#include <tuple>

#include "host/CFont.h"
#include "host/CReportJudgement.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"

namespace tessig {

namespace {
// An A4 page with 2 cm margins, in twips.
constexpr int32_t kPageTop = 1134;
constexpr int32_t kPageLeft = 1134;
constexpr int32_t kPageRight = 11906 - 1134;
constexpr int32_t kPageBottom = 16838 - 1134;
constexpr int32_t kRowHeight = 240;

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? ", " : "") + parts[i];
    return text;
}

std::string N(int32_t value) { return std::to_string(value); }

// Removes the caption markup "{\i\b " ... "}" of a header cell.
std::string PlainCaption(std::string cell) {
    if (cell.size() >= 2 && cell.front() == '{' && cell.back() == '}') cell = cell.substr(1, cell.size() - 2);
    while (!cell.empty() && cell.front() == '\\') {
        size_t end = cell.find_first_of(" \\", 1);
        if (end == std::string::npos) return "";
        cell = cell.substr(cell[end] == ' ' ? end + 1 : end);
    }
    return cell;
}

// "|a|b;|c|d;" -> rows of cells; a row is the text between ";"s, each cell preceded by "|".
std::vector<std::vector<std::string>> SplitRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string row = text.substr(start, end - start);
        start = end + 1;
        if (row.empty()) continue;
        std::vector<std::string> cells;
        size_t pos = row.front() == '|' ? 1 : 0;
        for (;;) {
            size_t bar = row.find('|', pos);
            cells.push_back(row.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos));
            if (bar == std::string::npos) break;
            pos = bar + 1;
        }
        rows.push_back(cells);
    }
    return rows;
}

// Appends `text` with the characters that HTML gives a meaning written as entities.
void AppendEscaped(std::string& out, std::string_view text) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* entity = nullptr;
        switch (text[i]) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '"': entity = "&quot;"; break;
            default: continue;
        }
        out.append(text.substr(start, i - start));
        out += entity;
        start = i + 1;
    }
    out.append(text.substr(start));
}

std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

std::string CssColor(int32_t color) {
    if (color < 0) return "#ffffff";  // a system colour: the window background
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return text;
}

std::string Pad(const std::string& text, size_t width, char align) {
    if (text.size() >= width) return text;
    size_t gap = width - text.size();
    if (align == '>') return std::string(gap, ' ') + text;
    if (align == '^') return std::string(gap / 2, ' ') + text + std::string(gap - gap / 2, ' ');
    return text + std::string(gap, ' ');
}

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
}  // namespace

CReport::CReport() : mCurrentY(kPageTop), mFont(std::make_shared<CFont>()) {
    mMetrics[7] = kPageRight - kPageLeft;
    mMetrics[10] = kPageRight - kPageLeft - 278;
}

void CReport::Record(std::string call) { mCalls.push_back(std::move(call)); }

std::vector<std::string> CReport::CallsOf(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : mCalls)
        if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    return found;
}

std::string CReport::Translate(const std::string& section, const std::string& text, const com::VariantArray& arguments) {
    return Translator()->Translate(section, text, arguments);
}

void CReport::SetOptions(int32_t options) {
    if (mKeepCalls) Record("SetOptions(" + N(options) + ")");
    mOptions = options;
}

void CReport::SetMode(int32_t mode) {
    if (mKeepCalls) Record("SetMode(" + N(mode) + ")");
    mMode = mode;
}

int32_t CReport::Metric(int32_t code) {
    if (mKeepCalls) Record("Metric(" + N(code) + ")");
    auto it = mMetrics.find(code);
    return it == mMetrics.end() ? 0 : it->second;
}

void CReport::SetTableStyle(int32_t style) {
    if (mKeepCalls) Record("SetTableStyle(" + N(style) + ")");
}
void CReport::SetTableIndent(int16_t indent) {
    if (mKeepCalls) Record("SetTableIndent(" + N(indent) + ")");
}
void CReport::SetTableFlag(int32_t flag) {
    if (mKeepCalls) Record("SetTableFlag(" + N(flag) + ")");
}

CReport::Table CReport::ParseTable(const std::string& layout, const std::string& header, const std::string& rows) {
    Table table;
    std::string columns = layout;
    if (!columns.empty() && columns.back() == ';') columns.pop_back();
    size_t pos = 0;
    while (pos <= columns.size() && !columns.empty()) {
        size_t bar = columns.find('|', pos);
        std::string spec = columns.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos);
        char align = '<';
        int32_t width = 0;
        for (char c : spec) {
            if (c == '<' || c == '>' || c == '^') align = c;
            if (c >= '0' && c <= '9' && width < 100000000) width = width * 10 + (c - '0');
        }
        table.Align.push_back(align);
        table.Widths.push_back(width);
        if (bar == std::string::npos) break;
        pos = bar + 1;
    }
    for (auto& row : SplitRows(header))
        for (auto& cell : row) table.Header.push_back(PlainCaption(cell));
    table.Rows = SplitRows(rows);
    return table;
}

void CReport::PrintTable(const std::string& layout, const std::string& header, const std::string& rows, int32_t a,
                         int32_t b, int32_t c) {
    if (mKeepCalls) Record("PrintTable(" + Join({layout, header, rows, N(a), N(b), N(c)}) + ")");
    Block block;
    block.Type = Block::TableBlock;
    block.TableData = ParseTable(layout, header, rows);
    mCurrentY += kRowHeight * static_cast<int32_t>(1 + block.TableData.Rows.size());
    mBlocks.push_back(std::move(block));
}

int32_t CReport::PageLeft(int32_t) { return kPageLeft; }
int32_t CReport::PageRight(int32_t) { return kPageRight; }
int32_t CReport::PageBottom(int32_t) { return kPageBottom; }

void CReport::SetCurrentY(int32_t y) {
    if (mKeepCalls) Record("SetCurrentY(" + N(y) + ")");
    mCurrentY = y;
}

void CReport::NewPage() {
    if (mKeepCalls) Record("NewPage()");
    ++mPage;
    mCurrentY = kPageTop;
    Block block;
    block.Type = Block::PageBreak;
    mBlocks.push_back(std::move(block));
}

std::shared_ptr<IFont> CReport::Font() { return mFont; }

void CReport::SetTextAlign(int32_t align) {
    if (mKeepCalls) Record("SetTextAlign(" + N(align) + ")");
    mTextAlign = align;
}

int32_t CReport::TextWidth(const std::string& text) {
    // An average character is about half as wide as the font is high.
    return static_cast<int32_t>(static_cast<float>(text.size()) * mFont->Size() * 20.0f * 0.5f + 0.5f);
}

int32_t CReport::TextHeight(const std::string&) { return static_cast<int32_t>(mFont->Size() * 20.0f * 1.2f + 0.5f); }

CReport::Drawing& CReport::CurrentDrawing() {
    if (mBlocks.empty() || mBlocks.back().Type != Block::DrawingBlock) {
        Block block;
        block.Type = Block::DrawingBlock;
        mBlocks.push_back(std::move(block));
    }
    return mBlocks.back().DrawingData;
}

CReport::Shape& CReport::AddShape(Shape::Kind kind) {
    Drawing& drawing = CurrentDrawing();
    drawing.Pieces.push_back({false, static_cast<uint32_t>(drawing.Others.size()), 1});
    Shape& shape = drawing.Others.emplace_back();
    shape.Type = kind;
    return shape;
}

namespace {
void Extend(CReport::Drawing& drawing, int32_t x, int32_t y) {
    drawing.MinX = std::min(drawing.MinX, x);
    drawing.MaxX = std::max(drawing.MaxX, x);
    drawing.MinY = std::min(drawing.MinY, y);
    drawing.MaxY = std::max(drawing.MaxY, y);
}
}  // namespace

void CReport::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (mKeepCalls) Record("Line(" + Join({N(x1), N(y1), N(x2), N(y2)}) + ")");
    Drawing& drawing = CurrentDrawing();
    Extend(drawing, x1, y1);
    Extend(drawing, x2, y2);
    // A line along the right edge of the printable area marks how far a drawing reaches; a
    // printer cannot ink the edge itself, so it only widens the drawing.
    if (x1 == x2 && x1 >= kPageRight) return;
    // A segment that starts where the last one ended continues its polyline: a curve of a
    // thousand samples is a thousand points, not a thousand shapes.
    if (!drawing.Pieces.empty() && drawing.Pieces.back().IsPolyline) {
        Drawing::Piece& last = drawing.Pieces.back();
        const Point& end = drawing.Points[last.First + last.Count - 1];
        if (end.X == x1 && end.Y == y1) {
            drawing.Points.push_back({x2, y2});
            ++last.Count;
            return;
        }
    }
    drawing.Pieces.push_back({true, static_cast<uint32_t>(drawing.Points.size()), 2});
    drawing.Points.push_back({x1, y1});
    drawing.Points.push_back({x2, y2});
}

void CReport::SetFillStyle(int32_t style) {
    if (mKeepCalls) Record("SetFillStyle(" + N(style) + ")");
    mFillStyle = style;
}

void CReport::SetFillColor(int32_t color) {
    if (mKeepCalls) Record("SetFillColor(" + N(color) + ")");
    mFillColor = color;
}

void CReport::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a, int32_t b) {
    if (mKeepCalls) Record("Rectangle(" + Join({N(x1), N(y1), N(x2), N(y2), N(a), N(b)}) + ")");
    Shape& shape = AddShape(Shape::Rect);
    shape.X1 = x1, shape.Y1 = y1, shape.X2 = x2, shape.Y2 = y2;
    shape.Fill = mFillColor;
    shape.FillStyle = mFillStyle;
    Drawing& drawing = mBlocks.back().DrawingData;
    Extend(drawing, x1, y1);
    Extend(drawing, x2, y2);
}

void CReport::TextBox(const std::string& text, int32_t left, int32_t top, int32_t width, int32_t height, int32_t a,
                      int32_t b, int32_t c) {
    if (mKeepCalls) Record("TextBox(" + Join({text, N(left), N(top), N(width), N(height), N(a), N(b), N(c)}) + ")");
    Shape& shape = AddShape(Shape::Text);
    shape.X1 = left, shape.Y1 = top, shape.X2 = left + width, shape.Y2 = top + height;
    shape.Content = text;
    shape.Align = mTextAlign;
    shape.Angle = mTextAngle;
    shape.FontSize = mFont->Size();
    shape.Bold = mFont->Bold();
    shape.Italic = mFont->Italic();
    shape.FontName = mFont->Name();
    Drawing& drawing = mBlocks.back().DrawingData;
    Extend(drawing, shape.X1, shape.Y1);
    Extend(drawing, shape.X2, shape.Y2);
    if (shape.Angle != 0) {
        // A text turned upwards runs from the top of its box up by its length.
        int32_t length = static_cast<int32_t>(static_cast<float>(text.size()) * shape.FontSize * 10.0f);
        int32_t size = static_cast<int32_t>(shape.FontSize * 20);
        Extend(drawing, shape.X1 - size, shape.Y1 - length);
        Extend(drawing, shape.X1 + size, shape.Y1 + size);
    }
}

void CReport::SetTextAngle(int32_t angle) {
    if (mKeepCalls) Record("SetTextAngle(" + N(angle) + ")");
    mTextAngle = angle;
}

void CReport::SetBottom(int32_t y) {
    if (mKeepCalls) Record("SetBottom(" + N(y) + ")");
    mBottom = y;
    mCurrentY = std::max(mCurrentY, y);
}

// ---- The host's headings ---------------------------------------------------------------------

void CReport::SetDocumentHeading(DocumentHeading heading) {
    mDocument = std::move(heading);
    mHasDocumentHeading = true;
}

void CReport::BeginElement(ElementHeading heading) {
    Block block;
    block.Type = Block::HeadingBlock;
    block.Heading = std::move(heading);
    mBlocks.push_back(std::move(block));
}

std::string CReport::StatusWord(int32_t status) { return tessig::StatusWord(status); }

std::string CReport::SummaryLine() const {
    int32_t counts[4] = {0, 0, 0, 0};  // not tested, passed, failed, not applicable
    int32_t total = 0, noLimits = 0;
    for (const Block& block : mBlocks) {
        if (block.Type != Block::HeadingBlock) continue;
        int32_t status = block.Heading.Status;
        ++counts[status >= 1 && status <= 3 ? status : 0];
        noLimits += status == 1 && block.Heading.NoLimits;
        ++total;
    }
    std::string line = N(total) + (total == 1 ? " element" : " elements");
    std::vector<std::string> parts;
    for (int32_t status : {1, 2, 3, 0}) {
        if (counts[status] > 0 || status == 1 || status == 2) parts.push_back(N(counts[status]) + " " + StatusWord(status));
        // A pass that nothing could have failed is not a pass against limits.
        if (status == 1 && noLimits > 0) parts.push_back(N(noLimits) + " of them against no limits");
    }
    return line + ": " + Join(parts);
}

// ---- Reading it back -------------------------------------------------------------------------

int32_t CReport::Drawing::SegmentCount() const {
    int32_t count = 0;
    for (const Piece& piece : Pieces)
        if (piece.IsPolyline) count += static_cast<int32_t>(piece.Count) - 1;
    return count;
}

int32_t CReport::Drawing::RectangleCount() const {
    int32_t count = 0;
    for (const Shape& shape : Others) count += shape.Type == Shape::Rect;
    return count;
}

std::vector<CReport::Shape> CReport::Block::Shapes() const {
    std::vector<Shape> shapes;
    for (const Drawing::Piece& piece : DrawingData.Pieces) {
        if (!piece.IsPolyline) {
            shapes.push_back(DrawingData.Others[piece.First]);
            continue;
        }
        for (uint32_t i = 1; i < piece.Count; ++i) {
            const Point& from = DrawingData.Points[piece.First + i - 1];
            const Point& to = DrawingData.Points[piece.First + i];
            Shape& segment = shapes.emplace_back();
            segment.Type = Shape::Segment;
            segment.X1 = from.X, segment.Y1 = from.Y, segment.X2 = to.X, segment.Y2 = to.Y;
        }
    }
    return shapes;
}

std::vector<CReport::Table> CReport::Tables() const {
    std::vector<Table> tables;
    for (const Block& block : mBlocks)
        if (block.Type == Block::TableBlock) tables.push_back(block.TableData);
    return tables;
}

// ---- Plain text ----------------------------------------------------------------------------

namespace {

// A table as its header says: each row has exactly the header's cells (a row's trailing empty
// cells past them go; a short row is filled), and a column without caption or text goes.
// Text past the header's cells is kept in the row's last cell rather than lost.
CReport::Table AsHeaderSays(const CReport::Table& source) {
    CReport::Table table = source;
    size_t columns = table.Header.size();
    if (columns == 0) {
        for (const auto& row : table.Rows) columns = std::max(columns, row.size());
    }
    for (auto& row : table.Rows) {
        while (row.size() > columns && row.back().empty()) row.pop_back();
        if (columns > 0 && row.size() > columns) {
            for (size_t i = columns; i < row.size(); ++i)
                if (!row[i].empty()) row[columns - 1] += (row[columns - 1].empty() ? "" : " ") + row[i];
            row.resize(columns);
        }
        row.resize(columns);
    }
    table.Align.resize(columns, '<');
    table.Widths.resize(columns, 0);
    for (size_t i = columns; i-- > 0;) {
        bool empty = i >= table.Header.size() || table.Header[i].find_first_not_of(' ') == std::string::npos;
        for (const auto& row : table.Rows) empty = empty && row[i].find_first_not_of(' ') == std::string::npos;
        if (!empty) continue;
        if (i < table.Header.size()) table.Header.erase(table.Header.begin() + static_cast<std::ptrdiff_t>(i));
        table.Align.erase(table.Align.begin() + static_cast<std::ptrdiff_t>(i));
        table.Widths.erase(table.Widths.begin() + static_cast<std::ptrdiff_t>(i));
        for (auto& row : table.Rows) row.erase(row.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return table;
}

void TextTable(std::string& text, const CReport::Table& source) {
    const CReport::Table table = AsHeaderSays(source);
    size_t columns = std::max(table.Header.size(), table.Align.size());
    for (const auto& row : table.Rows) columns = std::max(columns, row.size());
    std::vector<size_t> widths(columns, 0);
    auto measure = [&](const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) widths[i] = std::max(widths[i], cells[i].size());
    };
    measure(table.Header);
    for (const auto& row : table.Rows) measure(row);
    auto line = [&](const std::vector<std::string>& cells) {
        std::string out;
        for (size_t i = 0; i < columns; ++i) {
            char align = i < table.Align.size() ? table.Align[i] : '<';
            out += (i ? "  " : "") + Pad(i < cells.size() ? cells[i] : "", widths[i], align);
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out + "\n";
    };
    if (!table.Header.empty()) {
        std::string head = line(table.Header);
        text += head + std::string(head.size() - 1, '-') + "\n";
    }
    for (const auto& row : table.Rows) text += line(row);
    text += "\n";
}

// The status as the heading shows it, with what a reader must know beside it.
std::string HeadingStatus(const CReport::ElementHeading& heading) {
    std::string text = StatusText(heading.Status, heading.NoLimits);
    if (!heading.LoadErrors.empty()) text += " \u2014 loaded with errors";
    return text;
}

std::string JoinLines(const std::vector<std::string>& lines, const char* separator) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? separator : "") + lines[i];
    return text;
}

// The facts below an element's title, as label and text.
std::vector<std::pair<std::string, std::string>> Facts(const CReport::ElementHeading& heading) {
    std::vector<std::pair<std::string, std::string>> facts;
    facts.emplace_back("Status", HeadingStatus(heading));
    facts.emplace_back("Performed", heading.Performed.empty() ? std::string("not known") : heading.Performed);
    std::string analyzer = heading.Analyzer.empty() ? std::string("none") : heading.Analyzer;
    if (heading.Simulated)
        analyzer = heading.Analyzer.empty() ? std::string("the ") + kSimulatedNote : analyzer + " (" + kSimulatedNote + ")";
    facts.emplace_back("Analyzer", analyzer);
    if (!heading.NotMeasured.empty()) facts.emplace_back("Not measured", Join(heading.NotMeasured));
    if (!heading.LoadErrors.empty()) facts.emplace_back("Load errors", JoinLines(heading.LoadErrors, "\n"));
    if (!heading.Comment.empty()) facts.emplace_back("Comment", heading.Comment);
    return facts;
}

std::string ElementTitle(const CReport::ElementHeading& heading) {
    std::string title = heading.Name.empty() ? std::string("Test element") : heading.Name;
    return title + " (test type " + N(heading.TestType) + ")";
}

// What the document's heading must tell before any element: the elements that did not load
// whole (their errors, by element) and whether a real analyzer measured.
struct DocumentNotes {
    std::vector<std::string> LoadErrors;  // "Element 2, Energy Test (test type 100): ..."
    std::string Simulated;                // empty when a real analyzer measured every element
};

DocumentNotes NotesOf(const std::vector<CReport::Block>& blocks) {
    DocumentNotes notes;
    int32_t number = 0, simulated = 0;
    for (const CReport::Block& block : blocks) {
        if (block.Type != CReport::Block::HeadingBlock) continue;
        ++number;
        simulated += block.Heading.Simulated;
        if (!block.Heading.LoadErrors.empty())
            notes.LoadErrors.push_back("Element " + N(number) + ", " + ElementTitle(block.Heading) + ": " +
                                       JoinLines(block.Heading.LoadErrors, "; "));
    }
    if (simulated > 0)
        notes.Simulated = "Measured by the analyzer simulator: no real analyzer measured " +
                          (simulated == number ? std::string(number == 1 ? "this element" : "these elements")
                                               : N(simulated) + " of the " + N(number) + " elements") +
                          ".";
    return notes;
}

// The titles of the curves of a drawing: its level texts in the largest font (the axis labels
// and ticks are smaller or turned). Consecutive curves share one drawing.
std::vector<std::string> CurveNames(const CReport::Drawing& drawing) {
    float largest = 0;
    for (const CReport::Shape& shape : drawing.Others)
        if (shape.Type == CReport::Shape::Text && shape.Angle == 0 &&
            shape.Content.find_first_not_of(' ') != std::string::npos)
            largest = std::max(largest, shape.FontSize);
    std::vector<std::string> names;
    for (const CReport::Shape& shape : drawing.Others)
        if (shape.Type == CReport::Shape::Text && shape.Angle == 0 && shape.FontSize == largest &&
            shape.Content.find_first_not_of(' ') != std::string::npos)
            names.push_back(shape.Content);
    return names;
}

constexpr const char* kLoadErrorsLead =
    "Loaded with errors: what could not be read is missing from this report (empty values, a status the "
    "element could not keep).";

}  // namespace

std::string CReport::PlainText() const {
    std::string text;
    if (mHasDocumentHeading) {
        text += mDocument.Title + "\n";
        if (!mDocument.Subject.empty()) text += mDocument.Subject + "\n";
        if (!mDocument.Date.empty()) text += "Date: " + mDocument.Date + "\n";
        text += "Summary: " + SummaryLine() + "\n";
        DocumentNotes notes = NotesOf(mBlocks);
        if (!notes.Simulated.empty()) text += notes.Simulated + "\n";
        if (!notes.LoadErrors.empty()) {
            text += std::string(kLoadErrorsLead) + "\n";
            for (const std::string& line : notes.LoadErrors) text += "  " + line + "\n";
        }
        text += "\n";
    }
    int32_t page = 1;
    for (const Block& block : mBlocks) {
        if (block.Type == Block::PageBreak) {
            text += "\f--- page " + N(++page) + " ---\n";
        } else if (block.Type == Block::HeadingBlock) {
            const ElementHeading& heading = block.Heading;
            std::string status = UpperCase(StatusWord(heading.Status));
            if (heading.Status == 1 && heading.NoLimits) status += std::string(" \u2014 ") + kNoLimitsNote;
            if (!heading.LoadErrors.empty()) status += " \u2014 loaded with errors";
            text += "== " + ElementTitle(heading) + ": " + status + " ==\n";
            for (const auto& [label, value] : Facts(heading)) {
                // A value of several lines keeps its lines, indented under the first; a long
                // label pushes its value on, never against it.
                size_t indent = std::max<size_t>(12, label.size() + 2);
                std::string shown = value;
                for (size_t at = shown.find('\n'); at != std::string::npos; at = shown.find('\n', at + 1))
                    shown.insert(at + 1, std::string(indent, ' '));
                text += Pad(label + ":", indent, '<') + shown + "\n";
            }
            text += "\n";
        } else if (block.Type == Block::TableBlock) {
            TextTable(text, block.TableData);
        } else {
            // Plain text cannot draw: a curve is named, its axis labels and ticks are left out.
            std::vector<std::string> names = CurveNames(block.DrawingData);
            if (names.empty()) names.emplace_back("drawing");
            for (const std::string& name : names) text += "curve: " + name + ", see the HTML report\n";
            text += "\n";
        }
    }
    return text;
}

// ---- HTML ------------------------------------------------------------------------------------

namespace {

// Printing: the margins suit both A4 and Letter (the page is never wider than 170 mm of
// content); rows, charts and headings are never split by a page break; an element that fits on
// a page is kept on one (its heading and configuration are not left at the foot of a page with
// its result on the next), and a table that fits is not split from its header; a page break
// that the plug-in asked for on the report's own page geometry is left to the browser, which
// knows the real pages.
constexpr const char* kStyle =
    "@page{margin:20mm}\n"
    "body{font-family:Arial,Helvetica,sans-serif;font-size:10pt;margin:2em;max-width:170mm}\n"
    "@media print{body{margin:0}hr.page{display:none}}\n"
    "header.document{border-bottom:2px solid #000;margin-bottom:1em}\n"
    "h1{font-size:16pt;margin:0 0 .3em}h2{font-size:12pt;margin:1.2em 0 .3em}\n"
    "header.document p{margin:.15em 0}\n"
    ".summary{font-weight:bold}\n"
    "table{border-collapse:collapse;margin:.6em 0;max-width:100%;font-size:9pt}\n"
    "th,td{border:1px solid #999;padding:1px 5px;white-space:pre-wrap;vertical-align:top}\n"
    "th{font-style:italic;font-weight:bold}\n"
    "table.facts th,table.facts td{border:0;padding:0 .8em 0 0;font-style:normal}\n"
    "table.facts th{text-align:left;font-weight:normal;color:#333}\n"
    "thead{display:table-header-group}\n"
    "tr,svg,.element-head{break-inside:avoid;page-break-inside:avoid}\n"
    "section.element,table{break-inside:avoid;page-break-inside:avoid}\n"
    "h1,h2,.element-head{break-after:avoid;page-break-after:avoid}\n"
    ".status-note{font-weight:bold;color:#8a5a00}\n"
    ".warning{font-weight:bold;color:#8a5a00;border-left:4px solid #8a5a00;padding-left:.5em}\n"
    "ul.load-errors{margin:.2em 0 .4em 1.2em;padding:0;color:#b00000}\n"
    "table.facts td.load-errors{color:#b00000}\n"
    // A status box is a block of its line, so that its border stays with the heading when the
    // element moves to the next page.
    ".status{display:inline-block;font-weight:bold;text-transform:uppercase;padding:0 .3em}\n"
    ".status.passed{color:#006400}\n"
    ".status.failed{color:#b00000;border:2px solid #b00000}\n"
    ".status.not-applicable,.status.not-tested{color:#444;font-style:italic}\n"
    "svg{display:block;margin:.6em 0;max-width:100%;height:auto}\n"
    "hr.page{border:0;border-top:1px dashed #999}\n";

std::string StatusClass(int32_t status) {
    std::string word = CReport::StatusWord(status);
    for (char& c : word)
        if (c == ' ') c = '-';
    return word;
}

void HtmlTable(std::string& html, const CReport::Table& source) {
    const CReport::Table table = AsHeaderSays(source);
    // The columns take the width of their texts: the page decides how wide a table may be, and
    // the layout's widths are those of the host's own page.
    auto alignment = [&](size_t i) -> std::string_view {
        char align = i < table.Align.size() ? table.Align[i] : '<';
        if (align == '>') return "text-align:right;";
        if (align == '^') return "text-align:center;";
        return {};
    };
    html += "<table>\n";
    if (!table.Header.empty()) {
        html += "<thead><tr>";
        for (size_t i = 0; i < table.Header.size(); ++i) {
            html += "<th";
            if (std::string_view align = alignment(i); !align.empty()) {
                html += " style=\"";
                html += align;
                html += '"';
            }
            html += '>';
            AppendEscaped(html, table.Header[i]);
            html += "</th>";
        }
        html += "</tr></thead>\n";
    }
    for (const auto& row : table.Rows) {
        html += "<tr>";
        for (size_t i = 0; i < row.size(); ++i) {
            // Leading blanks indent a cell (a measurement under its heading): an indent, not
            // text that a narrow page would have to wrap.
            size_t blanks = row[i].find_first_not_of(' ');
            if (blanks == std::string::npos) blanks = row[i].size();
            bool indent = blanks > 0 && blanks < row[i].size();
            std::string_view align = alignment(i);
            html += "<td";
            if (!align.empty() || indent) {
                html += " style=\"";
                html += align;
                if (indent) {
                    html += "padding-left:";
                    html += N(static_cast<int32_t>(5 + 4 * blanks));
                    html += "px;";
                }
                html += '"';
            }
            html += '>';
            AppendEscaped(html, std::string_view(row[i]).substr(indent ? blanks : 0));
            html += "</td>";
        }
        html += "</tr>\n";
    }
    html += "</table>\n";
}

// Appends a whole number without a temporary text.
void Put(std::string& out, int64_t value) {
    char digits[24];
    auto written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

// The texts of the drawings share a few fonts: each font (with its alignment) is a class of the
// page's style, so that a chart's thirty labels do not each repeat it.
struct TextStyle {
    std::string Font;
    int32_t Size = 0;
    bool Bold = false;
    bool Italic = false;
    int32_t Align = 0;
    bool operator<(const TextStyle& other) const {
        return std::tie(Font, Size, Bold, Italic, Align) <
               std::tie(other.Font, other.Size, other.Bold, other.Italic, other.Align);
    }
};

TextStyle StyleOf(const CReport::Shape& shape) {
    return {shape.FontName, static_cast<int32_t>(shape.FontSize * 20), shape.Bold, shape.Italic, shape.Align};
}

std::string TextStyleCss(const std::map<TextStyle, int>& styles) {
    std::string css;
    for (const auto& [style, number] : styles) {
        css += ".t" + N(number) + "{font-family:\"" + Escape(style.Font) + "\";font-size:" + N(style.Size) + "px";
        if (style.Bold) css += ";font-weight:bold";
        if (style.Italic) css += ";font-style:italic";
        css += std::string(";text-anchor:") + (style.Align == 1 ? "middle" : style.Align == 2 ? "end" : "start") + "}\n";
    }
    return css;
}

// A polyline as path data: "M x y" and then relative steps; a point on the straight way between
// its neighbours adds nothing to the drawing and is left out.
void PutPolyline(std::string& html, const CReport::Point* points, uint32_t count) {
    html += 'M';
    Put(html, points[0].X);
    html += ' ';
    Put(html, points[0].Y);
    html += 'l';
    CReport::Point last = points[0];
    bool first = true;
    for (uint32_t i = 1; i < count; ++i) {
        const CReport::Point& point = points[i];
        int64_t dx = point.X - last.X, dy = point.Y - last.Y;
        if (i + 1 < count) {
            int64_t nx = points[i + 1].X - point.X, ny = points[i + 1].Y - point.Y;
            bool straight = dx * ny == dy * nx && dx * nx + dy * ny > 0;
            if (straight) continue;
        }
        if (!first) html += ' ';
        first = false;
        Put(html, dx);
        html += ' ';
        Put(html, dy);
        last = point;
    }
}

void HtmlDrawing(std::string& html, const CReport::Drawing& drawing, const std::map<TextStyle, int>& styles) {
    using Shape = CReport::Shape;
    if (drawing.Pieces.empty() && drawing.MinX > drawing.MaxX) return;
    int32_t minX = drawing.MinX, minY = drawing.MinY, maxX = drawing.MaxX, maxY = drawing.MaxY;
    if (minX > maxX) minX = maxX = minY = maxY = 0;
    int64_t width = static_cast<int64_t>(maxX) - minX + 40, height = static_cast<int64_t>(maxY) - minY + 40;
    html += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + N(minX - 20) + " " + N(minY - 20) + " " +
            std::to_string(width) + " " + std::to_string(height) + "\" width=\"" + std::to_string(width / 15) +
            "\" height=\"" + std::to_string(height / 15) + "\">\n";
    // Lines become one path, the curve and the axes with their ticks one element, not one per
    // sample: texts drawn between them (the tick labels) follow the path, which they do not
    // cover; a rectangle, which may cover lines, keeps its place.
    bool pathOpen = false;
    std::string texts;
    auto closePath = [&] {
        if (pathOpen) html += "\" fill=\"none\" stroke=\"black\" stroke-width=\"10\" stroke-linejoin=\"round\"/>\n";
        pathOpen = false;
        html += texts;
        texts.clear();
    };
    for (const CReport::Drawing::Piece& piece : drawing.Pieces) {
        if (piece.IsPolyline) {
            html += pathOpen ? "" : "<path d=\"";
            pathOpen = true;
            PutPolyline(html, &drawing.Points[piece.First], piece.Count);
            continue;
        }
        const Shape& shape = drawing.Others[piece.First];
        if (shape.Type == Shape::Rect) closePath();
        std::string& out = pathOpen ? texts : html;
        if (shape.Type == Shape::Rect) {
            html += "<rect x=\"" + N(std::min(shape.X1, shape.X2)) + "\" y=\"" + N(std::min(shape.Y1, shape.Y2)) +
                    "\" width=\"" + N(std::abs(shape.X2 - shape.X1)) + "\" height=\"" + N(std::abs(shape.Y2 - shape.Y1)) +
                    "\" fill=\"" + (shape.FillStyle == 0 ? CssColor(shape.Fill) : std::string("none")) +
                    "\" stroke=\"black\" stroke-width=\"10\"/>\n";
        } else {
            int32_t size = static_cast<int32_t>(shape.FontSize * 20);
            int32_t x = shape.Align == 1 ? (shape.X1 + shape.X2) / 2 : shape.Align == 2 ? shape.X2 : shape.X1;
            auto style = styles.find(StyleOf(shape));
            out += "<text x=\"";
            Put(out, x);
            out += "\" y=\"";
            Put(out, shape.Y1 + size);
            out += "\" class=\"t";
            Put(out, style == styles.end() ? 0 : style->second);
            out += '"';
            // A turned text turns about the top-left corner of its box, as the platform draws it.
            if (shape.Angle != 0)
                out += " transform=\"rotate(" + N(-shape.Angle / 10) + " " + N(x) + " " + N(shape.Y1) + ")\"";
            out += ">" + Escape(shape.Content) + "</text>\n";
        }
    }
    closePath();
    html += "</svg>\n";
}

}  // namespace

std::string CReport::Html(const std::string& title) const {
    std::string html;
    // A report of a thousand curves is megabytes: room for it at once, instead of copies of
    // ever larger halves while it grows.
    size_t estimate = 8192;
    for (const Block& block : mBlocks) {
        estimate += 800;
        for (const auto& row : block.TableData.Rows)
            for (const std::string& cell : row) estimate += cell.size() + 48;
        estimate += block.DrawingData.Points.size() * 9 + block.DrawingData.Others.size() * 140;
        for (const Shape& shape : block.DrawingData.Others) estimate += shape.Content.size();
    }
    html.reserve(estimate);
    MakeHtml(title, html, {});
    return html;
}

void CReport::WriteHtml(const std::string& title, const com::PieceWriter& write) const {
    // Pieces of about this size go to the file while the rest is made; the whole report is
    // never held at once.
    constexpr size_t kPiece = 64 * 1024;
    std::string html;
    html.reserve(kPiece * 2);
    MakeHtml(title, html, [&](std::string& made) {
        if (made.size() < kPiece) return;
        write(made);
        made.clear();
    });
    write(html);
}

void CReport::MakeHtml(const std::string& title, std::string& html,
                       const std::function<void(std::string&)>& madeBlock) const {
    std::map<TextStyle, int> styles;
    for (const Block& block : mBlocks)
        for (const Shape& shape : block.DrawingData.Others)
            if (shape.Type == Shape::Text) styles.emplace(StyleOf(shape), static_cast<int>(styles.size()));
    html += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escape(title) +
            "</title>\n<style>\n" + kStyle + TextStyleCss(styles) + "</style>\n</head>\n<body>\n";
    if (mHasDocumentHeading) {
        html += "<header class=\"document\">\n<h1>" + Escape(mDocument.Title) + "</h1>\n";
        if (!mDocument.Subject.empty()) html += "<p class=\"subject\">" + Escape(mDocument.Subject) + "</p>\n";
        if (!mDocument.Date.empty()) html += "<p class=\"date\">Date: " + Escape(mDocument.Date) + "</p>\n";
        html += "<p class=\"summary\">Summary: " + Escape(SummaryLine()) + "</p>\n";
        DocumentNotes notes = NotesOf(mBlocks);
        if (!notes.Simulated.empty()) html += "<p class=\"warning simulated\">" + Escape(notes.Simulated) + "</p>\n";
        if (!notes.LoadErrors.empty()) {
            html += "<p class=\"warning load-errors\">" + Escape(kLoadErrorsLead) + "</p>\n<ul class=\"load-errors\">\n";
            for (const std::string& line : notes.LoadErrors) html += "<li>" + Escape(line) + "</li>\n";
            html += "</ul>\n";
        }
        html += "</header>\n";
    }
    bool inSection = false;
    for (const Block& block : mBlocks) {
        if (block.Type == Block::PageBreak) {
            html += "<hr class=\"page\">\n";
        } else if (block.Type == Block::HeadingBlock) {
            if (inSection) html += "</section>\n";
            inSection = true;
            const ElementHeading& heading = block.Heading;
            html += "<section class=\"element\">\n<div class=\"element-head\">\n<h2>" + Escape(ElementTitle(heading)) +
                    " <span class=\"status " + StatusClass(heading.Status) + "\">" +
                    Escape(StatusWord(heading.Status)) + "</span>";
            if (heading.Status == 1 && heading.NoLimits)
                html += " <span class=\"status-note no-limits\">\u2014 " + std::string(kNoLimitsNote) + "</span>";
            if (!heading.LoadErrors.empty()) html += " <span class=\"status-note load-errors\">\u2014 loaded with errors</span>";
            html += "</h2>\n<table class=\"facts\">\n";
            for (const auto& [label, value] : Facts(heading))
                html += "<tr><th>" + Escape(label) + "</th><td" + (label == "Load errors" ? " class=\"load-errors\"" : "") +
                        ">" + Escape(value) + "</td></tr>\n";
            html += "</table>\n</div>\n";
        } else if (block.Type == Block::TableBlock) {
            HtmlTable(html, block.TableData);
        } else {
            HtmlDrawing(html, block.DrawingData, styles);
        }
        if (madeBlock) madeBlock(html);
    }
    if (inSection) html += "</section>\n";
    html += "</body>\n</html>\n";
}

TESSIG_REGISTER_CLASS("Tessig.Report", CReport)

}  // namespace tessig
