/*
 * Checks the noise configuration: the commands it builds for the analyzer, how the ECG-wave flag
 * is read from stored text in either language, what Save writes and Load accepts or refuses, the
 * save-load-save round trip and clone, and the report rows. Commands keep a "." decimal in every
 * locale while the report follows the user's locale, so several tests run a second pass under
 * CommaLocale.
 */
#include "testtypes/ecg/noise/CConfigNoise.h"

#include <optional>

#include "testtypes/ecg/common/EcgFixture.h"
#include "host/CReport.h"
#include "host/CTranslator.h"
#include "host/IXmlElement.h"
#include "host/Services.h"

namespace vandrel {
namespace {

using testing::CommaLocale;
using testing::EcgFixture;

class CConfigNoiseTest : public EcgFixture {
protected:
    std::shared_ptr<CConfigNoise> config = std::make_shared<CConfigNoise>();

    // Wraps the given children in the plug-in element that Load expects for this plug-in.
    std::shared_ptr<tessig::IXmlElement> Stored(const std::string& children) {
        return Parse("<PlugInData PlugIn=\"VandrelK40\">" + children + "</PlugInData>");
    }
    // The host speaks German from now on.
    void German() {
        auto translator = std::make_shared<tessig::CTranslator>();
        translator->AddText("VandrelK40", "20543", "Ein");
        translator->AddText("VandrelK40", "20544", "Aus");
        tessig::SetTranslator(translator);
    }
};

// Worked rows: amplitude 0.5 gives "NOISEAMPL=00.5" and 100.0 gives "100.0", so the integer part
// has at least two digits; lowercase "on" and an empty wave give F, and a frequency of -5 passes
// through unchanged.
TEST_F(CConfigNoiseTest, NoiseCommandsOfTheSettings) {
    struct Case {
        int32_t Freq;
        float Amp;
        const char* Wave;
        const char* Noise;
        const char* Amplitude;
    } cases[] = {
        {60, 1.0f, "20544::Off", "NOISE=60,F", "NOISEAMPL=01.0"},
        {50, 0.5f, "On", "NOISE=50,T", "NOISEAMPL=00.5"},
        {50, 10.0f, "20543::On", "NOISE=50,T", "NOISEAMPL=10.0"},
        {60, 100.0f, "Off", "NOISE=60,F", "NOISEAMPL=100.0"},
        {-5, 0.0f, "", "NOISE=-5,F", "NOISEAMPL=00.0"},
        {60, 2.5f, "on", "NOISE=60,F", "NOISEAMPL=02.5"},
    };
    for (bool german : {false, true}) {
        std::optional<CommaLocale> locale;
        if (german) {
            locale.emplace();
            // Without a German locale the second pass is skipped; the optional ends with each pass
            // and so restores the saved locale.
            if (!locale->Active()) continue;
        }
        for (const auto& c : cases) {
            config->SetLineFreq(c.Freq);
            config->SetNoiseAmp(c.Amp);
            config->SetECGWave(c.Wave);
            EXPECT_EQ(config->GenerateCommand(CConfigNoise::kNoise), c.Noise) << c.Wave;
            EXPECT_EQ(config->GenerateWaveCommand(), c.Noise) << c.Wave;
            EXPECT_EQ(config->GenerateCommand(CConfigNoise::kAmplitude), c.Amplitude) << c.Amp;
        }
    }
    // Command 0 is the noise command and 2 the amplitude; any other index tried here, negative
    // included, gives an empty string.
    for (int32_t other : {1, 3, -1, 7}) EXPECT_EQ(config->GenerateCommand(other), "") << other;
}

// An ECG wave stored in another language still means on: the analyzer gets "T".
TEST_F(CConfigNoiseTest, TheWaveFlagDoesNotDependOnTheLanguage) {
    // Maps the two text ids to German words; the flag must still come out T or F, with the line
    // frequency at its default 60.
    German();
    for (auto [stored, flag] : {std::pair{"Ein", "T"}, std::pair{"On", "T"}, std::pair{"20543::On", "T"},
                                std::pair{"20543::Ein", "T"}, std::pair{"Aus", "F"}, std::pair{"Off", "F"},
                                std::pair{"20544::Off", "F"}, std::pair{"", "F"}}) {
        config->SetECGWave(stored);
        EXPECT_EQ(config->GenerateCommand(0), std::string("NOISE=60,") + flag) << stored;
    }
}

TEST_F(CConfigNoiseTest, StoredChildrenAndTheirLoad) {
    auto document = NewDocument();
    auto element = config->Save(document);
    // A new configuration saves its children in this order, the wave in its stored id-and-default
    // form.
    EXPECT_EQ(ChildNames(element),
              (std::vector<std::string>{"Version", "NoiseAmp", "LineFreq", "ECGWave", "TestGuideSettings"}));
    EXPECT_EQ(ChildText(element, "NoiseAmp"), "1");
    EXPECT_EQ(ChildText(element, "LineFreq"), "60");
    EXPECT_EQ(ChildText(element, "ECGWave"), "20544::Off");

    // Load takes the comma in "2,5" as 2.5 and rounds the line frequency 59.5 to 60.
    config->Load(Stored("<NoiseAmp>2,5</NoiseAmp><LineFreq>59.5</LineFreq><ECGWave>Ein</ECGWave>"), nullptr);
    EXPECT_FLOAT_EQ(config->NoiseAmp(), 2.5f);
    EXPECT_EQ(config->LineFreq(), 60);
    EXPECT_EQ(config->ECGWave(), "Ein");
    // A text without a number is refused, and a refused load keeps every setting.
    config->Load(Stored("<NoiseAmp>loud</NoiseAmp><LineFreq>61</LineFreq>"), nullptr);
    EXPECT_FLOAT_EQ(config->NoiseAmp(), 2.5f);
    EXPECT_EQ(config->LineFreq(), 60);
    EXPECT_EQ(config->ECGWave(), "Ein");
    EXPECT_EQ(config->GenerateCommand(2), "NOISEAMPL=02.5");
}

TEST_F(CConfigNoiseTest, SaveLoadSaveIsByteIdenticalAndCloneCopies) {
    config->SetNoiseAmp(7.5f);
    config->SetLineFreq(50);
    config->SetECGWave("On");
    auto loaded = std::make_shared<CConfigNoise>();
    // The helper checks that both saves match and returns the saved text, which the clone's save
    // must equal.
    std::string xml = ExpectSaveLoadSaveIdentical(*config, *loaded);
    auto clone = std::dynamic_pointer_cast<CConfigNoise>(config->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(SavedText(*clone), xml);
}

TEST_F(CConfigNoiseTest, ReportRowsShowTheAmplitudeInTheUsersLocale) {
    config->SetNoiseAmp(2.5f);
    config->SetECGWave("20543::On");
    for (bool german : {false, true}) {
        std::optional<CommaLocale> locale;
        if (german) {
            locale.emplace();
            if (!locale->Active()) continue;
        }
        auto report = std::make_shared<tessig::CReport>();
        config->PrintReport(report);
        auto tables = report->Tables();
        ASSERT_EQ(tables.size(), 1u);
        // The amplitude keeps two integer digits and switches to the comma under German while the
        // command stays "02.5"; the wave shows its default text "On".
        std::vector<std::vector<std::string>> expected = {
            {"      Amplitude", german ? "02,5" : "02.5"},
            {"      Line Frequency", "60"},
            {"      ECG Waveform", "On"},
        };
        EXPECT_EQ(tables[0].Rows, expected);
        EXPECT_EQ(config->GenerateCommand(2), "NOISEAMPL=02.5");
    }
}

}  // namespace
}  // namespace vandrel
