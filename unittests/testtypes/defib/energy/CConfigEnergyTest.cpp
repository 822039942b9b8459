/*
 * Tests how CConfigEnergy turns its settings into analyzer commands and report rows, and how it
 * saves to and loads from a "PlugInData" element tagged for VandrelK40. Each test sets values
 * through the setters, then checks GenerateCommand, ReportRows, Save, Load or Clone. Load tests
 * build stored XML with Stored and see any refusal as a message box the fixture records. Load
 * reads children in a fixed order and stops at the first it cannot read. Settings read before that
 * keep their new values; later ones keep their old. Stored flags go through ReadStoredFlag, which
 * yields both a set or clear flag and a whole-number value.
 */
#include "testtypes/defib/energy/CConfigEnergy.h"

#include <clocale>

#include "testtypes/TestTypeFixture.h"
#include "host/CTranslator.h"
#include "host/IErrorService.h"
#include "host/IReport.h"
#include "host/ITestGuideConfig.h"
#include "host/ITranslator.h"
#include "platform/com/ErrorNumbers.h"

namespace vandrel {
namespace {

using testing::EnergyFixture;

class CConfigEnergyTest : public EnergyFixture {
protected:
    // A fresh configuration per test, holding the defaults the refusal cases rely on: preset 100,
    // rate 120, load 50, amplitude 1.0.
    std::shared_ptr<CConfigEnergy> config = std::make_shared<CConfigEnergy>();

    std::shared_ptr<tessig::IXmlElement> Saved(const std::shared_ptr<CConfigEnergy>& c) {
        auto document = NewDocument();
        // The document is kept for the fixture's lifetime, so the returned element is inspected
        // while its document still exists. SavedXml needs no such keep because it turns the
        // element into text at once.
        mDocuments.push_back(document);
        return c->Save(document);
    }
    std::string SavedXml(const std::shared_ptr<CConfigEnergy>& c) {
        auto document = NewDocument();
        return XmlOf(document, c->Save(document));
    }
    // A "PlugInData" element holding the given children.
    std::shared_ptr<tessig::IXmlElement> Stored(const std::string& children) {
        // The PlugIn attribute must be "VandrelK40"; any other value makes Load throw (see
        // WrongElementFailsAndLeavesTheSettings).
        return Parse("<PlugInData PlugIn=\"VandrelK40\">" + children + "</PlugInData>");
    }
};

TEST_F(CConfigEnergyTest, NewConfigurationSavesOnlyTheAlwaysWrittenChildren) {
    auto element = Saved(config);
    EXPECT_EQ(element->Name(), "PlugInData");
    EXPECT_EQ(element->GetAttribute("PlugIn"), "VandrelK40");
    // Settings that only some waves or the external load use (Rate, Amplitude, PVType, PSWaveform,
    // ExternalLoad) are left out of a new configuration.
    EXPECT_EQ(ChildNames(element), (std::vector<std::string>{"PresetEnergy", "ECGType", "LoadCheckValue",
                                                              "AutoAdvance", "TestGuideSettings"}));
    EXPECT_EQ(ChildText(element, "PresetEnergy"), "100");
    EXPECT_EQ(ChildText(element, "ECGType"), "Off");
    EXPECT_EQ(ChildText(element, "LoadCheckValue"), "0");
    EXPECT_EQ(ChildText(element, "AutoAdvance"), "0");
}

TEST_F(CConfigEnergyTest, WaveCommandsFollowTheTables) {
    struct Case {
        const char* wave;
        int32_t rate;
        int32_t pvType;
        const char* command;
    } cases[] = {
        {"Off", 120, 1, ""},
        {"VFib1 Coarse", 120, 1, "DVFIB=COARSE"},
        {"VFib1 Fine", 120, 1, "DVFIB=FINE"},
        {"VFib2 Coarse", 120, 1, "DVFIB2=COARSE"},
        {"VFib2 Fine", 120, 1, "DVFIB2=FINE"},
        {"Mono VTach", 60, 1, "DMONOVTACH=060"},
        {"Normal Sinus", 300, 1, "DNSR=300"},
        {"Poly VTach", 120, 3, "DPOLYVTACH=3"},
        {"Asystole", 120, 1, "DASYSTOLE"},
    };
    for (const auto& c : cases) {
        config->SetECGType(c.wave);
        config->SetRate(c.rate);
        config->SetPVType(c.pvType);
        // Rate and PVType appear only in the waves that use them. Mono VTach pads the rate to
        // three digits (60 gives "060"), and Off gives no command.
        EXPECT_EQ(config->GenerateCommand(1), c.command) << c.wave;
    }
    for (auto [wave, command] : {std::pair{"Convert", "DCONVERT=CONVERT"}, std::pair{"No Convert", "DCONVERT=NOCONVERT"},
                                 std::pair{"Asystole", "DCONVERT=ASYSTOLE"}}) {
        config->SetPSWaveform(wave);
        // Index 2 takes the post-shock waveform; index 0 is the amplitude, and any other index
        // gives an empty command.
        EXPECT_EQ(config->GenerateCommand(2), command) << wave;
    }
    EXPECT_EQ(config->GenerateCommand(0), "ECGAMPL=1.00");
    EXPECT_EQ(config->GenerateCommand(3), "");
    EXPECT_EQ(config->GenerateCommand(-1), "");
}

TEST_F(CConfigEnergyTest, AmplitudeCommandUsesAPointInACommaLocale) {
    // The current name is copied before setlocale is called again, which may overwrite the buffer
    // it returned. A failed setlocale changes nothing, so a skip leaves the locale as it was.
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
        GTEST_SKIP() << "no German locale on this machine";
    config->SetAmplitude(0.5f);
    config->SetECGType("Asystole");
    std::string command = config->GenerateCommand(0);
    std::string rows = config->ReportRows(nullptr);
    // The locale is restored before any check, so later tests never run under the comma locale.
    // The command must keep a point, while the report row follows the locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(command, "ECGAMPL=0.50");
    EXPECT_NE(rows.find("|      ECG Amplitude|0,50 mV;"), std::string::npos) << rows;
}

struct FlagCase {
    const char* text;
    bool flag;
    int16_t value;
};

void PrintTo(const FlagCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class StoredFlagTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(StoredFlagTest, ReadsAsStored) {
    StoredFlag flag = ReadStoredFlag(GetParam().text);
    EXPECT_EQ(flag.Flag, GetParam().flag) << GetParam().text;
    EXPECT_EQ(flag.Value, GetParam().value) << GetParam().text;
}

// The flag is set for any non-zero number, while the value is the number rounded. So "0.5" gives a
// set flag with value 0, "0.6" and "1.4" give 1, and the words give value 0.
INSTANTIATE_TEST_SUITE_P(Texts, StoredFlagTest,
                         ::testing::Values(FlagCase{"1", true, 1}, FlagCase{"0", false, 0}, FlagCase{"True", true, 0},
                                           FlagCase{"true", true, 0}, FlagCase{"TRUE", true, 0},
                                           FlagCase{"False", false, 0}, FlagCase{"2", true, 2},
                                           FlagCase{"0.6", true, 1}, FlagCase{"1.4", true, 1},
                                           FlagCase{"0.5", true, 0}, FlagCase{"-1", true, -1}));

TEST(StoredFlag, OtherTextIsAnError) {
    // Trailing text, empty text, unknown words and a number beyond int16_t (40000) all throw.
    for (const char* text : {"yes", "1abc", "", "40000"}) EXPECT_THROW(ReadStoredFlag(text), com::Error) << text;
}

TEST_F(CConfigEnergyTest, FlagsReadBackFromTheirStoredTexts) {
    struct Case {
        const char* stored;
        bool external;
        int16_t checkValue;
    } cases[] = {{"1", true, 1}, {"True", true, 0}, {"tRuE", true, 0}, {"2", true, 2}, {"0", false, 0},
                 {"0.6", true, 1}};
    for (const auto& c : cases) {
        auto loaded = std::make_shared<CConfigEnergy>();
        // The same text is stored in both flags, so both must read it the same way; the
        // ExternalLoad child is only consulted when LoadCheckValue ends set.
        loaded->Load(Stored(std::string("<LoadCheckValue>") + c.stored + "</LoadCheckValue><ExternalLoad>75</ExternalLoad>"
                            "<AutoAdvance>" + c.stored + "</AutoAdvance>"),
                     nullptr);
        EXPECT_EQ(loaded->UseExternalLoad(), c.external) << c.stored;
        EXPECT_EQ(loaded->LoadCheckValue(), c.checkValue) << c.stored;
        EXPECT_EQ(loaded->ExternalLoad(), c.external ? 75 : 50) << c.stored;  // read only when the flag ended set
        EXPECT_EQ(loaded->AutoAdvance(), c.external) << c.stored;
        EXPECT_EQ(loaded->AutoAdvanceValue(), c.checkValue) << c.stored;
    }
    // None of these texts, mixed-case words included, raises a box.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CConfigEnergyTest, AFlagThatIsNoFlagEndsTheLoadWithABoxAndAReport) {
    // PresetEnergy comes before LoadCheckValue, which comes before AutoAdvance. The bad flag
    // therefore stops the load after the preset and before AutoAdvance.
    config->Load(Stored("<PresetEnergy>200</PresetEnergy><LoadCheckValue>maybe</LoadCheckValue>"
                        "<AutoAdvance>1</AutoAdvance>"),
                 nullptr);
    EXPECT_FLOAT_EQ(config->PresetEnergy(), 200.0f);  // read before the failure
    EXPECT_FALSE(config->AutoAdvance());              // not read after it
    ASSERT_EQ(Boxes().size(), 1u);
    // The box is titled with the component name, not the setting.
    EXPECT_EQ(Boxes()[0].Title, "TessigVandrelK40Test");
}

// Values that no editor writes: the load is refused with a box naming the setting, and the
// setting keeps its value.
TEST_F(CConfigEnergyTest, AStoredValueOutsideWhatTheEditorAllowsIsRefusedByName) {
    struct Case {
        const char* children;
        const char* setting;
    } cases[] = {
        {"<PresetEnergy>1e40</PresetEnergy>", "PresetEnergy"},
        {"<PresetEnergy>Infinity</PresetEnergy>", "PresetEnergy"},
        {"<PresetEnergy>NaN</PresetEnergy>", "PresetEnergy"},
        {"<PresetEnergy>-5</PresetEnergy>", "PresetEnergy"},
        {"<ECGType>Normal Sinus</ECGType><Rate>-60</Rate>", "Rate"},
        {"<ECGType>Mono VTach</ECGType><Rate>1e12</Rate>", "Rate"},
        {"<ECGType>Asystole</ECGType><Amplitude>-Infinity</Amplitude>", "Amplitude"},
        {"<ECGType>Poly VTach</ECGType><PVType>-3</PVType>", "PVType"},
        {"<LoadCheckValue>1</LoadCheckValue><ExternalLoad>-25</ExternalLoad>", "ExternalLoad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.children);
        // The record is cleared per case so exactly one box is counted for each refused setting.
        ui::MessageBoxes::Instance().ClearRecord();
        auto loaded = std::make_shared<CConfigEnergy>();
        loaded->Load(Stored(c.children), nullptr);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_NE(Boxes()[0].Text.find(std::string("\"") + c.setting + "\""), std::string::npos) << Boxes()[0].Text;
        // Every setting keeps its default, including the one refused.
        EXPECT_FLOAT_EQ(loaded->PresetEnergy(), 100.0f);
        EXPECT_EQ(loaded->Rate(), 120);
        EXPECT_EQ(loaded->ExternalLoad(), 50);
        EXPECT_FLOAT_EQ(loaded->Amplitude(), 1.0f);
    }
}

TEST_F(CConfigEnergyTest, LoadCheckValueWithoutExternalLoadSurvivesSaveButNotClone) {
    config->SetLoadCheckValue(1);
    config->SetUseExternalLoad(false);
    auto element = Saved(config);
    // Save writes LoadCheckValue as held even when the external load is off, and leaves
    // ExternalLoad out. Load then turns UseExternalLoad on from the 1, with the default load of
    // 50.
    EXPECT_EQ(ChildText(element, "LoadCheckValue"), "1");
    EXPECT_EQ(ChildText(element, "ExternalLoad"), "<missing>");
    auto loaded = std::make_shared<CConfigEnergy>();
    loaded->Load(element, nullptr);
    EXPECT_TRUE(loaded->UseExternalLoad());
    EXPECT_EQ(loaded->ExternalLoad(), 50);
    auto clone = std::dynamic_pointer_cast<CConfigEnergy>(config->Clone());
    ASSERT_TRUE(clone);
    // Clone does not carry the 1 over.
    EXPECT_EQ(ChildText(Saved(clone), "LoadCheckValue"), "0");
}

TEST_F(CConfigEnergyTest, CloneReadsTheLoadAsAWholeNumber) {
    config->Load(Stored("<LoadCheckValue>1</LoadCheckValue><ExternalLoad>62.5</ExternalLoad>"), nullptr);
    // Load and Save keep the fraction; Clone keeps only the whole part (62.5 becomes 62).
    EXPECT_EQ(ChildText(Saved(config), "ExternalLoad"), "62.5");
    auto clone = std::dynamic_pointer_cast<CConfigEnergy>(config->Clone());
    EXPECT_EQ(clone->ExternalLoad(), 62);
    EXPECT_EQ(ChildText(Saved(clone), "ExternalLoad"), "62");
    // The clone gets its own test guide configuration object rather than sharing the original's.
    EXPECT_NE(clone->TestGuideConfig(), config->TestGuideConfig());
}

TEST_F(CConfigEnergyTest, WrongElementFailsAndLeavesTheSettings) {
    config->SetPresetEnergy(150);
    try {
        // A wrong element name and a wrong PlugIn attribute are both refused before any child is
        // read, which is why the preset stays 150.
        config->Load(Parse("<ResultItem><PresetEnergy>10</PresetEnergy></ResultItem>"), nullptr);
        FAIL() << "no error";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), com::errors::eeNotConfiguration);
    }
    try {
        config->Load(Parse("<PlugInData PlugIn=\"Other\"><PresetEnergy>10</PresetEnergy></PlugInData>"), nullptr);
        FAIL() << "no error";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), com::errors::eeNotConfiguration);
    }
    EXPECT_FLOAT_EQ(config->PresetEnergy(), 150.0f);
}

TEST_F(CConfigEnergyTest, OlderWaveNamesAreMapped) {
    // The older names without a number map to the VFib1 waves.
    config->Load(Stored("<ECGType>VFib Coarse</ECGType>"), nullptr);
    EXPECT_EQ(config->ECGType(), "VFib1 Coarse");
    config->Load(Stored("<ECGType>VFib Fine</ECGType>"), nullptr);
    EXPECT_EQ(config->ECGType(), "VFib1 Fine");
}

TEST_F(CConfigEnergyTest, NamesOfAnotherLanguageMatchNoWave) {
    auto translator = std::make_shared<tessig::CTranslator>();
    tessig::SetTranslator(translator);
    // Wave names are stored and compared as text against the current translated names.
    config->Load(Stored("<ECGType>Mono VTach</ECGType><PSWaveform>Convert</PSWaveform><Rate>150</Rate>"), nullptr);
    EXPECT_EQ(config->Rate(), 150);
    // The language changes: the stored names are no current names any more.
    translator->AddText("VandrelK40", "20373", "Mono VTachykardie");
    translator->AddText("VandrelK40", "20377", "Konvertieren");
    EXPECT_EQ(config->GenerateCommand(1), "");
    EXPECT_EQ(config->GenerateCommand(2), "");
    auto element = Saved(config);
    EXPECT_EQ(ChildText(element, "PSWaveform"), "Convert");
    EXPECT_EQ(ChildText(element, "Rate"), "<missing>");
    std::string rows = config->ReportRows(nullptr);
    EXPECT_EQ(rows.find("Rate"), std::string::npos) << rows;
}

TEST_F(CConfigEnergyTest, SaveLoadSaveIsIdentical) {
    // Every optional child is set: Poly VTach writes PVType and the external load writes
    // ExternalLoad, so the round trip covers them all.
    config->SetPresetEnergy(270);
    config->SetECGType("Poly VTach");
    config->SetPVType(4);
    config->SetAmplitude(0.35f);
    config->SetPSWaveform("Asystole");
    config->SetUseExternalLoad(true);
    config->SetExternalLoad(125);
    config->SetAutoAdvance(true);
    config->TestGuideConfig()->SetFlags(3);
    std::string first = SavedXml(config);
    auto loaded = std::make_shared<CConfigEnergy>();
    loaded->Load(Parse(first), nullptr);
    EXPECT_EQ(SavedXml(loaded), first);
    EXPECT_EQ(loaded->TestGuideConfig()->Flags(), 3);
}

TEST_F(CConfigEnergyTest, ReportRowsOfANewConfiguration) {
    // Rows have the form "|      label|value;". A new configuration reports the waveform and the
    // 50 Ohm internal load.
    EXPECT_EQ(config->ReportRows(nullptr), "|      ECG Waveform|Off;|      Internal Load|50 Ohms;");
    config->SetECGType("Normal Sinus");
    config->SetRate(90);
    config->SetUseExternalLoad(true);
    config->SetExternalLoad(75);
    // A wave with a rate adds amplitude, the default post-shock "No Convert" and the rate in BPM;
    // the external load replaces the internal one.
    EXPECT_EQ(config->ReportRows(nullptr),
              "|      ECG Waveform|Normal Sinus;|      ECG Amplitude|1.00 mV;|      Post Shock Waveform|No Convert;"
              "|      Rate|90 BPM;|      External Load|75 Ohms;");
}

}  // namespace
}  // namespace vandrel
