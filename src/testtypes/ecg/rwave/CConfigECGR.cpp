/*
 * Builds the two R-wave tables and the commands of the stepping R-wave test. Each command method
 * reads the slot at the configured index plus its step counter. It then advances the counter and
 * sets it back to 0 once the next slot would pass the last filled one; AtLastStep reports that
 * reset. The settings table limits the loaded indexes, and ReportRows prints the values of the
 * indexed slots.
 */
#include "testtypes/ecg/rwave/CConfigECGR.h"

#include "model/ValueFormat.h"
#include "platform/com/Variant.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {
namespace {

// Compares in 64 bits, so a negative or too large index of either table simply counts as outside.
bool InTable(int64_t index, size_t slots) { return index >= 0 && index < static_cast<int64_t>(slots); }

// An unknown mode gives the empty text, which ReportRows leaves untranslated.
const char* ModeTextId(int32_t autoIncrement) {
    switch (autoIncrement) {
        case CConfigECGR::kNoSteps: return "20101::No Auto Increment";
        case CConfigECGR::kWidthSteps: return "20102::Width Auto Increment";
        case CConfigECGR::kAmplitudeSteps: return "20103::Amplitude Auto Increment";
        default: return "";
    }
}

}  // namespace

const std::array<int32_t, 23>& RWaveWidths() {
    static const std::array<int32_t, 23> table = [] {
        std::array<int32_t, 23> widths{};
        size_t slot = 0;
        // Three slots (8, 10, 12), then nineteen (20 to 200), so slots 0 to 21 are filled and the
        // value-initialized slot 22 stays 0.
        for (int32_t width = 8; width <= 12; width += 2) widths[slot++] = width;
        for (int32_t width = 20; width <= 200; width += 10) widths[slot++] = width;
        return widths;
    }();
    return table;
}

const std::array<float, 20>& RWaveAmplitudes() {
    // Counted in hundredths, so that every value is the single nearest to its two-decimal figure.
    static const std::array<float, 20> table = [] {
        std::array<float, 20> amplitudes{};
        size_t slot = 0;
        // Nine slots from 0.05 to 0.45, then ten from 0.50 to 5.00, filling slots 0 to 18.
        for (int hundredths = 5; hundredths <= 45; hundredths += 5)
            amplitudes[slot++] = static_cast<float>(hundredths / 100.0);
        for (int hundredths = 50; hundredths <= 500; hundredths += 50)
            amplitudes[slot++] = static_cast<float>(hundredths / 100.0);
        return amplitudes;
    }();
    return table;
}

CConfigECGR::CConfigECGR() : CConfigEcgFrame("CConfigECGR", "XECGRConfig") {}

std::string CConfigECGR::WidthCommand(bool fReset) {
    std::string command;
    if (fReset) mWidthStep = 0;
    // Width 17 (160 ms) with rate 60 gives 160 ms, then 170, 180, 190 and 200 ms. After slot 21
    // the step is 0 again, so the next call gives 160 ms.
    int64_t index = static_cast<int64_t>(mWidth) + mWidthStep;
    if (InTable(index, RWaveWidths().size()))
        command = "EPFRWAVE=TRI," + FormatNumber(RWaveWidths()[static_cast<size_t>(index)], "000") + "," +
                  FormatNumber(mRate, "000");
    ++mWidthStep;
    // Compared with kLastRWaveWidth rather than the table size, so a step never moves onto slot
    // 22.
    if (static_cast<int64_t>(mWidth) + mWidthStep > kLastRWaveWidth) mWidthStep = 0;
    return command;
}

std::string CConfigECGR::EcgAmplitudeCommand(bool fReset) {
    std::string command;
    if (fReset) mAmplitudeStep = 0;
    // Amplitude 9 (0.50 mV) steps through 1.00 and 1.50 up to 5.00 at slot 18, then starts again
    // at 0.50.
    int64_t index = static_cast<int64_t>(mECGAmplitude) + mAmplitudeStep;
    if (InTable(index, RWaveAmplitudes().size()))
        command = AmplitudeCommand(RWaveAmplitudes()[static_cast<size_t>(index)]);
    ++mAmplitudeStep;
    if (static_cast<int64_t>(mECGAmplitude) + mAmplitudeStep > kLastRWaveAmplitude) mAmplitudeStep = 0;
    return command;
}

std::string CConfigECGR::GenerateCommand(int32_t lSelected, bool fReset) {
    if (lSelected == kWidthCommand) return WidthCommand(fReset);
    if (lSelected == kAmplitudeCommand) return EcgAmplitudeCommand(fReset);
    return {};
}

bool CConfigECGR::AtLastStep(int32_t lSelected) const {
    // True right after a command built at the last filled slot, but also before any command is
    // built, since both steps start at 0. Any lSelected other than kWidthCommand reads the
    // amplitude step.
    return (lSelected == kWidthCommand ? mWidthStep : mAmplitudeStep) == 0;
}

std::shared_ptr<CConfigFrame> CConfigECGR::NewInstance() const { return std::make_shared<CConfigECGR>(); }

// The width and the amplitude are indexes of their tables and the mode one of three: a number
// outside is refused on load. "EPFRWAVE=" carries the rate in three digits.
const SettingsTable& CConfigECGR::Settings() const {
    static const SettingsTable table = {
        DurationSetting(Bind(&CConfigECGR::mDuration)),
        {.Child = "Width", .Member = Bind(&CConfigECGR::mWidth), .Read = Reading::Whole, .Range = {0, static_cast<double>(RWaveWidths().size() - 1)}},
        {.Child = "Rate", .Member = Bind(&CConfigECGR::mRate), .Read = Reading::Whole, .Range = {0, 999}},
        {.Child = "ECGAmplitude", .Member = Bind(&CConfigECGR::mECGAmplitude), .Read = Reading::Whole,
         .Range = {0, static_cast<double>(RWaveAmplitudes().size() - 1)}},
        {.Child = "AutoIncrement", .Member = Bind(&CConfigECGR::mAutoIncrement), .Read = Reading::Whole,
         .Range = {kNoSteps, kAmplitudeSteps}},
    };
    return table;
}

// An index outside its table (only a damaged document holds one) prints its row without a value.
std::string CConfigECGR::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    std::string rows;
    rows += ReportRow("20086::Rate", FormatNumber(mRate, "0") + " " + TranslateText("20211::BPM"));
    std::string width;
    if (InTable(mWidth, RWaveWidths().size()))
        width = FormatNumber(RWaveWidths()[static_cast<size_t>(mWidth)], "0") + " " + TranslateText("20202::ms");
    rows += ReportRow("20095::Width", width);
    std::string amplitude;
    if (InTable(mECGAmplitude, RWaveAmplitudes().size()))
        amplitude = FormatLocal(RWaveAmplitudes()[static_cast<size_t>(mECGAmplitude)], "0.00") + " " +
                    TranslateText("20203::mV");
    rows += ReportRow("20096::Amplitude", amplitude);
    const char* mode = ModeTextId(mAutoIncrement);
    // The translated mode text leads the duration label, as in "No Auto Increment Duration"; an
    // unknown mode leaves only the space before "Duration".
    std::string label = (*mode ? TranslateText(mode) : std::string()) + " " + TranslateText("20089::Duration");
    // Built by hand rather than with ReportRow: the label indented by six spaces, then the
    // duration in seconds, ending in ";".
    rows += "|      " + label + "|" + FormatNumber(mDuration, "0") + " " + TranslateText("20201::s") + ";";
    return rows;
}

}  // namespace vandrel
