/*
 * Maps a waveform's samples onto a printed chart. SetPlotArea fixes the page rectangle and the
 * axis end points; LoadSamples or SetRange fixes the value ranges; ScaleAxes then derives each
 * axis's scale and offset and calls TimeTicks and CurrentTicks, after which XToPage and YToPage
 * turn values into page positions. That order is needed, as ScaleAxes reads the rectangle and the
 * ranges. For firmware "1.02A" or later, the time range and tick rate come from the pulse data in
 * the test library state instead of the sample count.
 */
#include "guide/CPrinterXY.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "model/TestLibraryState.h"
#include "platform/com/Variant.h"

namespace vandrel {
namespace {

// Firmware from which the analyzer samples at 50 per millisecond and sends only the pulse.
constexpr const char* kNewFirmware = "1.02A";

int32_t Rounded(double value) {
    double r = com::RoundHalfEven(value);
    // Clamps to the int32 range; a NaN fails the first test and becomes the minimum.
    if (!(r > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (!(r < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

// Half-even rounding to four decimal places, e.g. 0.12345 becomes 0.1234.
double RoundTo4(double value) { return com::RoundHalfEven(value * 10000.0) / 10000.0; }

}  // namespace

bool CPrinterXY::IsNewFirmware() {
    const std::string& version = TestLibrary().FirmwareVersion;
    if (version.empty()) return false;
    // Plain comparison by character codes, as the analyzer's version texts sort that way.
    return version.compare(kNewFirmware) >= 0;
}

int32_t CPrinterXY::NewFirmwareSampleCount() {
    const TestLibraryState& state = TestLibrary();
    double w;
    if (!state.PulseMonophasic) {
        w = state.PulseWidth;
    } else if (state.DischargeEnergy >= 450) {
        w = 49;
    } else if (state.PulseWidth < 14) {
        w = state.PulseWidth * 1.4;
    } else {
        w = state.PulseWidth * 1.8;
    }
    if (!std::isfinite(w)) w = 49;
    // The width is rounded up to whole samples per millisecond: a biphasic width of 3.3 gives n =
    // 4 and 250 samples; a monophasic width of 10 under 450 J gives 14 and 750; anything reaching
    // 50 is held at 49, giving 2500.
    int32_t n = Rounded(w);
    if (n < w) n += 1;
    if (n < 0) n = 0;  // a pulse of no width still shows the first millisecond
    if (static_cast<int64_t>(n) * 50 >= 2500) n = 49;
    return n * 50 + 50;
}

void CPrinterXY::SetPlotArea(const PlotRect& rect) {
    mRect = rect;
    // The time axis runs along the bottom edge and the current axis up the left edge.
    mTime.X1 = rect.Left;
    mTime.Y1 = rect.Bottom;
    mTime.X2 = rect.Right;
    mTime.Y2 = rect.Bottom;
    mCurrent.X1 = rect.Left;
    mCurrent.Y1 = rect.Top;
    mCurrent.X2 = rect.Left;
    mCurrent.Y2 = rect.Bottom;
}

void CPrinterXY::SetRange(float xMin, float yMin, float xMax, float yMax) {
    mXMin = xMin;
    mYMin = yMin;
    mXMax = xMax;
    mYMax = yMax;
}

void CPrinterXY::LoadSamples(const std::vector<float>& samples, float factor) {
    mXMin = 0;
    // The sample count, before the factor is applied.
    mXMax = static_cast<float>(samples.size());
    if (samples.empty()) return;  // no sample 0: the ranges stay empty
    mYMin = mYMax = samples[0];
    for (float sample : samples) {
        if (sample > mYMax) mYMax = sample;
        if (sample < mYMin) mYMin = sample;
    }
    // Zero is always inside the current range, then 10 % of it is added at each end: samples from
    // 2 to 8 give -0.8 to 8.8.
    if (mYMin > 0) mYMin = 0;
    if (mYMax < 0) mYMax = 0;
    float margin = static_cast<float>((mYMax - mYMin) * 0.1);
    mYMax += margin;
    mYMin -= margin;
    mXMin *= factor;
    if (!IsNewFirmware()) {
        mXMax *= factor;
    } else {
        // The sample count replaces the scaled count, so the time range follows the pulse and not
        // the number of samples received.
        mXMax = static_cast<float>(NewFirmwareSampleCount());
    }
}

bool CPrinterXY::ScaleAxes(int32_t resolution) {
    mfCurrentScaled = false;
    // An empty or NaN time range gives no scale; the current axis is left as it was.
    if (!(mXMax != mXMin)) return false;
    // Twips per time unit, with the offset putting mXMin at Left: Left 1000, Right 9000 and times
    // 0 to 2000 give scale 4 and offset 1000.
    mTime.Scale = static_cast<float>((mRect.Right - mRect.Left) / (static_cast<double>(mXMax) - mXMin));
    mTime.Offset = Rounded(mRect.Left - static_cast<double>(mTime.Scale) * mXMin);
    TimeTicks(Rounded(mXMin), Rounded(mXMax), resolution);
    double range = static_cast<double>(mYMax) - mYMin;
    if (!(range > 0) || !std::isfinite(range)) {
        // No current range (all samples equal): a flat curve is drawn through the middle of
        // the plot and the current axis gets no ticks.
        mCurrent.Scale = 0;
        mCurrent.Offset = (mRect.Top + mRect.Bottom) / 2;
        mCurrent.TickStep = 0;
        return false;
    }
    mCurrent.Scale = static_cast<float>((mRect.Bottom - mRect.Top) / range);
    // This offset puts mYMin at Bottom and mYMax at Top in YToPage, which subtracts because y
    // grows downwards.
    mCurrent.Offset = Rounded(static_cast<double>(mCurrent.Scale) * mYMin + mRect.Bottom);
    mfCurrentScaled = CurrentTicks(mYMin, mYMax);
    return mfCurrentScaled;
}

int32_t CPrinterXY::XToPage(double x) const { return Rounded(x * mTime.Scale + mTime.Offset); }

int32_t CPrinterXY::YToPage(double y) const { return Rounded(mCurrent.Offset - y * mCurrent.Scale); }

void CPrinterXY::TimeTicks(int32_t first, int32_t last, int32_t resolution) {
    if (resolution <= 0) return;
    // Rounds first up to a multiple of resolution: 7 becomes 10 at resolution 5.
    if (first % resolution > 0) first += resolution - first % resolution;
    if (!IsNewFirmware()) {
        // Old firmware rounds last down to a multiple, while new firmware takes the point after
        // last.
        last -= last % resolution;
        mTime.SamplesPerMs = resolution;
    } else {
        last += 1;
        mTime.SamplesPerMs = resolution - 200;
    }
    mTime.FirstTick = first;
    mTime.LastTick = last;
    // Integer division, so a span below 10 gives a spacing of 0.
    mTime.TickSpacing = (last - first) / 10;
}

bool CPrinterXY::CurrentTicks(float yMin, float yMax) {
    double r = RoundTo4(static_cast<double>(yMax) - yMin);
    if (!std::isfinite(r) || r <= 0) return false;
    int32_t multiplier = 1;
    // Four decimal places at most, so the loop ends by a multiplier of 10000.
    while (r != com::RoundHalfEven(r) && multiplier < 10000) {
        r = RoundTo4(r * 10);
        multiplier *= 10;
    }
    double lo = com::RoundHalfEven(static_cast<double>(yMin) * multiplier);
    double hi = com::RoundHalfEven(static_cast<double>(yMax) * multiplier);
    // Keeps both ends well inside int32 before the casts.
    if (std::fabs(lo) > 1e9 || std::fabs(hi) > 1e9) return false;
    int32_t iLo = static_cast<int32_t>(lo);
    int32_t iHi = static_cast<int32_t>(hi);
    int32_t step = TickStep(iHi - iLo, 11);
    if (step <= 0) return false;
    mCurrent.Multiplier = multiplier;
    mCurrent.TickStep = step;
    // Since % keeps the dividend's sign, this rounds iLo up and iHi down to multiples of step:
    // with step 2, iLo 7 gives 8, iLo -7 gives -6, and iHi -7 gives -8.
    mCurrent.FirstTick = iLo - iLo % step + (iLo % step > 0 ? step : 0);
    mCurrent.LastTick = iHi - iHi % step - (iHi % step < 0 ? step : 0);
    return true;
}

int32_t CPrinterXY::TickStep(int32_t range, int32_t maxTicks) {
    // Otherwise the smallest step of 2, 5 or 10 times a power of ten that leaves at most maxTicks
    // steps: a range of 80 with 11 ticks gives 10.
    if (range <= maxTicks) return 1;
    static constexpr int64_t kMantissas[] = {2, 5, 10};
    for (int64_t power = 1; power <= 1000000000; power *= 10) {
        for (int64_t mantissa : kMantissas) {
            int64_t step = mantissa * power;
            if (range / step <= maxTicks) return static_cast<int32_t>(step);
        }
    }
    return std::numeric_limits<int32_t>::max();
}

}  // namespace vandrel
