// The sync-time run's side of the analyzer: the sync time in the field each report type uses,
// and "X" there for a shock that never synchronised.
#include <gtest/gtest.h>

#include "analyzer-sim/Options.h"
#include "analyzer-sim/Protocol.h"
#include "analyzer-sim/Simulator.h"

using namespace analyzer_sim;

namespace {

// Splits at every comma and keeps empty fields, so a line without commas is one field and a
// trailing comma adds an empty last field.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

// For each pulse type the sync time must be the last field (index 6, 14 or 16), written "X" when
// NoSync is set. Field 0 is the type's numeric value.
TEST(SyncTimeReport, SyncFieldOfEachPulseType) {
    struct Case {
        PulseType Type;
        bool NoSync;
        size_t Field;
        const char* Text;
    } cases[] = {
        {PulseType::Monophasic, false, 6, "42"},
        {PulseType::Biphasic, false, 14, "42"},
        {PulseType::PulsedBiphasic, false, 16, "42"},
        {PulseType::Monophasic, true, 6, "X"},
        {PulseType::Biphasic, true, 14, "X"},
        {PulseType::PulsedBiphasic, true, 16, "X"},
    };
    for (const auto& c : cases) {
        DischargeReport report;
        report.Type = c.Type;
        report.SyncTime = 42;
        report.NoSync = c.NoSync;
        auto fields = Fields(FormatDischargeReport(report));
        // Checking the count first makes the sync field the last one and keeps the index below
        // within range.
        ASSERT_EQ(fields.size(), c.Field + 1) << static_cast<int>(c.Type);
        EXPECT_EQ(fields[c.Field], c.Text);
        EXPECT_EQ(fields[0], std::to_string(static_cast<int>(c.Type)));
    }
    // A pulsed biphasic report leaves field 14 unused.
    DischargeReport pulsed;
    pulsed.Type = PulseType::PulsedBiphasic;
    pulsed.SyncTime = 42;
    // Field 14 is where a biphasic report keeps its sync time; in a pulsed biphasic report it
    // holds "0".
    EXPECT_EQ(Fields(FormatDischargeReport(pulsed))[14], "0");
}

TEST(SyncTimeReport, WithoutSyncTheReportIsUnchanged) {
    DischargeReport report;
    // A default report has no sync field at all, just its six values.
    EXPECT_EQ(FormatDischargeReport(report), "1,150.2,1812,36.4,4.12,6.85");
}

TEST(SyncTimeReport, Options) {
    Simulator sim;
    std::string error;
    ASSERT_TRUE(ApplyOption(sim, "sync-time=37", error)) << error;
    EXPECT_EQ(sim.Report().SyncTime, 37.0);
    ASSERT_TRUE(ApplyOption(sim, "no-sync=1", error)) << error;
    EXPECT_TRUE(sim.Report().NoSync);
    // A sync time that is not a number is refused, and the setting calls report any failure
    // through error.
    EXPECT_FALSE(ApplyOption(sim, "sync-time=late", error));
}

}  // namespace
