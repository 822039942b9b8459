#pragma once
// The reference report: it keeps what is printed (headings, tables, drawings, page breaks) in
// order and renders it as plain text or as one self-contained HTML page that prints on A4 and
// Letter, in which the drawings of its canvas become inline SVG. The host frames each
// element's tables with a heading of its own (name, test type, status, time, analyzer) and the
// document with a heading and a summary line. For tests it can also keep every call it gets.
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "host/IReport.h"
#include "host/IReportCanvas.h"
#include "platform/com/FileWrite.h"

namespace tessig {

class CFont;

class CReport : public IReport, public IReportCanvas {
public:
    CReport();

    // IReport
    std::string Translate(const std::string& section, const std::string& text,
                          const com::VariantArray& arguments = {}) override;
    int32_t Options() override { return mOptions; }
    void SetOptions(int32_t options) override;
    int32_t Mode() override { return mMode; }
    void SetMode(int32_t mode) override;
    int32_t Metric(int32_t code) override;
    void SetTableStyle(int32_t style) override;
    void SetTableIndent(int16_t indent) override;
    void SetTableFlag(int32_t flag) override;
    void PrintTable(const std::string& layout, const std::string& header, const std::string& rows, int32_t a,
                    int32_t b, int32_t c) override;
    int32_t PageLeft(int32_t page) override;
    int32_t PageRight(int32_t page) override;
    int32_t PageBottom(int32_t page) override;
    int32_t CurrentY() override { return mCurrentY; }
    void SetCurrentY(int32_t y) override;
    void NewPage() override;
    std::shared_ptr<IFont> Font() override;
    int32_t TextAlign() override { return mTextAlign; }
    void SetTextAlign(int32_t align) override;
    int32_t TextWidth(const std::string& text) override;
    int32_t TextHeight(const std::string& text) override;
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;

    // IReportCanvas
    int32_t FillStyle() override { return mFillStyle; }
    void SetFillStyle(int32_t style) override;
    int32_t FillColor() override { return mFillColor; }
    void SetFillColor(int32_t color) override;
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a = 0, int32_t b = 0) override;
    void TextBox(const std::string& text, int32_t left, int32_t top, int32_t width, int32_t height, int32_t a = -1,
                 int32_t b = 0, int32_t c = 0) override;
    int32_t TextAngle() override { return mTextAngle; }
    void SetTextAngle(int32_t angle) override;
    int32_t Bottom() override { return mBottom; }
    void SetBottom(int32_t y) override;

    // A metric's value (7: printable width, 10: table width).
    void SetMetric(int32_t code, int32_t value) { mMetrics[code] = value; }

    // ---- The host's own frame around the elements' tables ----
    // Status codes of a result: 0 not tested, 1 passed, 2 failed, 3 not applicable.
    struct ElementHeading {
        std::string Name{};     // the element's name (from its Info)
        int32_t TestType = 0;   // the test type id
        int32_t Status = 0;
        std::string Performed{};  // when it was performed; empty when not known
        std::string Analyzer{};   // "type, serial …, firmware …"; empty when none measured it
        std::string Comment{};    // the operator's comment
        bool NoLimits = false;  // passed with no measurement held against an enabled bound
        std::vector<std::string> NotMeasured{};  // the measurements that have no value
        bool Simulated = false;                // measured by the analyzer simulator
        std::vector<std::string> LoadErrors{};   // what went wrong when the element was loaded
    };
    struct DocumentHeading {
        std::string Title = "Test report";
        std::string Subject{};    // what was performed or loaded
        std::string Date{};
    };
    // The heading of the whole report; its summary line is counted from the element headings.
    void SetDocumentHeading(DocumentHeading heading);
    // Starts an element: what is printed after it, up to the next element, belongs to it.
    void BeginElement(ElementHeading heading);
    // "passed", "failed", "not applicable", "not tested".
    static std::string StatusWord(int32_t status);
    // "3 elements: 2 passed, 1 of them against no limits, 1 failed".
    std::string SummaryLine() const;

    // ---- For tests ----
    // Keeps every call, one text each ("SetTableStyle(7)", "PrintTable(...)", ...). Off by
    // default: a report of many curves would otherwise hold a text per line segment.
    void KeepCalls(bool keep) { mKeepCalls = keep; }
    const std::vector<std::string>& Calls() const { return mCalls; }
    // The calls whose text starts with `prefix`.
    std::vector<std::string> CallsOf(const std::string& prefix) const;

    struct Table {
        std::vector<char> Align;                 // '<', '>' or '^' per column of the layout
        std::vector<int32_t> Widths;             // twips per column
        std::vector<std::string> Header;         // captions without markup
        std::vector<std::vector<std::string>> Rows;
    };
    struct Shape {
        enum Kind { Rect, Segment, Text } Type = Segment;
        int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // text: left, top, right, bottom
        int32_t Fill = 0;                        // rectangles: fill colour
        int32_t FillStyle = 0;
        std::string Content;                     // text
        int32_t Align = 0;
        int32_t Angle = 0;
        float FontSize = 10;
        bool Bold = false;
        bool Italic = false;
        std::string FontName;
    };
    // A drawing keeps its lines compactly: joined segments (a curve of a thousand samples) are
    // one polyline of points; rectangles and texts are kept whole. Pieces keep the order.
    struct Point {
        int32_t X = 0, Y = 0;
    };
    struct Drawing {
        struct Piece {
            bool IsPolyline = false;
            uint32_t First = 0;  // polyline: its first point; otherwise: the shape
            uint32_t Count = 0;  // polyline: its points
        };
        std::vector<Piece> Pieces;
        std::vector<Point> Points;
        std::vector<Shape> Others;
        int32_t MinX = INT32_MAX, MinY = INT32_MAX, MaxX = INT32_MIN, MaxY = INT32_MIN;
        int32_t SegmentCount() const;
        int32_t RectangleCount() const;
    };
    struct Block {
        enum Kind { TableBlock, DrawingBlock, PageBreak, HeadingBlock } Type = TableBlock;
        Table TableData;
        Drawing DrawingData;
        ElementHeading Heading;
        // The drawing's shapes one by one, segments included, in the order they were drawn.
        std::vector<Shape> Shapes() const;
    };

    const std::vector<Block>& Blocks() const { return mBlocks; }
    // The tables printed, in order.
    std::vector<Table> Tables() const;

    std::string PlainText() const;
    std::string Html(const std::string& title = "Report") const;
    // The same HTML, given to `write` in pieces as it is made.
    void WriteHtml(const std::string& title, const com::PieceWriter& write) const;

    // Parses the table-text forms: layout "<+560|>+950;", header "|{\i\b A}|{\i\b B};",
    // rows "|a|b;|c|d;".
    static Table ParseTable(const std::string& layout, const std::string& header, const std::string& rows);

private:
    void Record(std::string call);
    // Appends the report's HTML to `html`, handing it to `madeBlock` (when given) after each block.
    void MakeHtml(const std::string& title, std::string& html, const std::function<void(std::string&)>& madeBlock) const;
    Drawing& CurrentDrawing();
    Shape& AddShape(Shape::Kind kind);

    int32_t mOptions = IReport::roLimits | IReport::roWaveform;
    int32_t mMode = 0;
    std::map<int32_t, int32_t> mMetrics;
    int32_t mCurrentY;
    int32_t mPage = 1;
    std::shared_ptr<CFont> mFont;
    int32_t mTextAlign = 0;
    int32_t mFillStyle = 1;
    int32_t mFillColor = 0xFFFFFF;
    int32_t mTextAngle = 0;
    int32_t mBottom = 0;
    bool mKeepCalls = false;
    std::vector<std::string> mCalls;
    std::vector<Block> mBlocks;
    DocumentHeading mDocument;
    bool mHasDocumentHeading = false;
};

}  // namespace tessig
