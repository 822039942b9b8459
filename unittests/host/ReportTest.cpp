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
    EXPECT_NE(html.find("<th style=\"min-width:63px;text-align:right;\">Value</th>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td style=\"min-width:63px;text-align:right;\">98.7</td>"), std::string::npos);
    EXPECT_NE(html.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(html.find("fill=\"#c0c0c0\""), std::string::npos);
    EXPECT_NE(html.find("<line x1=\"10772\" y1=\"1700\""), std::string::npos);
    EXPECT_NE(html.find("text-anchor=\"middle\" font-weight=\"bold\">Discharge &lt;curve&gt; &amp; more</text>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("transform=\"rotate(-90 1800 4000)\">Peak I [A]</text>"), std::string::npos) << html;
    EXPECT_NE(html.find("<hr class=\"page\">"), std::string::npos);
    // Self-contained: nothing is fetched from elsewhere.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_EQ(html.find("<link"), std::string::npos);
    // One drawing: the report's own line joins the canvas drawing before the page break.
    size_t first = html.find("<svg");
    EXPECT_EQ(html.find("<svg", first + 1), std::string::npos);

    std::string text = report->PlainText();
    EXPECT_NE(text.find("[drawing: 1 rectangles, 2 lines]"), std::string::npos) << text;
    EXPECT_NE(text.find("Peak I [A]"), std::string::npos);
    EXPECT_NE(text.find("--- page 2 ---"), std::string::npos);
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

}  // namespace
}  // namespace tessig
