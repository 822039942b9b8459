#include "host/CReport.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>

#include "host/CFont.h"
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

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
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
    Record("SetOptions(" + N(options) + ")");
    mOptions = options;
}

void CReport::SetMode(int32_t mode) {
    Record("SetMode(" + N(mode) + ")");
    mMode = mode;
}

int32_t CReport::Metric(int32_t code) {
    Record("Metric(" + N(code) + ")");
    auto it = mMetrics.find(code);
    return it == mMetrics.end() ? 0 : it->second;
}

void CReport::SetTableStyle(int32_t style) { Record("SetTableStyle(" + N(style) + ")"); }
void CReport::SetTableIndent(int16_t indent) { Record("SetTableIndent(" + N(indent) + ")"); }
void CReport::SetTableFlag(int32_t flag) { Record("SetTableFlag(" + N(flag) + ")"); }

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
    Record("PrintTable(" + Join({layout, header, rows, N(a), N(b), N(c)}) + ")");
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
    Record("SetCurrentY(" + N(y) + ")");
    mCurrentY = y;
}

void CReport::NewPage() {
    Record("NewPage()");
    ++mPage;
    mCurrentY = kPageTop;
    Block block;
    block.Type = Block::PageBreak;
    mBlocks.push_back(std::move(block));
}

std::shared_ptr<IFont> CReport::Font() { return mFont; }

void CReport::SetTextAlign(int32_t align) {
    Record("SetTextAlign(" + N(align) + ")");
    mTextAlign = align;
}

int32_t CReport::TextWidth(const std::string& text) {
    // An average character is about half as wide as the font is high.
    return static_cast<int32_t>(static_cast<float>(text.size()) * mFont->Size() * 20.0f * 0.5f + 0.5f);
}

int32_t CReport::TextHeight(const std::string&) { return static_cast<int32_t>(mFont->Size() * 20.0f * 1.2f + 0.5f); }

CReport::Shape& CReport::AddShape(Shape::Kind kind) {
    if (mBlocks.empty() || mBlocks.back().Type != Block::DrawingBlock) {
        Block block;
        block.Type = Block::DrawingBlock;
        mBlocks.push_back(std::move(block));
    }
    Shape& shape = mBlocks.back().Shapes.emplace_back();
    shape.Type = kind;
    return shape;
}

void CReport::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Record("Line(" + Join({N(x1), N(y1), N(x2), N(y2)}) + ")");
    Shape& shape = AddShape(Shape::Segment);
    shape.X1 = x1, shape.Y1 = y1, shape.X2 = x2, shape.Y2 = y2;
}

void CReport::SetFillStyle(int32_t style) {
    Record("SetFillStyle(" + N(style) + ")");
    mFillStyle = style;
}

void CReport::SetFillColor(int32_t color) {
    Record("SetFillColor(" + N(color) + ")");
    mFillColor = color;
}

void CReport::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a, int32_t b) {
    Record("Rectangle(" + Join({N(x1), N(y1), N(x2), N(y2), N(a), N(b)}) + ")");
    Shape& shape = AddShape(Shape::Rect);
    shape.X1 = x1, shape.Y1 = y1, shape.X2 = x2, shape.Y2 = y2;
    shape.Fill = mFillColor;
    shape.FillStyle = mFillStyle;
}

void CReport::TextBox(const std::string& text, int32_t left, int32_t top, int32_t width, int32_t height, int32_t a,
                      int32_t b, int32_t c) {
    Record("TextBox(" + Join({text, N(left), N(top), N(width), N(height), N(a), N(b), N(c)}) + ")");
    Shape& shape = AddShape(Shape::Text);
    shape.X1 = left, shape.Y1 = top, shape.X2 = left + width, shape.Y2 = top + height;
    shape.Content = text;
    shape.Align = mTextAlign;
    shape.Angle = mTextAngle;
    shape.FontSize = mFont->Size();
    shape.Bold = mFont->Bold();
    shape.Italic = mFont->Italic();
    shape.FontName = mFont->Name();
}

void CReport::SetTextAngle(int32_t angle) {
    Record("SetTextAngle(" + N(angle) + ")");
    mTextAngle = angle;
}

void CReport::SetBottom(int32_t y) {
    Record("SetBottom(" + N(y) + ")");
    mBottom = y;
    mCurrentY = std::max(mCurrentY, y);
}

std::vector<CReport::Table> CReport::Tables() const {
    std::vector<Table> tables;
    for (const Block& block : mBlocks)
        if (block.Type == Block::TableBlock) tables.push_back(block.TableData);
    return tables;
}

std::string CReport::PlainText() const {
    std::string text;
    int32_t page = 1;
    for (const Block& block : mBlocks) {
        if (block.Type == Block::PageBreak) {
            text += "\f--- page " + N(++page) + " ---\n";
        } else if (block.Type == Block::TableBlock) {
            const Table& table = block.TableData;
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
        } else {
            int rects = 0, segments = 0;
            std::string texts;
            for (const Shape& shape : block.Shapes) {
                if (shape.Type == Shape::Rect) ++rects;
                if (shape.Type == Shape::Segment) ++segments;
                if (shape.Type == Shape::Text) texts += "  " + shape.Content + "\n";
            }
            text += "[drawing: " + N(rects) + " rectangles, " + N(segments) + " lines]\n" + texts + "\n";
        }
    }
    return text;
}

std::string CReport::Html(const std::string& title) const {
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escape(title) +
                       "</title>\n<style>\nbody{font-family:Arial,sans-serif;font-size:10pt;margin:2em}\n"
                       "table{border-collapse:collapse;margin:1em 0}\nth,td{border:1px solid #999;padding:2px 6px;white-space:pre}\n"
                       "th{font-style:italic;font-weight:bold}\n.page{page-break-before:always;border:0;border-top:1px "
                       "dashed #999}\nsvg{display:block;margin:1em 0}\n</style>\n</head>\n<body>\n";
    for (const Block& block : mBlocks) {
        if (block.Type == Block::PageBreak) {
            html += "<hr class=\"page\">\n";
        } else if (block.Type == Block::TableBlock) {
            const Table& table = block.TableData;
            auto style = [&](size_t i) {
                std::string css;
                if (i < table.Widths.size() && table.Widths[i] > 0) css += "min-width:" + N(table.Widths[i] / 15) + "px;";
                char align = i < table.Align.size() ? table.Align[i] : '<';
                if (align == '>') css += "text-align:right;";
                if (align == '^') css += "text-align:center;";
                return css.empty() ? std::string() : " style=\"" + css + "\"";
            };
            html += "<table>\n";
            if (!table.Header.empty()) {
                html += "<tr>";
                for (size_t i = 0; i < table.Header.size(); ++i) html += "<th" + style(i) + ">" + Escape(table.Header[i]) + "</th>";
                html += "</tr>\n";
            }
            for (const auto& row : table.Rows) {
                html += "<tr>";
                for (size_t i = 0; i < row.size(); ++i) html += "<td" + style(i) + ">" + Escape(row[i]) + "</td>";
                html += "</tr>\n";
            }
            html += "</table>\n";
        } else {
            int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
            for (const Shape& shape : block.Shapes) {
                if (shape.Type == Shape::Text && shape.Angle != 0) {
                    // A text turned upwards runs from the top of its box up by its length.
                    int32_t length = static_cast<int32_t>(shape.Content.size() * shape.FontSize * 10.0f);
                    int32_t size = static_cast<int32_t>(shape.FontSize * 20);
                    minX = std::min(minX, shape.X1 - size);
                    maxX = std::max(maxX, shape.X1 + size);
                    minY = std::min(minY, shape.Y1 - length);
                    maxY = std::max(maxY, shape.Y1 + size);
                }
                minX = std::min({minX, shape.X1, shape.X2});
                maxX = std::max({maxX, shape.X1, shape.X2});
                minY = std::min({minY, shape.Y1, shape.Y2});
                maxY = std::max({maxY, shape.Y1, shape.Y2});
            }
            int64_t width = static_cast<int64_t>(maxX) - minX + 40, height = static_cast<int64_t>(maxY) - minY + 40;
            html += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + N(minX - 20) + " " + N(minY - 20) + " " +
                    std::to_string(width) + " " + std::to_string(height) + "\" width=\"" + std::to_string(width / 15) +
                    "\" height=\"" + std::to_string(height / 15) + "\">\n";
            for (const Shape& shape : block.Shapes) {
                if (shape.Type == Shape::Rect) {
                    html += "<rect x=\"" + N(std::min(shape.X1, shape.X2)) + "\" y=\"" + N(std::min(shape.Y1, shape.Y2)) +
                            "\" width=\"" + N(std::abs(shape.X2 - shape.X1)) + "\" height=\"" +
                            N(std::abs(shape.Y2 - shape.Y1)) + "\" fill=\"" +
                            (shape.FillStyle == 0 ? CssColor(shape.Fill) : std::string("none")) +
                            "\" stroke=\"black\" stroke-width=\"10\"/>\n";
                } else if (shape.Type == Shape::Segment) {
                    html += "<line x1=\"" + N(shape.X1) + "\" y1=\"" + N(shape.Y1) + "\" x2=\"" + N(shape.X2) +
                            "\" y2=\"" + N(shape.Y2) + "\" stroke=\"black\" stroke-width=\"10\"/>\n";
                } else {
                    int32_t size = static_cast<int32_t>(shape.FontSize * 20);
                    const char* anchor = shape.Align == 1 ? "middle" : shape.Align == 2 ? "end" : "start";
                    int32_t x = shape.Align == 1 ? (shape.X1 + shape.X2) / 2 : shape.Align == 2 ? shape.X2 : shape.X1;
                    int32_t y = shape.Y1 + size;
                    html += "<text x=\"" + N(x) + "\" y=\"" + N(y) + "\" font-family=\"" + Escape(shape.FontName) +
                            "\" font-size=\"" + N(size) + "\" text-anchor=\"" + anchor + "\"";
                    if (shape.Bold) html += " font-weight=\"bold\"";
                    if (shape.Italic) html += " font-style=\"italic\"";
                    // A turned text turns about the top-left corner of its box, as the platform draws it.
                    if (shape.Angle != 0)
                        html += " transform=\"rotate(" + N(-shape.Angle / 10) + " " + N(x) + " " + N(shape.Y1) + ")\"";
                    html += ">" + Escape(shape.Content) + "</text>\n";
                }
            }
            html += "</svg>\n";
        }
    }
    return html + "</body>\n</html>\n";
}

TESSIG_REGISTER_CLASS("Tessig.Report", CReport)

}  // namespace tessig
