/*
 * Tests CConfigECGR, the R-wave configuration, which stores width and amplitude as indices into
 * the RWaveWidths and RWaveAmplitudes tables rather than as values. GenerateCommand(selector,
 * reset) builds the command for the current step. A reset starts again at the configured index,
 * and each following call moves one slot up until the last filled slot, then wraps back. The width
 * and amplitude steps count separately, and AtLastStep reports when the last filled slot was
 * reached. The tests also cover XML loading and saving, Clone, report rows and the single verdict
 * measurement of CResultECGR.
 */
#include "testtypes/ecg/rwave/CConfigECGR.h"

#include <optional>

#include "host/CReport.h"
#include "host/IXmlElement.h"
#include "model/CMeasurement.h"
#include "testtypes/ecg/common/EcgFixture.h"
#include "testtypes/ecg/rwave/CResultECGR.h"

namespace vandrel {
namespace {

using testing::CommaLocale;
using testing::EcgFixture;
using Strings = std::vector<std::string>;

class CConfigECGRTest : public EcgFixture {
protected:
    std::shared_ptr<CConfigECGR> config = std::make_shared<CConfigECGR>();

    // Wraps the children in the PlugInData element that Load accepts; another PlugIn attribute
    // makes Load throw.
    std::shared_ptr<tessig::IXmlElement> Stored(const std::string& children) {
        return Parse("<PlugInData PlugIn=\"VandrelK40\">" + children + "</PlugInData>");
    }
    // The commands of a run's start (reset) and of the steps after it.
    Strings Sequence(int32_t selected, int steps) {
        // The first call resets and the rest advance, so after it the selected step counter reads
        // `steps`, as checked below.
        Strings commands{config->GenerateCommand(selected, true)};
        for (int i = 1; i < steps; ++i) commands.push_back(config->GenerateCommand(selected, false));
        return commands;
    }
    // Runs the body in the C locale and, where the machine has it, under a decimal comma.
    template <class Body>
    static void InEveryLocale(Body body) {
        for (bool german : {false, true}) {
            std::optional<CommaLocale> locale;
            if (german) {
                locale.emplace();
                // Machines without a comma locale run only the C-locale pass.
                if (!locale->Active()) continue;
            }
            body(german);
        }
    }
};

TEST_F(CConfigECGRTest, TheWidthAndAmplitudeTables) {
    const auto& widths = RWaveWidths();
    // The table has 23 slots: 8, 10 and 12 ms, then 20 to 200 ms in tens, which gives index k ≥ 3
    // the value 10·(k − 1), e.g. 17 → 160. The trailing 0 slot is never filled.
    EXPECT_EQ(std::vector<int32_t>(widths.begin(), widths.end()),
              (std::vector<int32_t>{8,   10,  12,  20,  30,  40,  50,  60,  70,  80,  90, 100,
                                    110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 0}));
    const auto& amplitudes = RWaveAmplitudes();
    const float expected[] = {0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f, 0.45f, 0.50f,
                              1.00f, 1.50f, 2.00f, 2.50f, 3.00f, 3.50f, 4.00f, 4.50f, 5.00f, 0.0f};
    for (size_t slot = 0; slot < amplitudes.size(); ++slot) EXPECT_EQ(amplitudes[slot], expected[slot]) << slot;
    // 0.5 appears once, so index 9 is its only slot, and stepping from it is not confused by a
    // duplicate.
    EXPECT_EQ(std::count(amplitudes.begin(), amplitudes.end(), 0.5f), 1);
}

// The wire form is the same in every locale: three-digit width and rate, "." in the amplitude.
TEST_F(CConfigECGRTest, CommandsOfEveryIndexInEveryLocale) {
    struct WidthCase {
        int32_t Width, Rate;
        const char* Command;
    } widths[] = {
        {17, 60, "EPFRWAVE=TRI,160,060"}, {0, 60, "EPFRWAVE=TRI,008,060"}, {2, 30, "EPFRWAVE=TRI,012,030"},
        {3, 250, "EPFRWAVE=TRI,020,250"}, {21, 80, "EPFRWAVE=TRI,200,080"},
        {22, 60, "EPFRWAVE=TRI,000,060"},  // the slot that is never filled
        {23, 60, ""},                      {-1, 60, ""},
    };
    struct AmplitudeCase {
        int32_t Index;
        const char* Command;
    } amplitudes[] = {
        {9, "ECGAMPL=0.50"},  {0, "ECGAMPL=0.05"}, {8, "ECGAMPL=0.45"}, {10, "ECGAMPL=1.00"},
        {13, "ECGAMPL=2.50"}, {18, "ECGAMPL=5.00"}, {19, "ECGAMPL=0.00"}, {20, ""}, {-1, ""},
    };
    // Each case uses a fresh config so that no step left by an earlier case shifts the index.
    InEveryLocale([&](bool german) {
        for (const auto& c : widths) {
            auto fresh = std::make_shared<CConfigECGR>();
            fresh->SetWidth(c.Width);
            fresh->SetRate(c.Rate);
            // Width and rate are padded to three digits; index 22 gives "000", while 23 and -1 lie
            // outside the table and build nothing.
            EXPECT_EQ(fresh->GenerateCommand(CConfigECGR::kWidthCommand, true), c.Command) << c.Width << " " << german;
        }
        for (const auto& c : amplitudes) {
            auto fresh = std::make_shared<CConfigECGR>();
            fresh->SetECGAmplitude(c.Index);
            EXPECT_EQ(fresh->GenerateCommand(CConfigECGR::kAmplitudeCommand, true), c.Command) << c.Index << " " << german;
        }
    });
}

// Each step goes one slot up; after the last filled slot it starts at the configured index
// again, and AtLastStep tells the run where the stepping ends.
TEST_F(CConfigECGRTest, StepsGoUpToTheLastFilledSlot) {
    struct Case {
        int32_t Selected, Index, Steps;
        Strings Commands;
        std::vector<bool> AtLast;
    } cases[] = {
        {CConfigECGR::kWidthCommand, 17, 6,
         {"EPFRWAVE=TRI,160,060", "EPFRWAVE=TRI,170,060", "EPFRWAVE=TRI,180,060", "EPFRWAVE=TRI,190,060",
          "EPFRWAVE=TRI,200,060", "EPFRWAVE=TRI,160,060"},
         {false, false, false, false, true, false}},
        {CConfigECGR::kWidthCommand, 19, 4,
         {"EPFRWAVE=TRI,180,060", "EPFRWAVE=TRI,190,060", "EPFRWAVE=TRI,200,060", "EPFRWAVE=TRI,180,060"},
         {false, false, true, false}},
        {CConfigECGR::kWidthCommand, 21, 3,
         {"EPFRWAVE=TRI,200,060", "EPFRWAVE=TRI,200,060", "EPFRWAVE=TRI,200,060"},
         {true, true, true}},
        {CConfigECGR::kAmplitudeCommand, 9, 11,
         {"ECGAMPL=0.50", "ECGAMPL=1.00", "ECGAMPL=1.50", "ECGAMPL=2.00", "ECGAMPL=2.50", "ECGAMPL=3.00",
          "ECGAMPL=3.50", "ECGAMPL=4.00", "ECGAMPL=4.50", "ECGAMPL=5.00", "ECGAMPL=0.50"},
         {false, false, false, false, false, false, false, false, false, true, false}},
        {CConfigECGR::kAmplitudeCommand, 18, 2, {"ECGAMPL=5.00", "ECGAMPL=5.00"}, {true, true}},
    };
    for (const auto& c : cases) {
        config = std::make_shared<CConfigECGR>();
        if (c.Selected == CConfigECGR::kWidthCommand) config->SetWidth(c.Index);
        else config->SetECGAmplitude(c.Index);
        Strings commands;
        std::vector<bool> atLast;
        for (int i = 0; i < c.Steps; ++i) {
            // For width index 17 the steps give 160, 170, 180, 190 and 200 ms and then wrap to
            // 160. AtLastStep is true only after the 200 ms command. Index 21 is already the last
            // filled slot, so it repeats 200 with AtLastStep true each time.
            commands.push_back(config->GenerateCommand(c.Selected, i == 0));
            atLast.push_back(config->AtLastStep(c.Selected));
        }
        EXPECT_EQ(commands, c.Commands) << c.Index;
        EXPECT_EQ(atLast, c.AtLast) << c.Index;
    }
}

TEST_F(CConfigECGRTest, TheTwoStepsAreIndependentAndAnotherNumberBuildsNothing) {
    Sequence(CConfigECGR::kWidthCommand, 3);
    Sequence(CConfigECGR::kAmplitudeCommand, 2);
    // Three width commands and two amplitude commands leave each counter at its own count.
    EXPECT_EQ(config->WidthStep(), 3);
    EXPECT_EQ(config->AmplitudeStep(), 2);
    EXPECT_EQ(config->GenerateCommand(1, true), "");
    EXPECT_EQ(config->GenerateCommand(3, false), "");
    EXPECT_EQ(config->WidthStep(), 3);
    EXPECT_EQ(config->AmplitudeStep(), 2);
    config->GenerateCommand(CConfigECGR::kAmplitudeCommand, true);
    EXPECT_EQ(config->WidthStep(), 3);  // a reset of one step leaves the other
    EXPECT_EQ(config->AmplitudeStep(), 1);
    config->GenerateCommand(CConfigECGR::kWidthCommand, true);
    EXPECT_EQ(config->WidthStep(), 1);
    EXPECT_EQ(config->AmplitudeStep(), 1);
    // An index outside the table builds nothing, yet its step moves on.
    config->SetECGAmplitude(25);
    EXPECT_EQ(config->GenerateCommand(CConfigECGR::kAmplitudeCommand, true), "");
    // After a reset on an index outside the table the amplitude step reads 0, not 1.
    EXPECT_EQ(config->AmplitudeStep(), 0);
}

TEST_F(CConfigECGRTest, StoredFormLoadRulesAndByteIdenticalSaveLoadSave) {
    auto document = NewDocument();
    auto element = config->Save(document);
    EXPECT_EQ(ChildNames(element), (Strings{"Version", "Duration", "Width", "Rate", "ECGAmplitude", "AutoIncrement",
                                            "TestGuideSettings"}));
    EXPECT_EQ(element->GetAttribute("PlugIn"), "VandrelK40");
    EXPECT_EQ(ChildText(element, "Duration"), "7");
    EXPECT_EQ(ChildText(element, "Width"), "17");  // the index, not the milliseconds
    EXPECT_EQ(ChildText(element, "Rate"), "60");
    EXPECT_EQ(ChildText(element, "ECGAmplitude"), "9");
    EXPECT_EQ(ChildText(element, "AutoIncrement"), "0");

    config->Load(Stored("<Width>17.5</Width><ECGAmplitude>16.5</ECGAmplitude><AutoIncrement>2</AutoIncrement>"),
                 nullptr);
    // Stored halves round to even (17.5 → 18, 16.5 → 16), and AutoIncrement takes 2 as stored.
    EXPECT_EQ(config->Width(), 18);
    EXPECT_EQ(config->ECGAmplitude(), 16);
    EXPECT_EQ(config->AutoIncrement(), 2);
    EXPECT_EQ(config->Duration(), 7);  // a missing child keeps the value
    EXPECT_EQ(config->Rate(), 60);
    EXPECT_TRUE(Errors().Reported().empty());

    // A number beyond the 32-bit range is reported and ends the load at that child.
    config->Load(Stored("<Duration>3</Duration><Width>9999999999</Width><Rate>120</Rate>"), nullptr);
    // Duration, read before the bad Width, is applied. Width keeps 18, and Rate, after it, is
    // never read.
    EXPECT_EQ(config->Duration(), 3);
    EXPECT_EQ(config->Width(), 18);
    EXPECT_EQ(config->Rate(), 60);
    EXPECT_EQ(Errors().Reported().size(), 1u);

    auto settings = config->TestGuideConfig();
    EXPECT_THROW(config->Load(Parse("<PlugInData PlugIn=\"Other\"><Width>2</Width></PlugInData>"), nullptr),
                 com::Error);
    // The refused element leaves the width and the same TestGuideConfig object in place.
    EXPECT_EQ(config->Width(), 18);
    EXPECT_EQ(config->TestGuideConfig(), settings);

    config->SetRate(250);
    config->SetDuration(20);
    auto loaded = std::make_shared<CConfigECGR>();
    ExpectSaveLoadSaveIdentical(*config, *loaded);
}

TEST_F(CConfigECGRTest, AClonesStepsStartAtZero) {
    config->SetWidth(3);
    config->SetECGAmplitude(12);
    config->SetRate(200);
    config->SetAutoIncrement(1);
    config->SetDuration(11);
    Sequence(CConfigECGR::kWidthCommand, 4);
    Sequence(CConfigECGR::kAmplitudeCommand, 2);
    auto clone = std::dynamic_pointer_cast<CConfigECGR>(config->Clone());
    ASSERT_TRUE(clone);
    // The clone copies the settings but not the steps. Its first non-reset call builds the
    // configured slot: width index 3 is 20 ms at rate 200, and amplitude index 12 is 2.00.
    EXPECT_EQ(clone->WidthStep(), 0);
    EXPECT_EQ(clone->AmplitudeStep(), 0);
    EXPECT_EQ(clone->GenerateCommand(CConfigECGR::kWidthCommand, false), "EPFRWAVE=TRI,020,200");
    EXPECT_EQ(clone->GenerateCommand(CConfigECGR::kAmplitudeCommand, false), "ECGAMPL=2.00");
    EXPECT_EQ(clone->AutoIncrement(), 1);
    EXPECT_EQ(clone->Duration(), 11);
    // The clone gets a guide settings object of its own, not the original's.
    EXPECT_NE(clone->TestGuideConfig(), config->TestGuideConfig());
}

TEST_F(CConfigECGRTest, ReportRows) {
    struct Case {
        int32_t Width, Amplitude, AutoIncrement;
        Strings Last3;  // width, amplitude and mode rows
        const char* CommaAmplitude;
    } cases[] = {
        {17, 9, 0, {"160 ms", "0.50 mV", "      No Auto Increment Duration"}, "0,50 mV"},
        {0, 18, 1, {"8 ms", "5.00 mV", "      Width Auto Increment Duration"}, "5,00 mV"},
        {21, 0, 2, {"200 ms", "0.05 mV", "      Amplitude Auto Increment Duration"}, "0,05 mV"},
        // Only a damaged document holds these: the rows are still printed.
        {30, -1, 7, {"", "", "       Duration"}, ""},
    };
    InEveryLocale([&](bool german) {
        for (const auto& c : cases) {
            config->SetWidth(c.Width);
            config->SetECGAmplitude(c.Amplitude);
            config->SetAutoIncrement(c.AutoIncrement);
            config->SetRate(120);
            config->SetDuration(5);
            auto report = std::make_shared<tessig::CReport>();
            config->PrintReport(report);
            auto tables = report->Tables();
            ASSERT_EQ(tables.size(), 1u);
            const auto& rows = tables[0].Rows;
            ASSERT_EQ(rows.size(), 4u);
            EXPECT_EQ(rows[0], (Strings{"      Rate", "120 BPM"}));
            EXPECT_EQ(rows[1], (Strings{"      Width", c.Last3[0]}));
            EXPECT_EQ(rows[2], (Strings{"      Amplitude", german ? c.CommaAmplitude : c.Last3[1]}));
            // The fourth row's label names the mode: 0, 1 and 2 give No, Width and Amplitude. Its
            // value is the duration.
            EXPECT_EQ(rows[3], (Strings{c.Last3[2], "5 s"}));
        }
    });
}

TEST_F(CConfigECGRTest, TheResultHoldsOneVerdictMeasurement) {
    for (const auto& source : {config, std::shared_ptr<CConfigECGR>()}) {
        auto result = std::make_shared<CResultECGR>();
        result->Initialize(source);
        // Initializing with or without a configuration yields the one "ECGR" measurement.
        ASSERT_EQ(result->MeasurementCount(), 1);
        auto measurement = std::dynamic_pointer_cast<CMeasurement>(result->Measurement(com::Variant("ECGR")));
        ASSERT_TRUE(measurement);
        // The measurement is reachable both by key and by index 1.
        EXPECT_EQ(result->Measurement(com::Variant(1)), result->Measurement(com::Variant("ECGR")));
        EXPECT_EQ(measurement->DescriptionText(), "ECG R Wave Detection");  // translated when made
        EXPECT_EQ(result->Status(), 0);
        EXPECT_FALSE(result->HasDialog());
    }
    // The verdict's row in the report: name, an empty cell, the verdict.
    auto result = std::make_shared<CResultECGR>();
    result->Initialize(config);
    auto measurement = std::dynamic_pointer_cast<CMeasurement>(result->Measurement(com::Variant(1)));
    measurement->SetStatus(2);
    measurement->SetValue(com::Variant(std::string("Fail")));
    result->SetStatus(2);
    auto report = std::make_shared<tessig::CReport>();
    result->PrintReport(report, nullptr);
    auto tables = report->Tables();
    ASSERT_EQ(tables.size(), 1u);
    // The report holds one row: the name, an empty second cell, then the stored value as the
    // verdict.
    ASSERT_EQ(tables[0].Rows.size(), 1u);
    EXPECT_EQ(tables[0].Rows[0][0], "      ECG R Wave Detection");
    EXPECT_EQ(tables[0].Rows[0][2], "Fail");
}

}  // namespace
}  // namespace vandrel
