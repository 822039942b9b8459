// A measurement's limit and result values with the format flags, its display text and its
// service-record text.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "model/CMeasurement.h"

namespace vandrel {
namespace {

using test::LimitSpec;

// Energy builds ENGY with the "0.0" format and preset 100, so the limit percentages and texts
// below have known numbers.
class MeasurementValues : public test::ModelTest {
protected:
    std::shared_ptr<CMeasurement> Energy(const com::Variant& value, const std::string& unit = "J") {
        auto measurement = std::make_shared<CMeasurement>();
        measurement->Initialize("ENGY", "20120::Energy", unit, ervMeasured);
        measurement->SetValueFormat("0.0");
        measurement->SetPresetValue(100.0f);
        measurement->SetValue(value);
        return measurement;
    }
};

// One limit request: bound 0 or 1, the format flags, and the value expected back.
struct LimitValueCase {
    int32_t bound;
    int32_t flags;
    com::Variant expected;
};

TEST_F(MeasurementValues, FormatFlagsOfLimitValues) {
    // A percentage limit: the stored bounds are +10 and -10 (percent of the preset 100).
    auto percent = test::MakeStandard("A", "A", {{"ENGY", 10.0f, -10.0f, "X+(X*Y%)"}});
    auto measurement = Energy(98.7f);
    // Bound 0 is the high bound and bound 1 the low one. The flag bits act separately: 1 computes
    // from the preset, 2 makes text in the display format, and 4 adds the unit, but only to text.
    // For example, flags 7 on the high bound 10 with X+(X*Y%) gives 100+100*10% = 110, shown as
    // "110.0 J".
    const LimitValueCase cases[] = {
        {0, 0, com::Variant(10.0f)},       // the bound as stored
        {0, 1, com::Variant(110.0f)},      // computed from the preset
        {1, 1, com::Variant(90.0f)},
        {0, 2, com::Variant("10.0")},      // text in the display format
        {0, 3, com::Variant("110.0")},
        {0, 4, com::Variant(10.0f)},       // the unit only goes with text
        {0, 6, com::Variant("10.0 %")},    // a stored percentage shows "%"
        {0, 7, com::Variant("110.0 J")},   // a computed bound shows the unit
        {1, 7, com::Variant("90.0 J")},
        {1, 6, com::Variant("-10.0 %")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(measurement->GetLimitValue(percent, c.bound, c.flags), c.expected)
            << "bound " << c.bound << " flags " << c.flags;
    }
}

// With two enabled high bounds for ENGY the lower one, 110.5, is used. A plain bound has no
// formula, so flag 1 changes nothing.
TEST_F(MeasurementValues, LimitValueOfAPlainLimitAndOfNone) {
    auto plain = test::MakeStandard("A", "A", {{"ENGY", 120.0f, {}}, {"ENGY", 110.5f, {}}, {"PAVE", 1.0f, {}}});
    auto measurement = Energy(98.7f);
    // A plain bound shows the unit with flags 6, where the stored percentage above showed "%".
    EXPECT_EQ(measurement->GetLimitValue(plain, 0, 6), com::Variant("110.5 J"));
    EXPECT_EQ(measurement->GetLimitValue(plain, 0, 7), com::Variant("110.5 J"));
    // No enabled low bound, no limit for the key, no standard: empty.
    EXPECT_TRUE(measurement->GetLimitValue(plain, 1, 7).IsEmpty());
    // A standard with only another key's limit gives an empty variant, and so does a null standard
    // on the next line.
    EXPECT_TRUE(measurement->GetLimitValue(test::MakeStandard("B", "B", {{"PAVE", 1.0f, 0.0f}}), 0, 7).IsEmpty());
    EXPECT_TRUE(measurement->GetLimitValue(nullptr, 0, 7).IsEmpty());
    // The blank stands also when the unit is empty.
    EXPECT_EQ(Energy(98.7f, "")->GetLimitValue(plain, 0, 6), com::Variant("110.5 "));
}

// FindStrictestLimit keeps the strictest enabled bound among the ENGY limits: 110 is the lowest
// high bound and 90 the highest low bound. The ENGY limit without bounds and the PAVE limit play
// no part.
TEST_F(MeasurementValues, StrictestBoundSkipsDisabledBounds) {
    auto standard = test::MakeStandard("A", "A",
                                       {{"ENGY", 120.0f, 80.0f}, {"ENGY", 110.0f, 90.0f}, {"ENGY", {}, {}},
                                        {"PAVE", 1.0f, 500.0f}});
    auto measurement = Energy(0.0f);
    bool found = false;
    float value = 0.0f;
    std::string unit;
    // found, value and unit are outputs. They are reset before each call so a result cannot come
    // from the call before.
    measurement->FindStrictestLimit(0, standard, false, found, value, unit);
    EXPECT_TRUE(found);
    EXPECT_FLOAT_EQ(value, 110.0f);
    found = false;
    value = 0.0f;
    measurement->FindStrictestLimit(1, standard, false, found, value, unit);
    EXPECT_FLOAT_EQ(value, 90.0f);
    found = false;
    value = 0.0f;
    // The only ENGY limit here has just a low bound, so no high bound is found.
    measurement->FindStrictestLimit(0, test::MakeStandard("B", "B", {{"ENGY", {}, 5.0f}}), false, found, value, unit);
    EXPECT_FALSE(found);
}

// Results use the same bits: 0 and 4 give the raw single, 2 gives "0.0" text, and 6 and 7 add a
// blank and the unit. An empty unit adds nothing, and an empty value leaves just " J".
TEST_F(MeasurementValues, FormatFlagsOfResultValues) {
    auto measurement = Energy(98.7f);
    EXPECT_EQ(measurement->GetResultValue(0), com::Variant(98.7f));
    EXPECT_EQ(measurement->GetResultValue(4), com::Variant(98.7f));
    EXPECT_EQ(measurement->GetResultValue(2), com::Variant("98.7"));
    EXPECT_EQ(measurement->GetResultValue(6), com::Variant("98.7 J"));
    EXPECT_EQ(measurement->GetResultValue(7), com::Variant("98.7 J"));
    EXPECT_EQ(Energy(98.7f, "")->GetResultValue(6), com::Variant("98.7"));
    EXPECT_EQ(Energy(com::Variant())->GetResultValue(6), com::Variant(" J"));
}

// Every GetResultValue call sets the library's ResultValueRequested flag, including a call whose
// formatting fails.
TEST_F(MeasurementValues, ResultValueRequestMarksTheFlagEvenWhenItFails) {
    auto measurement = Energy(98.7f);
    measurement->GetResultValue(0);
    EXPECT_TRUE(TestLibrary().ResultValueRequested);

    TestLibrary().ResultValueRequested = false;
    // A variant holding an object has no text, so flags 2 gives an empty result and one report
    // named after the class instead of a throw.
    auto broken = Energy(com::Variant(std::make_shared<CMeasurement>()));  // an object has no text
    EXPECT_TRUE(broken->GetResultValue(2).IsEmpty());
    EXPECT_TRUE(TestLibrary().ResultValueRequested);
    ASSERT_EQ(errors->Reported().size(), 1u);
    EXPECT_EQ(errors->Reported()[0].ReportedBy, "CMeasurement");
}

// Empty and null format to "", numbers follow the mask, and a text that starts with a number is
// read as that number. "NO SYNC" stays text, while "late", which has no leading number, formats as
// zero.
TEST_F(MeasurementValues, FormatValue) {
    auto energy = Energy(0.0f);
    EXPECT_EQ(energy->FormatValue(com::Variant()), "");
    EXPECT_EQ(energy->FormatValue(com::Variant(com::Null{})), "");
    EXPECT_EQ(energy->FormatValue(98.75f), "98.8");
    EXPECT_EQ(energy->FormatValue("NO SYNC"), "NO SYNC");
    EXPECT_EQ(energy->FormatValue("12.25"), "12.3");

    CMeasurement charge;
    charge.Initialize("CHTI", "20125::Charge Time", "s", ervMeasured);
    charge.SetValueFormat("0.00");
    EXPECT_EQ(charge.FormatValue("12.5"), "12.50");     // read with a point whatever the locale
    EXPECT_EQ(charge.FormatValue("12.5 s"), "12.50");   // the leading number
    EXPECT_EQ(charge.FormatValue("late"), "0.00");      // no number at all
    EXPECT_EQ(charge.FormatValue(7.125), "7.13");
}

// One service-record case: value type, value and status in, and the text expected out.
struct ValueTextCase {
    const char* name;
    int32_t type;
    com::Variant value;
    int32_t status;
    std::string text;
};

// GetValueText writes a text and passes the status through unchanged. A yes/no value becomes
// "True" or "False" from a bool, from the English words or from their translations, and otherwise
// from the status. An unknown text that is not judged gives "".
TEST_F(MeasurementValues, ValueTextForTheServiceRecord) {
    // Translations of the pass and fail words are registered so that verdict texts in another
    // language are recognised.
    translator->AddText("VandrelK40", "20595", "Bestanden");
    translator->AddText("VandrelK40", "20596", "Durchgefallen");
    const ValueTextCase cases[] = {
        {"measured number", ervMeasured, 98.7f, 1, "98.7"},
        {"typed number", ervNumber, int32_t{72}, 2, "72"},
        {"measured NO SYNC", ervMeasured, "NO SYNC", 2, "NO SYNC"},
        {"yes", ervYesNo, true, 1, "True"},
        {"no", ervYesNo, false, 2, "False"},
        {"not marked", ervYesNo, com::Variant(), 0, "False"},
        {"English pass", ervYesNo, "Pass", 1, "True"},
        {"English fail", ervYesNo, "Fail", 2, "False"},
        {"translated pass", ervYesNo, "Bestanden", 1, "True"},
        {"translated fail", ervYesNo, "Durchgefallen", 2, "False"},
        {"fail text decides over the status", ervYesNo, "Fail", 1, "False"},
        {"unknown text, failed status", ervYesNo, "whatever", 2, "False"},
        {"unknown text, passed status", ervYesNo, "whatever", 1, "True"},
        {"unknown text, not judged", ervYesNo, "whatever", 0, ""},
        {"null verdict, failed status", ervYesNo, com::Variant(com::Null{}), 2, "False"},
        {"text", ervText, "Sinus 60 BPM", 1, "Sinus 60 BPM"},
        {"null text", ervText, com::Variant(com::Null{}), 0, ""},
    };
    for (const auto& c : cases) {
        CMeasurement measurement;
        measurement.Initialize("PAIN", "", "", c.type);
        measurement.SetValue(c.value);
        measurement.SetStatus(c.status);
        // Both outputs start with stale values, so every case proves that GetValueText writes both
        // of them.
        std::string text = "stale";
        int32_t status = -1;
        measurement.GetValueText(text, status);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(status, c.status) << c.name;
    }
}

// Description gives the part after "::" while DescriptionText keeps the whole text. LimitKey
// equals the key, and a new measurement is not judged and has no flags or tool tip.
TEST_F(MeasurementValues, InterfaceGetters) {
    auto measurement = Energy(98.7f);
    EXPECT_EQ(measurement->Description(), "Energy");
    EXPECT_EQ(measurement->DescriptionText(), "20120::Energy");
    EXPECT_EQ(measurement->Key(), "ENGY");
    EXPECT_EQ(measurement->LimitKey(), "ENGY");
    EXPECT_EQ(measurement->Unit(), "J");
    EXPECT_EQ(measurement->ValueType(), ervMeasured);
    EXPECT_EQ(measurement->Status(), emsNotJudged);
    EXPECT_EQ(measurement->Flags(), 0);
    EXPECT_EQ(measurement->ToolTipText(), "");
    EXPECT_EQ(measurement->PresetValue(), com::Variant(100.0f));
}

}  // namespace
}  // namespace vandrel
