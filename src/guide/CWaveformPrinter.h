#pragma once
// Draws one discharge waveform on the host's report as a framed chart: shadow, white box,
// title, time axis in milliseconds, current axis in amperes and the curve.
#include <memory>
#include <string>
#include <vector>

#include "guide/CPrinterXY.h"
#include "platform/com/Object.h"

namespace tessig {
class IReport;
class IReportCanvas;
}  // namespace tessig

namespace vandrel {

class IWaveform;

class CWaveformPrinter : public virtual com::Object {
public:
    void PrintCurve(const std::shared_ptr<IWaveform>& waveform, const std::string& sTitle,
                    const std::shared_ptr<tessig::IReport>& iarReport);

private:
    // Draws the frame and sets mPlot, the area it leaves for the plot.
    void DrawFrame();
    void DrawTimeAxis(CPrinterXY& scale);
    void DrawCurrentAxis(CPrinterXY& scale);
    void DrawCurrentTitle();
    void DrawCurve(CPrinterXY& scale);

    std::shared_ptr<tessig::IReport> mReport;
    std::shared_ptr<tessig::IReportCanvas> mCanvas;
    std::string msTitle;
    std::vector<float> masSamples;
    PlotRect mPlot;
};

}  // namespace vandrel
