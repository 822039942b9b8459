#include "guide/CWaveform.h"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

TEST(CWaveformTest, ReplyFieldsOfWrongLengthTakeTheNumberOfTheFieldBefore) {
    CWaveform waveform;
    waveform.Initialize(com::Variant("12.50,013.7,x,100.25,"));
    EXPECT_EQ(waveform.ValueCount(), 3);
    std::vector<float> values = waveform.Values();
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[0], 12.5f);
    EXPECT_FLOAT_EQ(values[1], 13.7f);
    EXPECT_FLOAT_EQ(values[2], 13.7f);
    EXPECT_FLOAT_EQ(values[3], 100.25f);
}

TEST(CWaveformTest, FourCharacterFieldTakesTheNumberOfAGarbledFieldBefore) {
    CWaveform waveform;
    waveform.Initialize(com::Variant("1.5,12.5,30.00,"));
    std::vector<float> values = waveform.Values();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 0.0f);  // nothing before the first field
    EXPECT_FLOAT_EQ(values[1], 1.5f);  // the field before, whatever its length
    EXPECT_FLOAT_EQ(values[2], 30.0f);
}

TEST(CWaveformTest, LineEndsAndBlanksAroundFieldsAreRemoved) {
    CWaveform waveform;
    waveform.Initialize(com::Variant(" 12.50\r\n, 13.75 ,\r\n20.00\r\n,\r\n"));
    std::vector<float> values = waveform.Values();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 12.5f);
    EXPECT_FLOAT_EQ(values[1], 13.75f);
    EXPECT_FLOAT_EQ(values[2], 20.0f);
}

TEST(CWaveformTest, ReplyWithoutCommaGivesNoSamples) {
    CWaveform waveform;
    waveform.Initialize(com::Variant("!0020"));
    EXPECT_EQ(waveform.ValueCount(), -1);
    EXPECT_TRUE(waveform.Values().empty());
}

TEST(CWaveformTest, NewWaveformIsEmptyAndNotPrinted) {
    CWaveform waveform;
    EXPECT_EQ(waveform.Resolution(), 250);
    EXPECT_EQ(waveform.ValueCount(), 0);
    EXPECT_FALSE(waveform.IncludeInReport());
}

}  // namespace
}  // namespace vandrel
