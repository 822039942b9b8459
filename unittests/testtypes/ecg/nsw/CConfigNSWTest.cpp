/*
 * Checks the normal-sinus configuration: the rate and amplitude commands, the defaults a new
 * configuration saves, how Load rounds, accepts or refuses stored numbers, the save-load-save
 * round trip and clone, and the report rows. Commands keep "." in every locale; the report follows
 * the user's locale.
 */
#include "testtypes/ecg/nsw/CConfigNSW.h"

#include <optional>

#include "host/CReport.h"
#include "host/IXmlElement.h"
#include "testtypes/ecg/common/EcgFixture.h"

namespace vandrel {
namespace {

using testing::CommaLocale;
using testing::EcgFixture;

class CConfigNSWTest : public EcgFixture {
protected:
    std::shared_ptr<CConfigNSW> config = std::make_shared<CConfigNSW>();

    std::shared_ptr<tessig::IXmlElement> Stored(const std::string& children) {
        return Parse("<PlugInData PlugIn=\"VandrelK40\">" + children + "</PlugInData>");
    }
};

// Worked rows: rate 7 pads to "NSR=007" while 1000 widens to four digits, and the amplitude always
// has two decimals, 2.5 giving "ECGAMPL=2.50".
TEST_F(CConfigNSWTest, TheRateAndAmplitudeCommandsInEveryLocale) {
    struct Case {
        int32_t Rate;
        float Amplitude;
        const char* RateCommand;
        const char* AmplitudeCommand;
    } cases[] = {
        {30, 1.0f, "NSR=030", "ECGAMPL=1.00"},   {120, 0.05f, "NSR=120", "ECGAMPL=0.05"},
        {7, 5.0f, "NSR=007", "ECGAMPL=5.00"},    {1000, 0.45f, "NSR=1000", "ECGAMPL=0.45"},
        {0, 2.5f, "NSR=000", "ECGAMPL=2.50"},
    };
    for (bool german : {false, true}) {
        std::optional<CommaLocale> locale;
        if (german) {
            locale.emplace();
            // The second pass runs under German only when the machine has that locale; the
            // amplitude command must still use ".".
            if (!locale->Active()) continue;
        }
        for (const auto& c : cases) {
            config->SetRate(c.Rate);
            config->SetECGAmplitude(c.Amplitude);
            EXPECT_EQ(config->GenerateCommand(CConfigNSW::kRate), c.RateCommand) << german;
            EXPECT_EQ(config->GenerateCommand(CConfigNSW::kAmplitude), c.AmplitudeCommand) << german;
        }
    }
    // Indexes other than kRate and kAmplitude give an empty command.
    for (int32_t other : {1, 3, -1}) EXPECT_EQ(config->GenerateCommand(other), "") << other;
}

TEST_F(CConfigNSWTest, ANewConfigurationIsStoredWithItsDefaults) {
    EXPECT_EQ(config->Duration(), 15);
    // Save writes the plug-in attribute and the children in this fixed order, the amplitude 1.0 as
    // "1".
    auto element = config->Save(NewDocument());
    EXPECT_EQ(element->GetAttribute("PlugIn"), "VandrelK40");
    EXPECT_EQ(ChildNames(element),
              (std::vector<std::string>{"Version", "Duration", "Rate", "ECGAmplitude", "TestGuideSettings"}));
    EXPECT_EQ(ChildText(element, "Duration"), "15");
    EXPECT_EQ(ChildText(element, "Rate"), "30");
    EXPECT_EQ(ChildText(element, "ECGAmplitude"), "1");
}

TEST_F(CConfigNSWTest, StoredNumbersAreReadAndARefusedElementChangesNothing) {
    // The duration 7.5 reads as 8 and 6.5 below as 6, so halves go to the even whole second; the
    // amplitude accepts the comma.
    config->Load(Stored("<Duration>7.5</Duration><Rate>72</Rate><ECGAmplitude>0,25</ECGAmplitude>"), nullptr);
    EXPECT_EQ(config->Duration(), 8);
    EXPECT_EQ(config->Rate(), 72);
    EXPECT_FLOAT_EQ(config->ECGAmplitude(), 0.25f);
    config->Load(Stored("<Duration>6.5</Duration>"), nullptr);
    EXPECT_EQ(config->Duration(), 6);
    // A rate without a number is refused: the rate stays as it was.
    config->Load(Stored("<Rate>fast</Rate>"), nullptr);
    EXPECT_EQ(config->GenerateCommand(CConfigNSW::kRate), "NSR=072");
    EXPECT_FLOAT_EQ(config->ECGAmplitude(), 0.25f);  // a missing child keeps its setting

    // The rate is set and the guide settings taken first, so the checks after the throw show that
    // the foreign element changed neither.
    config->SetRate(72);
    auto settings = config->TestGuideConfig();
    // An element stored for another plug-in throws com::Error instead of being read.
    EXPECT_THROW(config->Load(Parse("<PlugInData PlugIn=\"Other\"><Rate>99</Rate></PlugInData>"), nullptr), com::Error);
    EXPECT_EQ(config->Rate(), 72);
    EXPECT_EQ(config->TestGuideConfig(), settings);
}

TEST_F(CConfigNSWTest, SaveLoadSaveIsByteIdenticalAndCloneCopies) {
    // A duration of 0 is among the values that must round-trip.
    config->SetDuration(0);
    config->SetRate(145);
    config->SetECGAmplitude(0.35f);
    auto loaded = std::make_shared<CConfigNSW>();
    std::string xml = ExpectSaveLoadSaveIdentical(*config, *loaded);
    auto clone = std::dynamic_pointer_cast<CConfigNSW>(config->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(SavedText(*clone), xml);
}

// The report shows the amplitude in the user's locale (the command keeps "."); a simulation
// until Stop prints as 0 seconds.
TEST_F(CConfigNSWTest, ReportRowsInTheUsersLocale) {
    config->SetDuration(0);
    config->SetRate(72);
    config->SetECGAmplitude(0.5f);
    for (bool german : {false, true}) {
        std::optional<CommaLocale> locale;
        if (german) {
            locale.emplace();
            if (!locale->Active()) continue;
        }
        auto report = std::make_shared<tessig::CReport>();
        config->PrintReport(report);
        ASSERT_EQ(report->Tables().size(), 1u);
        // Durations print with "s", rates with "BPM", and the amplitude with two decimals and
        // "mV".
        std::vector<std::vector<std::string>> expected = {
            {"      Duration", "0 s", ""},
            {"      Rate", "72 BPM", ""},
            {"      ECG Amplitude", german ? "0,50 mV" : "0.50 mV", ""},
        };
        EXPECT_EQ(report->Tables()[0].Rows, expected);
        // Each row carries its empty third cell.
        EXPECT_EQ(config->ReportRows(report).substr(0, 22), "|      Duration|0 s|;|");
        EXPECT_EQ(config->GenerateCommand(CConfigNSW::kAmplitude), "ECGAMPL=0.50");
    }
}

}  // namespace
}  // namespace vandrel
