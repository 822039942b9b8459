#include <gtest/gtest.h>

#include "support/HostFixture.h"
#include "host/CReport.h"
#include "host/IFont.h"
#include "host/Services.h"

namespace tessig {
namespace {

using Report = tessig::test::HostFixture;

const char* kLayout = "<+560|<2240|>+950|>+750|>+750|>+800|>+750|>+1450|<+!554|<+560;";
const char* kHeader = "|{\\i\\b Result:}|{\\i\\b Preset Value}|{\\i\\b Value}|{\\i\\b Unit}|{\\i\\b High limit}|"
                      "{\\i\\b Low limit}|{\\i\\b Standard};";
const char* kRows = "|      Energy|100.0|98.7|J|110|90|IEC 60601-2-4;|||||105|95|AAMI DF80;|      Peak Voltage|||V;";

void PrintResultTable(IReport& report) {
    report.SetTableStyle(7);
    report.SetTableIndent(0);
    report.SetTableFlag(1);
    report.PrintTable(kLayout, kHeader, kRows, 0, 0, 0);
}

TEST_F(Report, TableTextsAreReadIntoColumnsHeaderAndRows) {
    auto report = std::make_shared<CReport>();
    report->KeepCalls(true);
    PrintResultTable(*report);
    auto tables = report->Tables();
    ASSERT_EQ(tables.size(), 1u);
    const CReport::Table& table = tables[0];
    ASSERT_EQ(table.Widths.size(), 10u);
    EXPECT_EQ(table.Widths[1], 2240);
    EXPECT_EQ(table.Align[0], '<');
    EXPECT_EQ(table.Align[2], '>');
    EXPECT_EQ(table.Widths[8], 554);
    EXPECT_EQ(table.Header, (std::vector<std::string>{"Result:", "Preset Value", "Value", "Unit", "High limit",
                                                      "Low limit", "Standard"}));
    ASSERT_EQ(table.Rows.size(), 3u);
    EXPECT_EQ(table.Rows[0], (std::vector<std::string>{"      Energy", "100.0", "98.7", "J", "110", "90", "IEC 60601-2-4"}));
    EXPECT_EQ(table.Rows[1], (std::vector<std::string>{"", "", "", "", "105", "95", "AAMI DF80"}));
    EXPECT_EQ(table.Rows[2], (std::vector<std::string>{"      Peak Voltage", "", "", "V"}));

    auto calls = report->Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "SetTableStyle(7)");
    EXPECT_EQ(calls[1], "SetTableIndent(0)");
    EXPECT_EQ(calls[2], "SetTableFlag(1)");
    EXPECT_EQ(calls[3].rfind("PrintTable(", 0), 0u);
    EXPECT_NE(calls[3].find(", 0, 0, 0)"), std::string::npos);
}

TEST_F(Report, PlainTextLinesUpTheColumns) {
    auto report = std::make_shared<CReport>();
    PrintResultTable(*report);
    std::string text = report->PlainText();
    EXPECT_NE(text.find("Result:"), std::string::npos) << text;
    // Right-aligned value column: "98.7" ends where "Value" ends.
    size_t headerLine = text.find("Value", text.find("Preset Value") + 12);
    size_t valueLine = text.find("98.7");
    ASSERT_NE(valueLine, std::string::npos);
    size_t headerStart = text.rfind('\n', headerLine) + 1;
    size_t valueStart = text.rfind('\n', valueLine) + 1;
    EXPECT_EQ(headerLine + 5 - headerStart, valueLine + 4 - valueStart) << text;
    EXPECT_NE(text.find("AAMI DF80"), std::string::npos);
}

TEST_F(Report, HtmlIsOnePageWithTablesAndDrawingsAsInlineSvg) {
    auto report = std::make_shared<CReport>();
    PrintResultTable(*report);
    IReportCanvas& canvas = *report;
    canvas.SetFillStyle(0);
    canvas.SetFillColor(192 | (192 << 8) | (192 << 16));
    canvas.Rectangle(1764, 2000, 9722, 5360, 0, 0);
    canvas.Line(10772, 1700, 10772, 5800);
    report->Font()->SetName("Arial");
    report->Font()->SetBold(true);
    report->Font()->SetSize(8);
    report->SetTextAlign(1);
    canvas.TextBox("Discharge <curve> & more", 1834, 2140, 7120, 420, -1, 0, 0);
    canvas.SetTextAngle(900);
    report->SetTextAlign(0);
    canvas.TextBox("Peak I [A]", 1800, 4000, 1200, 200);
    canvas.SetTextAngle(0);
    report->Line(2674, 4660, 2700, 4000);
    report->NewPage();
    PrintResultTable(*report);

    std::string html = report->Html("Energy test");
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<title>Energy test</title>"), std::string::npos);
    EXPECT_NE(html.find("<thead><tr><th>Result:</th>"), std::string::npos) << html;
    EXPECT_NE(html.find("<th style=\"text-align:right;\">Value</th>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td style=\"text-align:right;\">98.7</td>"), std::string::npos);
    // Leading blanks become an indent.
    EXPECT_NE(html.find("<td style=\"padding-left:29px;\">Energy</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(html.find("fill=\"#c0c0c0\""), std::string::npos);
    // The line along the page's right edge widens the drawing but is not inked.
    EXPECT_EQ(html.find("10772 1700"), std::string::npos) << html;
    EXPECT_NE(html.find("<path d=\"M2674 4660l26 -660\""), std::string::npos) << html;
    EXPECT_NE(html.find("viewBox=\"1620 1680 9172 "), std::string::npos) << html;  // reaching the edge
    // Texts name their font by a class of the page's style.
    EXPECT_NE(html.find(".t0{font-family:\"Arial\";font-size:160px;font-weight:bold;text-anchor:middle}"),
              std::string::npos) << html;
    EXPECT_NE(html.find("<text x=\"5394\" y=\"2300\" class=\"t0\">Discharge &lt;curve&gt; &amp; more</text>"),
              std::string::npos) << html;
    EXPECT_NE(html.find("class=\"t1\" transform=\"rotate(-90 1800 4000)\">Peak I [A]</text>"), std::string::npos)
        << html;
    EXPECT_NE(html.find("<hr class=\"page\">"), std::string::npos);
    // Self-contained: nothing is fetched from elsewhere.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_EQ(html.find("<link"), std::string::npos);
    // One drawing: the report's own line joins the canvas drawing before the page break.
    size_t first = html.find("<svg");
    EXPECT_EQ(html.find("<svg", first + 1), std::string::npos);

    // Plain text names the curve by its title instead of listing its shapes and axis labels.
    std::string text = report->PlainText();
    EXPECT_NE(text.find("\ncurve: Discharge <curve> & more, see the HTML report\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("[drawing"), std::string::npos) << text;
    EXPECT_EQ(text.find("Peak I [A]"), std::string::npos) << text;
    EXPECT_NE(text.find("--- page 2 ---"), std::string::npos);
}

// Points on the straight way between their neighbours add nothing to a drawing's path: a flat
// stretch of a curve is one step, a turn back is kept.
TEST_F(Report, StraightRunsOfACurveAreOneStep) {
    auto report = std::make_shared<CReport>();
    for (int32_t x = 0; x < 100; x += 10) report->Line(1000 + x, 2000, 1010 + x, 2000);
    report->Line(1100, 2000, 1100, 1900);
    report->Line(1100, 1900, 1100, 1950);  // back down the same line
    std::string html = report->Html();
    EXPECT_NE(html.find("d=\"M1000 2000l100 0 0 -100 0 50\""), std::string::npos) << html;
    EXPECT_EQ(report->Blocks()[0].DrawingData.SegmentCount(), 12);
}

TEST_F(Report, KeepsNoCallsUnlessATestAsksForThem) {
    auto report = std::make_shared<CReport>();
    PrintResultTable(*report);
    report->Line(0, 0, 10, 10);
    EXPECT_TRUE(report->Calls().empty());
    EXPECT_EQ(report->Tables().size(), 1u);
}

// A curve arrives as one segment per sample; joined segments become one polyline, kept as
// points and drawn as one path, while the shapes read back one by one in drawing order.
TEST_F(Report, JoinedSegmentsAreOnePolylineAndOnePath) {
    auto report = std::make_shared<CReport>();
    IReportCanvas& canvas = *report;
    canvas.SetFillStyle(0);
    canvas.Rectangle(1000, 1000, 5000, 3000);
    for (int32_t i = 0; i < 500; ++i) report->Line(1100 + 4 * i, 2000 + (i % 7), 1104 + 4 * i, 2000 + ((i + 1) % 7));
    report->Line(1100, 2900, 1100, 2960);  // a tick: a polyline of its own
    report->Line(1200, 2900, 1200, 2960);
    canvas.TextBox("0.0", 1050, 2960, 100, 100);

    ASSERT_EQ(report->Blocks().size(), 1u);
    const CReport::Block& block = report->Blocks()[0];
    EXPECT_EQ(block.DrawingData.Points.size(), 501u + 4u);
    EXPECT_EQ(block.DrawingData.SegmentCount(), 502);
    std::vector<CReport::Shape> shapes = block.Shapes();
    ASSERT_EQ(shapes.size(), 1u + 502u + 1u);
    EXPECT_EQ(shapes.front().Type, CReport::Shape::Rect);
    EXPECT_EQ(shapes[1].Type, CReport::Shape::Segment);
    EXPECT_EQ(shapes[1].X1, 1100);
    EXPECT_EQ(shapes[500].X2, 3100);
    EXPECT_EQ(shapes[501].Y2, 2960);
    EXPECT_EQ(shapes.back().Content, "0.0");

    std::string html = report->Html();
    size_t path = html.find("<path");
    ASSERT_NE(path, std::string::npos);
    EXPECT_EQ(html.find("<path", path + 1), std::string::npos) << "one path for the curve and its ticks";
    EXPECT_EQ(html.find("<line"), std::string::npos);
    EXPECT_NE(html.find("M1100 2900l0 60M1200 2900l0 60\""), std::string::npos) << html;
    // The rectangle comes before the path, the text after it, as they were drawn.
    EXPECT_LT(html.find("<rect"), path);
    EXPECT_GT(html.find(">0.0</text>"), path);
}

// The report written as it is made is the report made whole, cut into pieces of a bounded size.
TEST_F(Report, HtmlWrittenInPiecesIsTheWholeHtml) {
    auto report = std::make_shared<CReport>();
    report->SetDocumentHeading({"Test report", "a long run", "2024-05-02 10:15:00 +0200"});
    for (int32_t element = 0; element < 200; ++element) {
        report->BeginElement({"Energy Test", 100, 1});
        PrintResultTable(*report);
        for (int32_t i = 0; i < 2000; ++i) report->Line(1100 + i, 2000 + (i % 13), 1101 + i, 2000 + ((i + 1) % 13));
        report->NewPage();
    }
    std::vector<std::string> pieces;
    report->WriteHtml("Report", [&](std::string_view piece) { pieces.emplace_back(piece); });
    std::string joined;
    for (const std::string& piece : pieces) joined += piece;
    EXPECT_EQ(joined, report->Html("Report"));
    EXPECT_GT(pieces.size(), 3u);
    for (const std::string& piece : pieces) EXPECT_LT(piece.size(), 200u * 1024u);
}

// The host's frame: a heading per element and one for the document, with the summary line,
// in both forms.
TEST_F(Report, HeadingsNameTheElementItsStatusTimeAndAnalyzer) {
    auto report = std::make_shared<CReport>();
    report->SetDocumentHeading({"Test report", "load bench.xml", "2024-05-02 10:15:00"});
    report->BeginElement({"Energy Test", 100, 1, "2024-05-02 10:00:01", "VANDREL K40DP, serial 40012345, firmware 1.02A",
                          "Paddles <cleaned>"});
    PrintResultTable(*report);
    report->BeginElement({"Energy Test", 100, 2, "2024-05-02 10:05:00", "VANDREL K30D, serial 99, firmware 1.01", ""});
    PrintResultTable(*report);
    report->BeginElement({"Energy Test", 100, 0, "", "", ""});

    EXPECT_EQ(report->SummaryLine(), "3 elements: 1 passed, 1 failed, 1 not tested");
    std::string text = report->PlainText();
    EXPECT_EQ(text.rfind("Test report\nload bench.xml\nDate: 2024-05-02 10:15:00\n"
                         "Summary: 3 elements: 1 passed, 1 failed, 1 not tested\n", 0), 0u) << text;
    EXPECT_NE(text.find("== Energy Test (test type 100): PASSED ==\nStatus:     passed\n"
                        "Performed:  2024-05-02 10:00:01\n"
                        "Analyzer:   VANDREL K40DP, serial 40012345, firmware 1.02A\nComment:    Paddles <cleaned>\n"),
              std::string::npos) << text;
    EXPECT_NE(text.find("== Energy Test (test type 100): FAILED =="), std::string::npos);
    EXPECT_NE(text.find("== Energy Test (test type 100): NOT TESTED ==\nStatus:     not tested\n"
                        "Performed:  not known\nAnalyzer:   none\n"), std::string::npos) << text;
    // The heading stands before its element's tables.
    EXPECT_LT(text.find("PASSED"), text.find("Result:"));

    std::string html = report->Html("Report");
    EXPECT_NE(html.find("<h1>Test report</h1>"), std::string::npos);
    EXPECT_NE(html.find("<p class=\"summary\">Summary: 3 elements: 1 passed, 1 failed, 1 not tested</p>"),
              std::string::npos) << html;
    EXPECT_NE(html.find("<h2>Energy Test (test type 100) <span class=\"status passed\">passed</span></h2>"),
              std::string::npos) << html;
    EXPECT_NE(html.find("<span class=\"status failed\">failed</span>"), std::string::npos);
    EXPECT_NE(html.find("<span class=\"status not-tested\">not tested</span>"), std::string::npos);
    EXPECT_NE(html.find("<tr><th>Analyzer</th><td>VANDREL K40DP, serial 40012345, firmware 1.02A</td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><th>Comment</th><td>Paddles &lt;cleaned&gt;</td></tr>"), std::string::npos);
    // Three sections, each closed.
    size_t sections = 0;
    for (size_t at = html.find("<section"); at != std::string::npos; at = html.find("<section", at + 1)) ++sections;
    EXPECT_EQ(sections, 3u);
    EXPECT_NE(html.find("</table>\n</section>\n<section"), std::string::npos);
    // Printing: page margins for A4 and Letter, and nothing split across pages.
    EXPECT_NE(html.find("@page{margin:20mm}"), std::string::npos);
    EXPECT_NE(html.find("tr,svg,.element-head{break-inside:avoid"), std::string::npos);
}

TEST_F(Report, WithoutHeadingsTheReportIsTheTablesAlone) {
    auto report = std::make_shared<CReport>();
    PrintResultTable(*report);
    EXPECT_EQ(report->PlainText().rfind("Result:", 0), 0u);
    EXPECT_EQ(report->Html().find("<header"), std::string::npos);
}

TEST_F(Report, PageGeometryAndPosition) {
    auto report = std::make_shared<CReport>();
    EXPECT_GT(report->PageRight(-1), report->PageLeft(-1));
    EXPECT_EQ(report->Metric(7), report->PageRight(-1) - report->PageLeft(-1));
    report->SetMetric(10, 9360);
    EXPECT_EQ(report->Metric(10), 9360);
    int32_t top = report->CurrentY();
    PrintResultTable(*report);
    EXPECT_GT(report->CurrentY(), top);
    report->SetCurrentY(report->PageBottom(-1) - 160);
    report->NewPage();
    EXPECT_EQ(report->CurrentY(), top);
    report->Font()->SetSize(7);
    EXPECT_GT(report->TextWidth("00:00:00"), report->TextWidth("0"));
    EXPECT_GT(report->TextHeight("0"), 0);
    EXPECT_EQ(report->Translate("VandrelK40", "231::Value"), "Value");
}

// A pass that held nothing against a limit says so beside its status, and the summary counts
// such passes apart; a measurement without a value is named as not measured.
TEST_F(Report, APassAgainstNoLimitsSaysSo) {
    auto report = std::make_shared<CReport>();
    report->SetDocumentHeading({"Test report", "perform", "2024-05-02 10:15:00"});
    CReport::ElementHeading unjudged{"Energy Test", 100, 1, "2024-05-02 10:00:01", "", ""};
    unjudged.NoLimits = true;
    unjudged.NotMeasured = {"Charge Time"};
    report->BeginElement(unjudged);
    report->BeginElement({"Energy Test", 100, 1, "2024-05-02 10:01:00", "", ""});
    CReport::ElementHeading failed{"Energy Test", 100, 2, "2024-05-02 10:02:00", "", ""};
    failed.NoLimits = true;  // only a pass is told apart
    report->BeginElement(failed);

    EXPECT_EQ(report->SummaryLine(), "3 elements: 2 passed, 1 of them against no limits, 1 failed");
    std::string text = report->PlainText();
    EXPECT_NE(text.find("Summary: 3 elements: 2 passed, 1 of them against no limits, 1 failed\n"), std::string::npos);
    EXPECT_NE(text.find("== Energy Test (test type 100): PASSED \u2014 no limits enabled ==\n"
                        "Status:     passed \u2014 no limits enabled\n"),
              std::string::npos) << text;
    EXPECT_NE(text.find("Not measured: Charge Time\n"), std::string::npos) << text;
    EXPECT_NE(text.find("== Energy Test (test type 100): PASSED ==\nStatus:     passed\n"), std::string::npos);
    EXPECT_NE(text.find("== Energy Test (test type 100): FAILED ==\nStatus:     failed\n"), std::string::npos);

    std::string html = report->Html();
    EXPECT_NE(html.find("<h2>Energy Test (test type 100) <span class=\"status passed\">passed</span> "
                        "<span class=\"status-note no-limits\">\u2014 no limits enabled</span></h2>"),
              std::string::npos) << html;
    EXPECT_NE(html.find("<tr><th>Not measured</th><td>Charge Time</td></tr>"), std::string::npos);
    EXPECT_EQ(html.find("no limits enabled", html.find("status failed")), std::string::npos);
}

// A document that loaded with errors says so in its heading, by element, and the element's
// own heading names them; a document measured by the simulator says that no real analyzer did.
TEST_F(Report, LoadErrorsAndTheSimulatorAreToldInTheHeadings) {
    auto report = std::make_shared<CReport>();
    report->SetDocumentHeading({"Test report", "load doc.xml", "2024-05-02 10:15:00"});
    report->BeginElement({"Energy Test", 100, 1, "", "VANDREL K40DP, serial 4711, firmware 1.02A", ""});
    CReport::ElementHeading damaged{"Energy Test", 100, 2, "", "VANDREL K40DP, serial SIMULATOR, firmware 1.02A", ""};
    damaged.LoadErrors = {"\"TestGuideSettings\" has Flags=\"x\"", "second <error>"};
    damaged.Simulated = true;
    report->BeginElement(damaged);

    std::string text = report->PlainText();
    size_t first = text.find("== ");
    EXPECT_LT(text.find("Measured by the analyzer simulator: no real analyzer measured 1 of the 2 elements.\n"), first)
        << text;
    size_t lead = text.find("Loaded with errors:");
    EXPECT_LT(lead, first) << text;
    EXPECT_NE(text.find("  Element 2, Energy Test (test type 100): \"TestGuideSettings\" has Flags=\"x\"; second "
                        "<error>\n", lead),
              std::string::npos) << text;
    EXPECT_NE(text.find("== Energy Test (test type 100): FAILED \u2014 loaded with errors ==\n"), std::string::npos);
    EXPECT_NE(text.find("Analyzer:   VANDREL K40DP, serial SIMULATOR, firmware 1.02A (analyzer simulator: no real "
                        "analyzer measured)\n"),
              std::string::npos) << text;
    EXPECT_NE(text.find("Load errors: \"TestGuideSettings\" has Flags=\"x\"\n             second <error>\n"),
              std::string::npos) << text;
    // The real analyzer's element is shown as it always was.
    EXPECT_NE(text.find("== Energy Test (test type 100): PASSED ==\nStatus:     passed\nPerformed:  not known\n"
                        "Analyzer:   VANDREL K40DP, serial 4711, firmware 1.02A\n\n"),
              std::string::npos) << text;

    std::string html = report->Html();
    size_t header = html.find("</header>");
    EXPECT_LT(html.find("<p class=\"warning simulated\">"), header);
    EXPECT_LT(html.find("<li>Element 2, Energy Test (test type 100): &quot;TestGuideSettings&quot; has "
                        "Flags=&quot;x&quot;; second &lt;error&gt;</li>"),
              header) << html;
    EXPECT_NE(html.find("<span class=\"status-note load-errors\">\u2014 loaded with errors</span>"), std::string::npos);
}

// Printed, an element that fits on a page is kept on one, its heading never stays behind at the
// foot of a page, and a table that fits is not split from its header row.
TEST_F(Report, PrintingKeepsAnElementAndATableTogether) {
    auto report = std::make_shared<CReport>();
    report->BeginElement({"Energy Test", 100, 2, "", "", ""});
    PrintResultTable(*report);
    std::string html = report->Html();
    std::string style = html.substr(0, html.find("</style>"));
    EXPECT_NE(style.find("section.element,table{break-inside:avoid;page-break-inside:avoid}"), std::string::npos)
        << style;
    EXPECT_NE(style.find("h1,h2,.element-head{break-after:avoid;page-break-after:avoid}"), std::string::npos);
    EXPECT_NE(style.find("tr,svg,.element-head{break-inside:avoid"), std::string::npos);
    EXPECT_NE(style.find("thead{display:table-header-group}"), std::string::npos);
    // The heading and the tables are in one section, which the rules keep together.
    size_t section = html.find("<section class=\"element\">");
    ASSERT_NE(section, std::string::npos);
    EXPECT_LT(section, html.find("<div class=\"element-head\">"));
    EXPECT_LT(html.find("<thead>"), html.find("</section>"));
}

// Rows have exactly the cells of their header: a trailing empty cell goes, a short row is filled,
// a column with neither caption nor text goes; text past the header is kept, not lost.
TEST_F(Report, TablesHaveTheColumnsOfTheirHeader) {
    auto report = std::make_shared<CReport>();
    report->PrintTable("<+2000|<+1000|^+600|^+600|<+400;", "|{\\i\\b Result:}||{\\i\\b Pass}|{\\i\\b Fail};",
                       "|      Arrhythmia detected||X||;|      Alarm;|      Note||||extra;", 0, 0, 0);
    std::string html = report->Html();
    EXPECT_NE(html.find("<thead><tr><th>Result:</th><th style=\"text-align:center;\">Pass</th>"
                        "<th style=\"text-align:center;\">Fail</th></tr></thead>"),
              std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td style=\"padding-left:29px;\">Arrhythmia detected</td><td style=\"text-align:center;\">X"
                        "</td><td style=\"text-align:center;\"></td></tr>"),
              std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td style=\"padding-left:29px;\">Alarm</td><td style=\"text-align:center;\"></td>"
                        "<td style=\"text-align:center;\"></td></tr>"),
              std::string::npos) << html;
    EXPECT_NE(html.find("<td style=\"text-align:center;\">extra</td></tr>"), std::string::npos) << html;
    for (size_t row = html.find("<tr>"); row != std::string::npos; row = html.find("<tr>", row + 1)) {
        std::string line = html.substr(row, html.find("</tr>", row) - row);
        size_t cells = 0;
        for (size_t at = line.find("<t"); at != std::string::npos; at = line.find("<t", at + 1))
            cells += line.compare(at, 3, "<td") == 0 || line.compare(at, 3, "<th") == 0;
        EXPECT_EQ(cells, 3u) << line;
    }
    std::string text = report->PlainText();
    EXPECT_NE(text.find("      Alarm\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace tessig
