#include "guide/CWaveformPrinter.h"

#include "model/ValueFormat.h"

#include "model/PlugInIds.h"
#include "model/ReportErrors.h"

#include <cmath>
#include <cstdlib>

#include "guide/IWaveform.h"
#include "host/IFont.h"
#include "host/IReport.h"
#include "host/IReportCanvas.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Variant.h"

namespace vandrel {
namespace {

constexpr const char* kSource = "TessigVandrelK40Test.CWaveformPrinter";

constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignRight = 2;

int32_t Rounded(double value) { return static_cast<int32_t>(com::RoundHalfEven(value)); }

// A number in the pattern "# ##0" with `decimals` places: thousands grouped by a blank, the
// user's decimal separator before the decimals, as every number shown to the user.
std::string FormatGrouped(double value, int decimals) {
    double scaled = com::RoundHalfEven(std::fabs(value) * std::pow(10.0, decimals));
    bool negative = value < 0 && scaled != 0;
    std::string digits = com::NumberText(scaled);
    if (auto dot = digits.find('.'); dot != std::string::npos) digits.erase(dot);
    if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(digits.size() - decimals);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ' ';
        grouped += whole[i];
    }
    std::string text = (negative ? "-" : "") + grouped;
    if (decimals > 0) text += LocalDecimal("0." + fraction).substr(1);
    return text;
}

void SetFont(const std::shared_ptr<tessig::IReport>& report, float size, bool bold) {
    auto font = report->Font();
    font->SetName("Arial");
    font->SetBold(bold);
    font->SetItalic(false);
    font->SetSize(size);
}

}  // namespace

void CWaveformPrinter::PrintCurve(const std::shared_ptr<IWaveform>& waveform, const std::string& sTitle,
                                  const std::shared_ptr<tessig::IReport>& iarReport) {
    mReport = iarReport;
    mCanvas = com::QueryInterface<tessig::IReportCanvas>(iarReport);
    if (!mCanvas || !waveform) return;
    msTitle = sTitle;
    masSamples = waveform->Values();
    int32_t resolution = waveform->Resolution();

    // The report may refuse a drawing. Each part of the chart ends at its own first refusal and
    // the chart goes on with the next; the host hears what is missing from the printed page.
    mPlot = PlotRect{};
    ReportErrors(kSource, [&] { DrawFrame(); });
    CPrinterXY scale;
    scale.SetPlotArea(mPlot);
    scale.LoadSamples(masSamples, 1);
    scale.ScaleAxes(resolution);
    ReportErrors(kSource, [&] { DrawTimeAxis(scale); });
    ReportErrors(kSource, [&] { DrawCurrentAxis(scale); });
    ReportErrors(kSource, [&] { DrawCurve(scale); });
    ReportErrors(kSource, [&] { mReport->SetCurrentY(mPlot.Bottom + 700); });
}

void CWaveformPrinter::DrawFrame() {
    int32_t y0 = mReport->CurrentY();
    if (y0 + 3920 > mReport->PageBottom(-1)) mReport->NewPage();
    int32_t L = mReport->PageLeft(-1);
    int32_t R = mReport->PageRight(-1);
    int32_t y = mReport->CurrentY();
    // The plot's place is known once the page's is, so a failing drawing below still leaves
    // the axes and the curve where the box would be.
    mPlot = PlotRect{L + 1540, y + 840, R - 1680, y + 2940};

    mCanvas->SetFillStyle(0);
    mCanvas->SetFillColor(0xC0C0C0);  // grey shadow
    mCanvas->Rectangle(L + 630, y + 350, R - 1050, y + 3710, 0, 0);
    mCanvas->SetFillColor(0xFFFFFF);  // the white box, 70 up and left of its shadow
    mCanvas->Rectangle(L + 560, y + 280, R - 1120, y + 3640, 0, 0);
    mCanvas->Line(R, y - 280, R, y + 3850);

    SetFont(mReport, 8, true);
    mReport->SetTextAlign(kAlignCentre);
    mCanvas->TextBox(msTitle, L + 700, y + 420, R - L - 1820, 420, -1, 0, 0);
    mCanvas->SetBottom(y + 3780);
}

void CWaveformPrinter::DrawTimeAxis(CPrinterXY& scale) {
    SetFont(mReport, 7, true);
    mReport->SetTextAlign(kAlignCentre);
    int32_t a = mReport->TextWidth("00:00:00");
    std::string title = mReport->Translate(kSection, "20604::Time", {}) + " [" +
                        mReport->Translate(kSection, "20202::ms", {}) + "]";
    mCanvas->TextBox(title, mPlot.Left, mPlot.Bottom + 400, mPlot.Right - mPlot.Left, 200, -1, 0, 0);
    mReport->Font()->SetBold(false);
    mReport->Line(mPlot.Left, mPlot.Bottom, mPlot.Right, mPlot.Bottom);

    TimeAxisRecord axis = scale.TimeAxis();
    if (axis.SamplesPerMs <= 0) return;  // no ticks were worked out
    int32_t spacing = axis.TickSpacing > 0 ? axis.TickSpacing : 1;
    int32_t lastLabelled = 0;
    for (int64_t t = axis.FirstTick; t <= axis.LastTick; t += spacing) {
        int32_t x = scale.XToPage(static_cast<double>(t));
        if (x > lastLabelled + a) {
            mCanvas->TextBox(FormatGrouped(static_cast<double>(t) / axis.SamplesPerMs, 1), x - a,
                             mPlot.Bottom + 150, 2 * a, 200, -1, 0, 0);
            lastLabelled = x;
        }
        mReport->Line(x, mPlot.Bottom - 60, x, mPlot.Bottom + 60);
    }
}

void CWaveformPrinter::DrawCurrentTitle() {
    SetFont(mReport, 7, true);
    mReport->SetTextAlign(kAlignLeft);
    std::string title = mReport->Translate(kSection, "20602::Peak I [A]", {});
    int32_t w = mReport->TextWidth(title) + 200;
    mCanvas->SetTextAngle(900);  // reading upwards along the axis
    try {
        mCanvas->TextBox(title, mPlot.Left - 900, mPlot.Top + (mPlot.Bottom - mPlot.Top + w) / 2, w, 200, -1, 0, 0);
    } catch (const com::Error&) {
        // Later text reads across again even when the title was refused; should the angle be
        // refused too, the title's refusal is the one passed on.
        com::IgnoreErrors([&] { mCanvas->SetTextAngle(0); });
        throw;
    }
    mCanvas->SetTextAngle(0);
}

void CWaveformPrinter::DrawCurrentAxis(CPrinterXY& scale) {
    mReport->Line(mPlot.Left, mPlot.Top, mPlot.Left, mPlot.Bottom);
    DrawCurrentTitle();

    // An empty current range (all samples equal) has no ticks to draw.
    if (!scale.CurrentScaled()) return;
    CurrentAxisRecord axis = scale.CurrentAxis();
    if (axis.TickStep <= 0 || axis.Multiplier <= 0) return;

    SetFont(mReport, 7, false);
    mReport->SetTextAlign(kAlignRight);
    int32_t h = mReport->TextHeight("0");
    int decimals = 0;
    if (axis.Multiplier > axis.TickStep) {
        int k = static_cast<int>(com::NumberText(std::fabs(static_cast<double>(axis.TickStep) / axis.Multiplier)).size()) - 2;
        if (k > 0) decimals = k;
    }
    for (int64_t v = axis.FirstTick; v <= axis.LastTick; v += axis.TickStep) {
        double value = static_cast<double>(v) / axis.Multiplier;
        int32_t y = scale.YToPage(value);
        mReport->Line(mPlot.Left - 60, y, mPlot.Left + 60, y);
        mCanvas->TextBox(FormatGrouped(value, decimals), mPlot.Left - 750, Rounded(y - h / 2.0), 550, 200, -1, 0, 0);
    }
}

void CWaveformPrinter::DrawCurve(CPrinterXY& scale) {
    if (masSamples.empty()) return;
    int32_t first = Rounded(scale.XMin());
    int32_t last = Rounded(scale.XMax());
    int32_t lastIndex = static_cast<int32_t>(masSamples.size()) - 1;
    int32_t prevX = 0, prevY = 0;
    for (int32_t i = first < 0 ? 0 : first; i <= last && i <= lastIndex; ++i) {
        int32_t x = scale.XToPage(i);
        int32_t y = scale.YToPage(masSamples[i]);
        bool draw;
        if (y < mPlot.Top) {
            y = mPlot.Top;  // clipped to the frame; a run along the edge is drawn once
            draw = prevY != mPlot.Top;
        } else if (y > mPlot.Bottom) {
            y = mPlot.Bottom;
            draw = prevY != mPlot.Bottom;
        } else {
            draw = true;
        }
        if (draw && prevX != 0 && prevY != 0) mReport->Line(prevX, prevY, x, y);
        prevX = x;
        prevY = y;
    }
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CWaveformPrinter", vandrel::CWaveformPrinter)
