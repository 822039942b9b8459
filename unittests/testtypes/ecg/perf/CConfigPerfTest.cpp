/*
 * Tests CConfigPerf, the performance-wave configuration. It maps wave codes 200 to 214 to a
 * command and a name, and it builds amplitude commands. It also covers loading and saving XML
 * through the fixture's Parse and Stored helpers, report rows, Clone, and the CResultPerf
 * measurement named after the config's wave. Commands keep "." under a comma locale, while report
 * rows follow the locale. Codes outside the table build no command and leave the result's
 * description empty.
 */
#include "testtypes/ecg/perf/CConfigPerf.h"

#include <optional>

#include "host/CReport.h"
#include "host/CTranslator.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "model/CMeasurement.h"
#include "testtypes/ecg/common/EcgFixture.h"
#include "testtypes/ecg/perf/CResultPerf.h"

namespace vandrel {
namespace {

using testing::CommaLocale;
using testing::EcgFixture;

class CConfigPerfTest : public EcgFixture {
protected:
    std::shared_ptr<CConfigPerf> config = std::make_shared<CConfigPerf>();

    // Wraps the children in the PlugInData element that Load accepts. The same element with
    // another PlugIn attribute makes Load throw com::Error.
    std::shared_ptr<tessig::IXmlElement> Stored(const std::string& children) {
        return Parse("<PlugInData PlugIn=\"VandrelK40\">" + children + "</PlugInData>");
    }
};

TEST_F(CConfigPerfTest, TheFifteenWavesAndTheAmplitudeInEveryLocale) {
    struct Case {
        int32_t Code;
        const char* Command;
        const char* Name;
    } cases[] = {
        {200, "EPFWAVE=SQR,0.125", "Square 0.125 Hz"}, {201, "EPFWAVE=SQR,002", "Square 2 Hz"},
        {202, "EPFRWAVE=SQR,060,030", "Pulse 30 BPM"}, {203, "EPFRWAVE=SQR,060,060", "Pulse 60 BPM"},
        {204, "EPFWAVE=SIN,0.050", "Sine 0.05 Hz"},    {205, "EPFWAVE=SIN,0.500", "Sine 0.5 Hz"},
        {206, "EPFWAVE=SIN,010", "Sine 10 Hz"},        {207, "EPFWAVE=SIN,040", "Sine 40 Hz"},
        {208, "EPFWAVE=SIN,050", "Sine 50 Hz"},        {209, "EPFWAVE=SIN,060", "Sine 60 Hz"},
        {210, "EPFWAVE=SIN,100", "Sine 100 Hz"},       {211, "EPFWAVE=SIN,150", "Sine 150 Hz"},
        {212, "EPFWAVE=SIN,200", "Sine 200 Hz"},       {213, "EPFWAVE=TRI,002", "Triangle 2 Hz"},
        {214, "EPFWAVE=TRI,2.500", "Triangle 2.5 Hz"},
    };
    for (bool german : {false, true}) {
        std::optional<CommaLocale> locale;
        if (german) {
            locale.emplace();
            if (!locale->Active()) continue;
        }
        for (const auto& c : cases) {
            config->SetWaveType(c.Code);
            // Both ways of building the wave command must give the same text for every code.
            EXPECT_EQ(config->GenerateCommand(CConfigPerf::kWave), c.Command) << c.Code;
            EXPECT_EQ(config->GenerateWaveCommand(), c.Command) << c.Code;
            EXPECT_EQ(config->Wavename(), c.Name) << c.Code;
        }
        for (auto [amplitude, command] : {std::pair{1.0f, "ECGAMPL=1.00"}, std::pair{0.5f, "ECGAMPL=0.50"},
                                          std::pair{0.05f, "ECGAMPL=0.05"}, std::pair{5.0f, "ECGAMPL=5.00"}}) {
            config->SetECGAmplitude(amplitude);
            EXPECT_EQ(config->GenerateCommand(CConfigPerf::kAmplitude), command) << german;
        }
    }
    // Selectors other than the wave and amplitude ones build an empty string, not an error.
    for (int32_t other : {1, 3, -1}) EXPECT_EQ(config->GenerateCommand(other), "") << other;
}

// A code outside the table builds no command at all (never a bare "EPFWAVE="), and the name
// it was stored with is kept.
TEST_F(CConfigPerfTest, ACodeOutsideTheTableBuildsNoCommand) {
    // 215 is one past the last code and 199, below, is one before the first; both build an empty
    // string.
    config->Load(Stored("<WaveType>215</WaveType><Wavename>Sawtooth</Wavename>"), nullptr);
    EXPECT_EQ(config->GenerateCommand(CConfigPerf::kWave), "");
    EXPECT_EQ(config->Wavename(), "Sawtooth");
    config->SetWaveType(199);
    EXPECT_EQ(config->GenerateWaveCommand(), "");
}

// The name follows the wave code: after the editor changes the code, what is saved and printed
// names the new wave, and a stale stored name is corrected.
TEST_F(CConfigPerfTest, TheWaveNameFollowsTheCode) {
    config->SetWaveType(209);
    auto document = NewDocument();
    auto element = config->Save(document);
    EXPECT_EQ(ChildNames(element), (std::vector<std::string>{"Version", "Duration", "ECGAmplitude", "WaveType",
                                                             "Wavename", "TestGuideSettings"}));
    // The defaults are a duration of 7 and an amplitude of 1, which is saved as "1", not "1.00".
    EXPECT_EQ(ChildText(element, "Duration"), "7");
    EXPECT_EQ(ChildText(element, "ECGAmplitude"), "1");
    EXPECT_EQ(ChildText(element, "WaveType"), "209");
    EXPECT_EQ(ChildText(element, "Wavename"), "Sine 60 Hz");

    // Load takes the name from the code, so the stored "Sine 60 Hz" becomes code 213's name.
    config->Load(Stored("<WaveType>213</WaveType><Wavename>Sine 60 Hz</Wavename>"), nullptr);
    EXPECT_EQ(config->Wavename(), "Triangle 2 Hz");
    auto report = std::make_shared<tessig::CReport>();
    config->PrintReport(report);
    ASSERT_EQ(report->Tables().size(), 1u);
    EXPECT_EQ(report->Tables()[0].Rows.back(), (std::vector<std::string>{"      ECG Waveform", "Triangle 2 Hz"}));
}

TEST_F(CConfigPerfTest, StoredNumbersAndARefusedElement) {
    config->Load(Stored("<Duration>7.5</Duration><ECGAmplitude>0,25</ECGAmplitude><WaveType>204</WaveType>"), nullptr);
    // 7.5 rounds to 8 and 6.5 to 6, half to even. The stored amplitude may use a decimal comma.
    EXPECT_EQ(config->Duration(), 8);
    EXPECT_FLOAT_EQ(config->ECGAmplitude(), 0.25f);
    EXPECT_EQ(config->WaveType(), 204);
    config->Load(Stored("<Duration>6.5</Duration>"), nullptr);
    EXPECT_EQ(config->Duration(), 6);
    // A child missing from the loaded element leaves the wave code as it was.
    EXPECT_EQ(config->WaveType(), 204);

    auto settings = config->TestGuideConfig();
    EXPECT_THROW(config->Load(Parse("<PlugInData PlugIn=\"Other\"><WaveType>201</WaveType></PlugInData>"), nullptr),
                 com::Error);
    EXPECT_EQ(config->WaveType(), 204);
    // The refusal leaves every field unchanged, down to the same TestGuideConfig object.
    EXPECT_EQ(config->TestGuideConfig(), settings);  // a refused element keeps the guide settings
}

TEST_F(CConfigPerfTest, SaveLoadSaveIsByteIdenticalAndCloneCopies) {
    config->SetDuration(0);
    config->SetECGAmplitude(2.5f);
    config->SetWaveType(214);
    auto loaded = std::make_shared<CConfigPerf>();
    // Returns the saved text; the clone must save exactly the same bytes.
    std::string xml = ExpectSaveLoadSaveIdentical(*config, *loaded);
    auto clone = std::dynamic_pointer_cast<CConfigPerf>(config->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(SavedText(*clone), xml);
}

TEST_F(CConfigPerfTest, ReportRowsInTheUsersLocale) {
    config->SetDuration(0);
    config->SetECGAmplitude(0.5f);
    config->SetWaveType(205);
    for (bool german : {false, true}) {
        std::optional<CommaLocale> locale;
        if (german) {
            locale.emplace();
            if (!locale->Active()) continue;
        }
        auto report = std::make_shared<tessig::CReport>();
        config->PrintReport(report);
        ASSERT_EQ(report->Tables().size(), 1u);
        // Labels are indented by six spaces, and only the amplitude follows the locale's decimal
        // sign.
        std::vector<std::vector<std::string>> expected = {
            {"      Duration", "0 s"},
            {"      ECG Amplitude", german ? "0,50 mV" : "0.50 mV"},
            {"      ECG Waveform", "Sine 0.5 Hz"},
        };
        EXPECT_EQ(report->Tables()[0].Rows, expected);
    }
}

TEST_F(CConfigPerfTest, TheResultNamesTheWaveOfItsConfiguration) {
    // The description is a number, "::", then the wave name. A code outside 200 to 214 leaves it
    // empty.
    for (auto [code, name] : {std::pair{204, "20494::Sine 0.05 Hz"}, std::pair{202, "20492::Pulse 30 BPM"},
                              std::pair{199, ""}, std::pair{215, ""}}) {
        config->SetWaveType(code);
        auto result = std::make_shared<CResultPerf>();
        result->Initialize(config);
        ASSERT_EQ(result->MeasurementCount(), 1);
        auto measurement = std::dynamic_pointer_cast<CMeasurement>(result->Measurement(com::Variant("PERF")));
        ASSERT_TRUE(measurement);
        EXPECT_EQ(measurement->DescriptionText(), name);
        EXPECT_EQ(result->Status(), 0);
    }
    auto none = std::make_shared<CResultPerf>();
    none->Initialize(nullptr);
    // Without a configuration the result still holds its one measurement.
    EXPECT_EQ(none->MeasurementCount(), 1);
}

}  // namespace
}  // namespace vandrel
