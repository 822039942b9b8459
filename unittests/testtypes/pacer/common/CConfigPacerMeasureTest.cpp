// The settings of the measuring pacemaker tests (900, 1000 and 1100): commands, stored forms,
// load rules and report rows.
#include "testtypes/pacer/common/CConfigPacerMeasure.h"

#include "host/CTranslator.h"
#include "host/ITestGuideConfig.h"
#include "platform/com/ErrorNumbers.h"
#include "testtypes/TestTypeFixture.h"
#include "testtypes/pacer/pulse/CConfigPacerPar.h"
#include "testtypes/pacer/refractory/CConfigPacerRef.h"
#include "testtypes/pacer/sensitivity/CConfigPacerSen.h"

namespace vandrel {
namespace {

using testing::TestTypeFixture;

// Each test gets a new fixture, so par, ref and sen start from their defaults. Saved keeps every
// document it makes in mDocuments and returns the element itself; SavedXml instead returns the
// document as text, which the byte-for-byte comparisons use.
class CConfigPacerTest : public TestTypeFixture {
protected:
    std::string SavedXml(const std::shared_ptr<CConfigFrame>& c) {
        auto document = NewDocument();
        return XmlOf(document, c->Save(document));
    }
    std::shared_ptr<tessig::IXmlElement> Saved(const std::shared_ptr<CConfigFrame>& c) {
        auto document = NewDocument();
        mDocuments.push_back(document);
        return c->Save(document);
    }
    // Wraps the children in the plug-in element that Load accepts; the refusal test below shows
    // that another root or another PlugIn name throws eeNotConfiguration.
    std::shared_ptr<tessig::IXmlElement> Stored(const std::string& children) {
        return Parse("<PlugInData PlugIn=\"VandrelK40\">" + children + "</PlugInData>");
    }
    std::shared_ptr<CConfigPacerPar> par = std::make_shared<CConfigPacerPar>();
    std::shared_ptr<CConfigPacerRef> ref = std::make_shared<CConfigPacerRef>();
    std::shared_ptr<CConfigPacerSen> sen = std::make_shared<CConfigPacerSen>();
};

// Indices 0 to 2 are shared by all three types. Only sen has an index 3, and an index out of range
// (−1, or 3 for par) gives an empty command rather than failing.
TEST_F(CConfigPacerTest, NewConfigurationsBuildTheDefaultCommands) {
    for (const std::shared_ptr<CConfigPacerMeasure>& config : {std::shared_ptr<CConfigPacerMeasure>(par),
                                                               std::shared_ptr<CConfigPacerMeasure>(ref),
                                                               std::shared_ptr<CConfigPacerMeasure>(sen)}) {
        EXPECT_EQ(config->GenerateCommand(0), "PAINPUT=DEFIB");
        // The default load of 50 is zero-padded to four digits.
        EXPECT_EQ(config->GenerateCommand(1), "PALOAD=0050");
        EXPECT_EQ(config->GenerateCommand(2), "PABRAND=DEFAULT");
        EXPECT_EQ(config->GenerateCommand(-1), "");
    }
    EXPECT_EQ(par->GenerateCommand(3), "");
    EXPECT_EQ(sen->GenerateCommand(3), "PASRWAVE=TRI,060,0");
    EXPECT_EQ(sen->GenerateCommand(4), "");
}

// A load wider than four digits is sent whole (12345), and zero pads to "0000". A brand of several
// words is sent as its first word only, here "GE".
TEST_F(CConfigPacerTest, CommandsFollowTheSettings) {
    par->SetJacks("Pacer");
    par->SetBrand("GE Responder");
    par->SetPacerLoad(12345);
    EXPECT_EQ(par->GenerateCommand(0), "PAINPUT=PACER");
    EXPECT_EQ(par->GenerateCommand(1), "PALOAD=12345");
    EXPECT_EQ(par->GenerateCommand(2), "PABRAND=GE");
    par->SetPacerLoad(0);
    EXPECT_EQ(par->GenerateCommand(1), "PALOAD=0000");
    // Width is padded to three digits (5 gives "005"), but 1000 keeps all four. Polarity is sent
    // inverted: Positive true gives 0 and false gives 1.
    struct Case {
        const char* Type;
        int32_t Width;
        bool Positive;
        const char* Command;
    } cases[] = {{"Square", 5, false, "PASRWAVE=SQR,005,1"},
                 {"Sine", 1000, true, "PASRWAVE=SIN,1000,0"},
                 {"Triangle", 300, false, "PASRWAVE=TRI,300,1"}};
    for (const auto& c : cases) {
        sen->SetWaveType(c.Type);
        sen->SetWaveWidth(c.Width);
        sen->SetPolarity(c.Positive);
        EXPECT_EQ(sen->GenerateCommand(3), c.Command);
    }
}

// The settings are loaded before the translator learns the texts. Once the stored names have
// translations, the commands that name jacks, brand and wave type come out empty, while WaveType
// still returns the stored English "Sine".
TEST_F(CConfigPacerTest, NamesOfAnotherLanguageBuildNoCommandAtAll) {
    auto translator = std::make_shared<tessig::CTranslator>();
    tessig::SetTranslator(translator);
    sen->Load(Stored("<Jacks>Pacer</Jacks><Brand>Zoll</Brand><WaveType>Sine</WaveType>"), nullptr);
    translator->AddText("VandrelK40", "20531", "Schrittmacher");
    translator->AddText("VandrelK40", "20534", "Zoll Medical");
    translator->AddText("VandrelK40", "20541", "Sinus");
    EXPECT_EQ(sen->GenerateCommand(0), "");
    EXPECT_EQ(sen->GenerateCommand(2), "");
    // Not the headless ",060,0": the wave command is left out as a whole.
    EXPECT_EQ(sen->GenerateCommand(3), "");
    EXPECT_EQ(sen->WaveType(), "Sine");
}

// par and ref store their children in the same order; sen moves Brand up to second place and adds
// its wave children before TestGuideSettings.
TEST_F(CConfigPacerTest, StoredChildrenInEachTypesOrder) {
    auto element = Saved(par);
    EXPECT_EQ(element->GetAttribute("PlugIn"), "VandrelK40");
    EXPECT_EQ(ChildNames(element),
              (std::vector<std::string>{"Jacks", "Load", "Rate", "Amplitude", "Brand", "TestGuideSettings"}));
    EXPECT_EQ(ChildNames(Saved(ref)), ChildNames(element));
    EXPECT_EQ(ChildText(element, "Jacks"), "Defib");
    EXPECT_EQ(ChildText(element, "Load"), "50");
    EXPECT_EQ(ChildText(element, "Rate"), "60");
    EXPECT_EQ(ChildText(element, "Amplitude"), "50");
    EXPECT_EQ(ChildText(element, "Brand"), "Default");
    auto sensitivity = Saved(sen);
    EXPECT_EQ(ChildNames(sensitivity),
              (std::vector<std::string>{"Jacks", "Brand", "Load", "Rate", "Amplitude", "WaveType", "WaveWidth",
                                        "Polarity", "TestGuideSettings"}));
    EXPECT_EQ(ChildText(sensitivity, "WaveType"), "Triangle");
    EXPECT_EQ(ChildText(sensitivity, "WaveWidth"), "60");
    EXPECT_EQ(ChildText(sensitivity, "Polarity"), "True");
}

// Jacks set before the load survives because the stored element has no Jacks child, so Load
// touches only the children present.
TEST_F(CConfigPacerTest, LoadReadsOnlyThePresentChildrenAndRoundsHalvesToEven) {
    par->SetJacks("Pacer");
    par->Load(Stored("<Rate>72.5</Rate>"), nullptr);
    EXPECT_FLOAT_EQ(par->Rate(), 72.5f);
    EXPECT_EQ(par->Jacks(), "Pacer");
    // Each case loads into the same par, so a refused text leaves the previous result. "abc" and
    // "" keep the 75 read from "75 ohms". Halves round to even: 50.5 gives 50 and 51.5 gives 52;
    // wave width does the same (60.5 gives 60, 61.5 gives 62).
    struct Case {
        const char* Text;
        int32_t Load;
    } cases[] = {{"50.5", 50}, {"51.5", 52}, {"75 ohms", 75}, {"abc", 75}, {"", 75}};  // no number: refused
    for (const auto& c : cases) {
        par->Load(Stored(std::string("<Load>") + c.Text + "</Load>"), nullptr);
        EXPECT_EQ(par->PacerLoad(), c.Load) << c.Text;
    }
    sen->Load(Stored("<WaveWidth>60.5</WaveWidth>"), nullptr);
    EXPECT_EQ(sen->WaveWidth(), 60);
    sen->Load(Stored("<WaveWidth>61.5</WaveWidth>"), nullptr);
    EXPECT_EQ(sen->WaveWidth(), 62);
}

// Truth words are matched without regard to case, and a number counts as true when it is non-zero
// (−1). Setting the opposite value first makes every case change the polarity.
TEST_F(CConfigPacerTest, PolarityIsATruthWordOrANumber) {
    struct Case {
        const char* Text;
        bool Positive;
    } cases[] = {{"True", true}, {"FALSE", false}, {"false", false}, {"0", false}, {"-1", true}, {"TRUE", true}};
    for (const auto& c : cases) {
        sen->SetPolarity(!c.Positive);
        sen->Load(Stored(std::string("<Polarity>") + c.Text + "</Polarity>"), nullptr);
        EXPECT_EQ(sen->Polarity(), c.Positive) << c.Text;
    }
}

// Rate and WaveWidth come before the unreadable Polarity and are kept, while polarity stays false.
// Flags is already 3 before the load, so the TestGuideSettings child gives no evidence either way.
TEST_F(CConfigPacerTest, PolarityThatIsNoTruthEndsTheLoadThere) {
    sen->TestGuideConfig()->SetFlags(3);
    sen->SetPolarity(false);
    sen->Load(Stored("<Rate>80</Rate><WaveWidth>90</WaveWidth><Polarity>maybe</Polarity>"
                     "<TestGuideSettings Flags=\"3\"/>"),
              nullptr);
    EXPECT_FLOAT_EQ(sen->Rate(), 80.0f);
    EXPECT_EQ(sen->WaveWidth(), 90);
    EXPECT_FALSE(sen->Polarity());
}

// A wrong root element and a wrong PlugIn attribute both throw eeNotConfiguration. Afterward the
// rate, the very same test-guide settings object and its flags are unchanged.
TEST_F(CConfigPacerTest, RefusedElementLeavesEverySettingAndTheTestGuideSettings) {
    par->SetRate(90);
    par->TestGuideConfig()->SetFlags(3);
    auto settings = par->TestGuideConfig();
    for (const char* xml : {"<ResultItem><Rate>10</Rate></ResultItem>",
                            "<PlugInData PlugIn=\"Other\"><Rate>10</Rate></PlugInData>"}) {
        try {
            par->Load(Parse(xml), nullptr);
            FAIL() << "no error: " << xml;
        } catch (const com::Error& error) {
            EXPECT_EQ(error.Number(), com::errors::eeNotConfiguration);
        }
    }
    EXPECT_FLOAT_EQ(par->Rate(), 90.0f);
    EXPECT_EQ(par->TestGuideConfig(), settings);
    EXPECT_EQ(par->TestGuideConfig()->Flags(), 3);
}

// Every setting is moved off its default so the round trip checks real values. The clone part
// shows a deep copy: changing the clone's width and flags leaves sen's 125 and 3 as they were.
TEST_F(CConfigPacerTest, SaveLoadSaveIsIdenticalAndClonesShareNothing) {
    sen->SetJacks("Pacer");
    sen->SetPacerLoad(750);
    sen->SetBrand("MDE");
    sen->SetRate(72.5f);
    sen->SetAmplitude(12.25f);
    sen->SetWaveType("Square");
    sen->SetWaveWidth(125);
    sen->SetPolarity(false);
    sen->TestGuideConfig()->SetFlags(3);
    std::string first = SavedXml(sen);
    auto loaded = std::make_shared<CConfigPacerSen>();
    loaded->Load(Parse(first), nullptr);
    EXPECT_EQ(SavedXml(loaded), first);

    auto clone = std::dynamic_pointer_cast<CConfigPacerSen>(sen->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(SavedXml(clone), first);
    clone->SetWaveWidth(5);
    clone->TestGuideConfig()->SetFlags(0);
    EXPECT_EQ(sen->WaveWidth(), 125);
    EXPECT_EQ(sen->TestGuideConfig()->Flags(), 3);
    // ref's Clone keeps its own class rather than only the shared base.
    EXPECT_TRUE(std::dynamic_pointer_cast<CConfigPacerRef>(ref->Clone()));
}

// Rows are "|label|value;" with a six-space indent. par prints no rate or amplitude rows although
// it saves both. ref's 72.5 keeps its decimal in "72.5 ppm".
TEST_F(CConfigPacerTest, ReportRowsOfEachType) {
    EXPECT_EQ(par->ReportRows(nullptr), "|      Input Jacks|Defib;|      Load|50 Ohms;|      Brand|Default;");
    ref->SetRate(72.5f);
    EXPECT_EQ(ref->ReportRows(nullptr),
              "|      Input Jacks|Defib;|      Load|50 Ohms;|      Pacer Rate|72.5 ppm;|      Pacer Amplitude|50 mA;"
              "|      Brand|Default;");
    EXPECT_EQ(sen->ReportRows(nullptr),
              "|      Input Jacks|Defib;|      Brand|Default;|      Load|50 Ohms;|      Pacer Rate|60 ppm;"
              "|      Pacer Amplitude|50 mA;|      Wave Type|Triangle;|      Wave Width|60 ms;|      Polarity|Positive;");
    sen->SetPolarity(false);
    // Polarity false prints as "Negative", matching the inverted flag in the wave command.
    EXPECT_NE(sen->ReportRows(nullptr).find("|      Polarity|Negative;"), std::string::npos);
}

// The editor offers 43 widths from 1 to 300, with 20 at index 19 and 100 at index 34. The type
// list starts with Triangle, the default that sen saves.
TEST_F(CConfigPacerTest, WaveListsOfTheEditor) {
    auto widths = CConfigPacerSen::WaveWidths();
    ASSERT_EQ(widths.size(), 43u);
    EXPECT_EQ(widths.front(), 1);
    EXPECT_EQ(widths[19], 20);
    EXPECT_EQ(widths[34], 100);
    EXPECT_EQ(widths.back(), 300);
    EXPECT_EQ(CConfigPacerSen::WaveTypeNames(), (std::vector<std::string>{"Triangle", "Sine", "Square"}));
}

}  // namespace
}  // namespace vandrel
