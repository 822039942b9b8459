/*
 * Tests for the waveform chart scaler. Each scaler is given a plot area, then samples, then
 * ScaleAxes with 250 samples per millisecond, and only after that are its current and time axes
 * read. Firmware version, pulse type, width and energy live in the shared test-library state,
 * which the scaler reads to choose how many samples it draws.
 */
#include "guide/CPrinterXY.h"

#include <gtest/gtest.h>

#include "model/TestLibraryState.h"

namespace vandrel {
namespace {

class CPrinterXYTest : public ::testing::Test {
protected:
    // Resetting both before and after each test keeps the firmware and pulse values set by one
    // test from reaching the next one or other suites.
    void SetUp() override { TestLibrary().Reset(); }
    void TearDown() override { TestLibrary().Reset(); }

    static void SetPulse(const char* firmware, bool monophasic, float widthMs, float energy) {
        TestLibrary().FirmwareVersion = firmware;
        TestLibrary().PulseMonophasic = monophasic;
        TestLibrary().PulseWidth = widthMs;
        TestLibrary().DischargeEnergy = energy;
    }
};

// The expected -4 and 44 each lie 4, a tenth of the 40 A span, beyond the samples.
TEST_F(CPrinterXYTest, SamplesUpToFortyAmperesGiveTicksEveryFiveFromZeroToForty) {
    std::vector<float> samples;
    for (int i = 0; i <= 40; ++i) samples.push_back(static_cast<float>(i));
    CPrinterXY scale;
    scale.SetPlotArea({1540, 840, 10000, 2940});
    scale.LoadSamples(samples, 1);
    EXPECT_FLOAT_EQ(scale.YMin(), -4.0f);
    EXPECT_FLOAT_EQ(scale.YMax(), 44.0f);
    ASSERT_TRUE(scale.ScaleAxes(250));
    CurrentAxisRecord current = scale.CurrentAxis();
    EXPECT_EQ(current.Multiplier, 1);
    EXPECT_EQ(current.TickStep, 5);
    EXPECT_EQ(current.FirstTick, 0);
    EXPECT_EQ(current.LastTick, 40);
    // yMin lands on the plot bottom, yMax on its top.
    EXPECT_EQ(scale.YToPage(-4), 2940);
    EXPECT_EQ(scale.YToPage(44), 840);
}

// With the multiplier of 100, the 2.75 span counts as 275 hundredths: the step is 50, and the last
// tick, 250, marks 2.5.
TEST_F(CPrinterXYTest, RangeWithDecimalsCountsTicksInHundredths) {
    CPrinterXY scale;
    EXPECT_TRUE(scale.CurrentTicks(0.0f, 2.75f));
    CurrentAxisRecord current = scale.CurrentAxis();
    EXPECT_EQ(current.Multiplier, 100);
    EXPECT_EQ(current.TickStep, 50);
    EXPECT_EQ(current.FirstTick, 0);
    EXPECT_EQ(current.LastTick, 250);
}

// The pairs 110/10, 111/10 and 120/20 pin where a step of 10 gives way to 20. A range of 0 still
// yields a step of 1.
TEST_F(CPrinterXYTest, TickStepTakesOneTwoFiveTimesAPowerOfTen) {
    struct Case { int32_t range; int32_t step; };
    for (Case c : {Case{0, 1}, Case{11, 1}, Case{12, 2}, Case{48, 5}, Case{275, 50}, Case{110, 10},
                   Case{111, 10}, Case{120, 20}, Case{1000000, 100000}}) {
        EXPECT_EQ(CPrinterXY::TickStep(c.range, 11), c.step) << "range " << c.range;
    }
}

// On old firmware every sample is drawn: 2000 samples give an x range of 2000, with a tick every
// 200.
TEST_F(CPrinterXYTest, OldFirmwareTimeTicksEvery200SamplesOfTwoThousand) {
    SetPulse("1.01", false, 0, 0);
    CPrinterXY scale;
    scale.SetPlotArea({0, 0, 2000, 1000});
    scale.LoadSamples(std::vector<float>(2000, 1.0f), 1);
    EXPECT_FLOAT_EQ(scale.XMax(), 2000.0f);
    scale.ScaleAxes(250);
    TimeAxisRecord time = scale.TimeAxis();
    EXPECT_EQ(time.FirstTick, 0);
    EXPECT_EQ(time.LastTick, 2000);
    EXPECT_EQ(time.TickSpacing, 200);
    EXPECT_EQ(time.SamplesPerMs, 250);
}

// On new firmware only 600 of the 3000 samples are drawn, and time is counted at 50 samples per
// millisecond rather than the 250 passed in.
TEST_F(CPrinterXYTest, NewFirmwareDrawsOnlyThePulse) {
    SetPulse("1.02A", false, 10.3f, 200);
    CPrinterXY scale;
    scale.SetPlotArea({0, 0, 6000, 1000});
    scale.LoadSamples(std::vector<float>(3000, 1.0f), 1);
    EXPECT_FLOAT_EQ(scale.XMax(), 600.0f);
    scale.ScaleAxes(250);
    TimeAxisRecord time = scale.TimeAxis();
    EXPECT_EQ(time.LastTick, 601);
    EXPECT_EQ(time.TickSpacing, 60);
    EXPECT_EQ(time.SamplesPerMs, 50);
}

TEST_F(CPrinterXYTest, NewFirmwareSampleCountFollowsPulseTypeWidthAndEnergy) {
    struct Case { bool mono; float width; float energy; int32_t count; };
    for (Case c : {Case{false, 6, 100, 350}, Case{true, 12, 200, 900}, Case{true, 20, 200, 1850},
                   Case{true, 3, 450, 2500}, Case{false, 60, 100, 2500}, Case{false, 10.3f, 100, 600}}) {
        SetPulse("1.02A", c.mono, c.width, c.energy);
        EXPECT_EQ(CPrinterXY::NewFirmwareSampleCount(), c.count) << c.width << " ms";
    }
}

// "1.1" counts as newer than "1.02" because '1' comes after '0'. The lowercase "1.02a" also counts
// as new.
TEST_F(CPrinterXYTest, FirmwareComparesByCharacterCodesAndEmptyIsEarlier) {
    struct Case { const char* version; bool isNew; };
    for (Case c : {Case{"", false}, Case{"1.02", false}, Case{"1.02A", true}, Case{"1.02a", true},
                   Case{"1.1", true}, Case{"0.99Z", false}}) {
        TestLibrary().FirmwareVersion = c.version;
        EXPECT_EQ(CPrinterXY::IsNewFirmware(), c.isNew) << c.version;
    }
}

// 700 is halfway between the plot's top (200) and bottom (1200). The 500 samples still get a time
// tick every 50.
TEST_F(CPrinterXYTest, AllEqualSamplesLeaveTheCurrentAxisWithoutTicksButTheTimeAxisScaled) {
    CPrinterXY scale;
    scale.SetPlotArea({100, 200, 1100, 1200});
    scale.LoadSamples(std::vector<float>(500, 0.0f), 1);
    EXPECT_FALSE(scale.ScaleAxes(250));
    EXPECT_FALSE(scale.CurrentScaled());
    EXPECT_EQ(scale.CurrentAxis().TickStep, 0);
    EXPECT_EQ(scale.TimeAxis().TickSpacing, 50);
    // The flat curve runs through the middle of the plot.
    EXPECT_EQ(scale.YToPage(0), 700);
}

TEST_F(CPrinterXYTest, NoSamplesScalesNothing) {
    CPrinterXY scale;
    scale.SetPlotArea({100, 200, 1100, 1200});
    scale.LoadSamples({}, 1);
    EXPECT_FALSE(scale.ScaleAxes(250));
}

}  // namespace
}  // namespace vandrel
