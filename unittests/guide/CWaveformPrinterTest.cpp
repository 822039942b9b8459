#include "guide/CWaveformPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "GuideFixture.h"
#include "guide/CWaveform.h"
#include "host/CErrorService.h"
#include "host/CReport.h"

namespace vandrel {
namespace {

using Shape = tessig::CReport::Shape;

// Writes a chart into the build's test output folder (TESSIG_TEST_OUTPUT_DIR, which the build
// gives the test programs), for a look at it. Run without that folder, the test writes nothing:
// a chart left in the temporary folder would outlive the run.
void WriteChartForALook(const std::string& name, const std::string& text) {
    const char* folder = std::getenv("TESSIG_TEST_OUTPUT_DIR");
    if (!folder || !*folder) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    ASSERT_FALSE(ec) << folder << ": " << ec.message();
    std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary);
    out << text;
    EXPECT_TRUE(out.good()) << "cannot write " << (std::filesystem::path(folder) / name).string();
}

class WaveformPrintingTest : public GuideFixture {
protected:
    // A biphasic defibrillator pulse as the analyzer samples it: 250 samples per millisecond.
    static std::string BiphasicReply(int samples) {
        std::string reply;
        for (int i = 0; i < samples; ++i) {
            double t = i / 250.0;  // ms
            double current = t < 6 ? 38.0 * std::exp(-t / 9.0) : t < 10 ? -21.0 * std::exp(-(t - 6) / 7.0) : 0.0;
            char field[16];
            std::snprintf(field, sizeof field, "%06.2f", current < 0 ? -current : current);
            std::string text = field;
            if (current < 0) text = "-" + text.substr(1);
            reply += text + ",";
        }
        return reply;
    }

    static std::shared_ptr<CWaveform> Waveform(const std::string& reply) {
        auto waveform = std::make_shared<CWaveform>();
        waveform->Initialize(com::Variant(reply));
        waveform->SetIncludeInReport(true);
        return waveform;
    }

    static std::vector<Shape> Drawing(const tessig::CReport& report) {
        std::vector<Shape> shapes;
        for (const auto& block : report.Blocks())
            if (block.Type == tessig::CReport::Block::DrawingBlock) {
                std::vector<Shape> more = block.Shapes();
                shapes.insert(shapes.end(), more.begin(), more.end());
            }
        return shapes;
    }

    static std::vector<std::string> Texts(const tessig::CReport& report) {
        std::vector<std::string> texts;
        for (const Shape& shape : Drawing(report))
            if (shape.Type == Shape::Text) texts.push_back(shape.Content);
        return texts;
    }

    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // The plot area that the frame leaves, for a chart started at y.
    static PlotRect Plot(int32_t y) { return PlotRect{1134 + 1540, y + 840, 11906 - 1134 - 1680, y + 2940}; }
};

TEST_F(WaveformPrintingTest, ChartHasFrameTitleAxesTicksAndACurveInsideThePlot) {
    TestLibrary().FirmwareVersion = "1.01";
    auto report = std::make_shared<tessig::CReport>();
    int32_t start = report->CurrentY();
    Waveform(BiphasicReply(2500))->PrintReport(report);

    std::vector<std::string> texts = Texts(*report);
    EXPECT_TRUE(Has(texts, "Defibrillator Discharge Curve"));
    EXPECT_TRUE(Has(texts, "Time [ms]"));
    EXPECT_TRUE(Has(texts, "Peak I [A]"));
    for (const char* label : {"0.0", "1.0", "2.0", "5.0", "10.0"}) EXPECT_TRUE(Has(texts, label)) << label;
    for (const char* label : {"-20", "0", "10", "30", "40"}) EXPECT_TRUE(Has(texts, label)) << label;

    PlotRect plot = Plot(start);
    int curveSegments = 0;
    for (const Shape& shape : Drawing(*report)) {
        if (shape.Type != Shape::Segment) continue;
        bool isTick = shape.X1 == shape.X2 || shape.Y1 == shape.Y2;
        if (isTick) continue;
        ++curveSegments;
        EXPECT_GE(std::min(shape.Y1, shape.Y2), plot.Top);
        EXPECT_LE(std::max(shape.Y1, shape.Y2), plot.Bottom);
        EXPECT_GE(std::min(shape.X1, shape.X2), plot.Left);
        EXPECT_LE(std::max(shape.X1, shape.X2), plot.Right);
    }
    EXPECT_GT(curveSegments, 100);
    // The report goes on below the white box.
    EXPECT_EQ(report->CurrentY(), start + 3640);

    // Written out for a look at the chart (and rendered to PNG where a converter is at hand).
    std::string html = report->Html("Waveform");
    WriteChartForALook("guide-waveform-report.html", html);
    size_t from = html.find("<svg"), to = html.find("</svg>");
    ASSERT_NE(from, std::string::npos);
    WriteChartForALook("guide-waveform.svg", html.substr(from, to + 6 - from));
}

TEST_F(WaveformPrintingTest, NewFirmwareDrawsOnlyThePulse) {
    TestLibrary().FirmwareVersion = "1.02A";
    TestLibrary().PulseWidth = 10.3f;
    TestLibrary().PulseMonophasic = false;
    auto report = std::make_shared<tessig::CReport>();
    Waveform(BiphasicReply(2500))->PrintReport(report);
    std::vector<std::string> texts = Texts(*report);
    // Ticks every 60 samples, labelled in steps of 1.2 ms at 50 samples per millisecond.
    for (const char* label : {"0.0", "1.2", "2.4", "12.0"}) EXPECT_TRUE(Has(texts, label)) << label;
    EXPECT_FALSE(Has(texts, "13.2"));
}

// All samples equal leave no current range: the printing still ends, without current ticks,
// and the flat curve runs inside the plot.
TEST_F(WaveformPrintingTest, AllZeroWaveformPrintsWithoutCurrentTicksAndEnds) {
    TestLibrary().FirmwareVersion = "1.01";
    auto report = std::make_shared<tessig::CReport>();
    int32_t start = report->CurrentY();
    std::string reply;
    for (int i = 0; i < 500; ++i) reply += "000.00,";
    Waveform(reply)->PrintReport(report);
    std::vector<std::string> texts = Texts(*report);
    EXPECT_TRUE(Has(texts, "Peak I [A]"));
    EXPECT_TRUE(Has(texts, "0.0"));  // the time axis is labelled
    EXPECT_FALSE(Has(texts, "0"));   // no current labels
    PlotRect plot = Plot(start);
    for (const Shape& shape : Drawing(*report)) {
        if (shape.Type == Shape::Segment && shape.X1 != shape.X2 && shape.Y1 == shape.Y2 && shape.X1 > plot.Left) {
            EXPECT_GT(shape.Y1, plot.Top);
            EXPECT_LT(shape.Y1, plot.Bottom);
        }
    }
    EXPECT_EQ(report->CurrentY(), start + 3640);
    std::string html = report->Html("Flat waveform");
    size_t from = html.find("<svg"), to = html.find("</svg>");
    ASSERT_NE(from, std::string::npos);
    WriteChartForALook("guide-waveform-flat.svg", html.substr(from, to + 6 - from));
}

TEST_F(WaveformPrintingTest, ChartStartsOnANewPageOnlyWhenItDoesNotFit) {
    struct Case {
        int32_t left;  // twips left above the page bottom
        bool newPage;
    };
    for (Case c : {Case{160, true}, Case{3919, true}, Case{3920, false}}) {
        auto report = std::make_shared<tessig::CReport>();
        report->SetCurrentY(report->PageBottom(-1) - c.left);
        Waveform("10.00,20.00,30.00,")->PrintReport(report);
        bool broke = false;
        for (const auto& block : report->Blocks()) broke |= block.Type == tessig::CReport::Block::PageBreak;
        EXPECT_EQ(broke, c.newPage) << c.left;
    }
}

TEST_F(WaveformPrintingTest, WaveformNotIncludedInTheReportDrawsNothing) {
    auto report = std::make_shared<tessig::CReport>();
    auto waveform = Waveform("10.00,20.00,30.00,");
    waveform->SetIncludeInReport(false);
    waveform->PrintReport(report);
    EXPECT_TRUE(report->Blocks().empty());
    waveform->SetIncludeInReport(true);
    waveform->PrintReport(nullptr);  // no report: nothing, no failure
}

}  // namespace
}  // namespace vandrel

namespace vandrel {
namespace {

// A garbled reply can hold numbers too large for a sample: the chart still ends, inside its box.
TEST_F(WaveformPrintingTest, OverflowingSamplesStillPrintAndEnd) {
    auto report = std::make_shared<tessig::CReport>();
    int32_t start = report->CurrentY();
    Waveform("010.00,9e999,-9e99,020.00,")->PrintReport(report);
    PlotRect plot = Plot(start);
    for (const Shape& shape : Drawing(*report)) {
        if (shape.Type != Shape::Segment || shape.X1 == shape.X2) continue;
        EXPECT_GE(std::min(shape.Y1, shape.Y2), plot.Top - 60);
        EXPECT_LE(std::max(shape.Y1, shape.Y2), plot.Bottom + 60);
    }
    EXPECT_EQ(report->CurrentY(), start + 3640);
}

}  // namespace
}  // namespace vandrel

namespace vandrel {
namespace {

// A report whose drawing surface refuses one kind of drawing.
class RefusingReport : public tessig::CReport {
public:
    enum class Refuse { Rectangle, FrameTitle };
    explicit RefusingReport(Refuse refuse) : mRefuse(refuse) {}
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a, int32_t b) override {
        if (mRefuse == Refuse::Rectangle) throw com::Error(5, "Report", "refused");
        CReport::Rectangle(x1, y1, x2, y2, a, b);
    }
    void TextBox(const std::string& text, int32_t left, int32_t top, int32_t width, int32_t height, int32_t a,
                 int32_t b, int32_t c) override {
        if (mRefuse == Refuse::FrameTitle && text == "Defibrillator Discharge Curve")
            throw com::Error(5, "Report", "refused");
        CReport::TextBox(text, left, top, width, height, a, b, c);
    }

private:
    Refuse mRefuse;
};

// A frame that fails part-way ends there; the axes and the curve are still drawn in the plot
// area, and the report goes on below the box.
TEST_F(WaveformPrintingTest, FailingFrameStillDrawsAxesAndCurve) {
    TestLibrary().FirmwareVersion = "1.01";
    for (auto refuse : {RefusingReport::Refuse::Rectangle, RefusingReport::Refuse::FrameTitle}) {
        SCOPED_TRACE(static_cast<int>(refuse));
        auto report = std::make_shared<RefusingReport>(refuse);
        int32_t start = report->CurrentY();
        Waveform(BiphasicReply(2500))->PrintReport(report);
        std::vector<std::string> texts = Texts(*report);
        EXPECT_FALSE(Has(texts, "Defibrillator Discharge Curve"));
        EXPECT_TRUE(Has(texts, "Time [ms]"));
        EXPECT_TRUE(Has(texts, "Peak I [A]"));
        EXPECT_TRUE(Has(texts, "10.0"));
        PlotRect plot = Plot(start);
        int curveSegments = 0;
        for (const Shape& shape : Drawing(*report)) {
            if (shape.Type != Shape::Segment || shape.X1 == shape.X2 || shape.Y1 == shape.Y2) continue;
            ++curveSegments;
            EXPECT_GE(std::min(shape.X1, shape.X2), plot.Left);
            EXPECT_LE(std::max(shape.Y1, shape.Y2), plot.Bottom);
        }
        EXPECT_GT(curveSegments, 100);
        EXPECT_EQ(report->CurrentY(), plot.Bottom + 700);
    }
}

// A part of the chart that the report refuses is missing from the printed page: the host hears
// which, once, and the good chart of a report that refuses nothing is not told about.
TEST_F(WaveformPrintingTest, ARefusedPartOfTheChartIsReportedOnce) {
    auto errors = std::dynamic_pointer_cast<tessig::CErrorService>(tessig::ErrorService());
    ASSERT_TRUE(errors);
    Waveform(BiphasicReply(2500))->PrintReport(std::make_shared<tessig::CReport>());
    EXPECT_TRUE(errors->Reported().empty());
    for (auto refuse : {RefusingReport::Refuse::Rectangle, RefusingReport::Refuse::FrameTitle}) {
        SCOPED_TRACE(static_cast<int>(refuse));
        errors->Clear();
        Waveform(BiphasicReply(2500))->PrintReport(std::make_shared<RefusingReport>(refuse));
        ASSERT_EQ(errors->Reported().size(), 1u);
        EXPECT_EQ(errors->Reported()[0].ReportedBy, "TessigVandrelK40Test.CWaveformPrinter");
        EXPECT_EQ(errors->Reported()[0].Description, "refused");
    }
}

}  // namespace
}  // namespace vandrel
