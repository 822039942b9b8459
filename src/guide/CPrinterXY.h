#pragma once
// Scaling of a printed waveform chart: the value ranges, the page positions of samples and
// the ticks of the time and current axes. All positions are report units (twips), y downwards.
#include <cstdint>
#include <vector>

namespace vandrel {

struct PlotRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

struct TimeAxisRecord {
    int32_t FirstTick = 0;
    int32_t LastTick = 0;
    int32_t TickSpacing = 0;
    int32_t SamplesPerMs = 0;
    int32_t Offset = 0;
    float Scale = 0;
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct CurrentAxisRecord {
    int32_t FirstTick = 0;   // in units of 1 / Multiplier ampere
    int32_t LastTick = 0;
    int32_t TickStep = 0;
    int32_t Multiplier = 1;
    int32_t Offset = 0;
    float Scale = 0;
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

class CPrinterXY {
public:
    void SetPlotArea(const PlotRect& rect);
    void SetRange(float xMin, float yMin, float xMax, float yMax);
    // Finds the time and current ranges of the samples (zero always inside, 10 % margins).
    void LoadSamples(const std::vector<float>& samples, float factor);
    // Page scales and offsets, then both tick sets. Returns false when the current range is
    // empty: the current axis then has neither scale nor ticks and must not be drawn.
    bool ScaleAxes(int32_t resolution);

    float XMin() const { return mXMin; }
    float XMax() const { return mXMax; }
    float YMin() const { return mYMin; }
    float YMax() const { return mYMax; }
    TimeAxisRecord TimeAxis() const { return mTime; }
    CurrentAxisRecord CurrentAxis() const { return mCurrent; }
    bool CurrentScaled() const { return mfCurrentScaled; }

    int32_t XToPage(double x) const;
    int32_t YToPage(double y) const;

    void TimeTicks(int32_t first, int32_t last, int32_t resolution);
    // Returns false when the range gives no usable step (empty or not finite).
    bool CurrentTicks(float yMin, float yMax);
    static int32_t TickStep(int32_t range, int32_t maxTicks);

    // The number of samples drawn for analyzers of firmware "1.02A" or later, from the last
    // pulse's width, type and energy (between 50 and 2500).
    static int32_t NewFirmwareSampleCount();
    // Firmware "1.02A" or later, by character codes; an empty version counts as earlier.
    static bool IsNewFirmware();

private:
    PlotRect mRect;
    float mXMin = 0, mXMax = 0, mYMin = 0, mYMax = 0;
    TimeAxisRecord mTime;
    CurrentAxisRecord mCurrent;
    bool mfCurrentScaled = false;
};

}  // namespace vandrel
