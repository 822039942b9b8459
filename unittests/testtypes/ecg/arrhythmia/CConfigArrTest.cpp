/*
 * Tests CConfigArr, the arrhythmia configuration. They cover the wave, pacing, amplitude and
 * ventricular pacing commands it builds, the XML children it saves and loads for each arrhythmia
 * code, how it reads and prints numbers under a comma locale, how it refuses foreign elements, and
 * how it clones and prints its report. A configuration is set through setters or Load, then read
 * back through GenerateCommand, Save, PrintReport or getters. The fixture helpers wrap each of
 * these: Saved keeps every document it creates, Stored builds the root element that Load accepts,
 * and PrintedRows returns the rows of the report's first table.
 */
#include "testtypes/ecg/arrhythmia/CConfigArr.h"

#include <optional>

#include "testtypes/ecg/common/EcgFixture.h"
#include "host/CReport.h"
#include "host/ITestGuideConfig.h"
#include "host/IXmlElement.h"
#include "platform/com/ErrorNumbers.h"
#include "testtypes/ecg/arrhythmia/ArrhythmiaCodes.h"

namespace vandrel {
namespace {

using testing::CommaLocale;
using testing::EcgFixture;

// Every arrhythmia code with its wave command and the pacing commands a run sends before it.
struct CommandCase {
    int32_t Code;
    // Expected kWave command under the settings the test sets: code 129 gives MONOVTACH=125 from
    // rate 125, and 130 gives POLYVTACH=3 from poly code 3.
    const char* Wave;
    const char* Pacing;  // GenerateCommand(1)
};

// Only codes 150 to 156 have a pacing command. Codes 150 and 154 use atrial pacing and the others
// ventricular pacing. Atrial width 0.5, amplitude 20 and negative polarity give ATRPACE=0.5,-020:
// the amplitude is written with its sign and padded to three digits.
const CommandCase kCommandCases[] = {
    {100, "AFIB=COARSE", ""},        {101, "AFIB=FINE", ""},          {102, "SPVWAVE=AFL", ""},
    {103, "SPVWAVE=SNA", ""},        {104, "SPVWAVE=MBT", ""},        {105, "SPVWAVE=ATC", ""},
    {106, "SPVWAVE=PAT", ""},        {107, "SPVWAVE=NOD", ""},        {108, "SPVWAVE=SVT", ""},
    {110, "PREWAVE=PAC", ""},        {111, "PREWAVE=PNC", ""},        {112, "PREWAVE=PVC1", ""},
    {113, "PREWAVE=PVC1E", ""},      {114, "PREWAVE=PVC1R", ""},      {115, "PREWAVE=PVC2", ""},
    {116, "PREWAVE=PVC2E", ""},      {117, "PREWAVE=PVC2R", ""},      {118, "PREWAVE=MF", ""},
    {120, "VNTWAVE=PVC6M", ""},      {121, "VNTWAVE=PVC12M", ""},     {122, "VNTWAVE=PVC24M", ""},
    {123, "VNTWAVE=FMF", ""},        {124, "VNTWAVE=TRIG", ""},       {125, "VNTWAVE=BIG", ""},
    {126, "VNTWAVE=PAIR", ""},       {127, "VNTWAVE=RUN5", ""},       {128, "VNTWAVE=RUN11", ""},
    {129, "MONOVTACH=125", ""},      {130, "POLYVTACH=3", ""},        {131, "VFIB=COARSE", ""},
    {132, "VFIB=FINE", ""},          {133, "VNTWAVE=ASYS", ""},       {134, "VFIB2=COARSE", ""},
    {135, "VFIB2=FINE", ""},         {140, "CNDWAVE=1DB", ""},        {141, "CNDWAVE=2DB1", ""},
    {142, "CNDWAVE=2DB2", ""},       {143, "CNDWAVE=3DB", ""},        {144, "CNDWAVE=RBBB", ""},
    {145, "CNDWAVE=LBBB", ""},       {150, "TVPWAVE=ATR", "ATRPACE=0.5,-020"},
    {151, "TVPWAVE=ASY", "VENTPACE=2.0,+700"},                         {152, "TVPWAVE=DFS", "VENTPACE=2.0,+700"},
    {153, "TVPWAVE=DOS", "VENTPACE=2.0,+700"},                         {154, "TVPWAVE=AVS", "ATRPACE=0.5,-020"},
    {155, "TVPWAVE=NCP", "VENTPACE=2.0,+700"},                         {156, "TVPWAVE=NFN", "VENTPACE=2.0,+700"},
};

// The bool parameter picks the locale. False keeps the process locale, and true switches to a
// decimal-comma locale for the rest of the test.
class ArrhythmiaCommandTest : public EcgFixture, public ::testing::WithParamInterface<bool> {};

// The whole command table, once in the C locale and once where the decimal separator is the
// comma: nothing sent to the analyzer may depend on it.
TEST_P(ArrhythmiaCommandTest, EveryCodeBuildsItsWaveAndPacingCommands) {
    // The optional builds CommaLocale only in the true case and keeps it alive until the test
    // ends, so every command below is built under it.
    std::optional<CommaLocale> german;
    if (GetParam()) {
        german.emplace();
        if (!german->Active()) GTEST_SKIP() << "no German locale on this machine";
    }
    // Ties the table to Arrhythmias(): a code added there without a row here fails at this point,
    // before any command is compared.
    ASSERT_EQ(Arrhythmias().size(), std::size(kCommandCases));
    auto config = std::make_shared<CConfigArr>();
    // Each setting gets a value that shows up in a command. Rate 125 and poly code 3 go into the
    // wave commands of 129 and 130, and the pulse settings go into both pacing commands.
    config->SetRate(125);
    config->SetPolyCode(3);
    config->SetAtrWidth(0.5f);
    config->SetAtrAmplitude(20);
    config->SetAtrPolarity(false);
    config->SetVentWidth(2.0f);
    config->SetVentAmplitude(700);
    config->SetECGAmplitude(1.5f);
    for (const auto& c : kCommandCases) {
        config->SetArrType(c.Code);
        EXPECT_EQ(config->GenerateCommand(CConfigArr::kWave), c.Wave) << c.Code;
        EXPECT_EQ(config->GenerateCommand(CConfigArr::kPacing), c.Pacing) << c.Code;
        // The amplitude and ventricular pacing commands do not depend on the code, so every row
        // expects the same strings. Amplitude 1.5 is written with two decimals as 1.50, even under
        // the comma locale.
        EXPECT_EQ(config->GenerateCommand(CConfigArr::kAmplitude), "ECGAMPL=1.50") << c.Code;
        EXPECT_EQ(config->GenerateCommand(CConfigArr::kVentricularPacing), "VENTPACE=2.0,+700") << c.Code;
        // Every code in the table must also be found by FindArrhythmia.
        EXPECT_NE(FindArrhythmia(c.Code), nullptr) << c.Code;
    }
}

// The name generator turns false and true into the readable instance names DecimalPoint and
// DecimalComma.
INSTANTIATE_TEST_SUITE_P(Locales, ArrhythmiaCommandTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DecimalComma" : "DecimalPoint"; });

class CConfigArrTest : public EcgFixture {
protected:
    // Each test starts from a new configuration that holds only defaults.
    std::shared_ptr<CConfigArr> config = std::make_shared<CConfigArr>();

    // The fixture holds every document in mDocuments, so it lives as long as the fixture and the
    // returned element can be read after the call.
    std::shared_ptr<tessig::IXmlElement> Saved(const std::shared_ptr<CConfigArr>& c) {
        auto document = NewDocument();
        mDocuments.push_back(document);
        return c->Save(document);
    }
    // Wraps the given children in a PlugInData root carrying PlugIn="VandrelK40", the root that
    // Load accepts.
    std::shared_ptr<tessig::IXmlElement> Stored(const std::string& children) {
        return Parse("<PlugInData PlugIn=\"VandrelK40\">" + children + "</PlugInData>");
    }
    // Returns the rows of the report's first table, or no rows when the report printed no table.
    std::vector<std::vector<std::string>> PrintedRows(const std::shared_ptr<CConfigArr>& c) {
        auto report = std::make_shared<tessig::CReport>();
        c->PrintReport(report);
        auto tables = report->Tables();
        return tables.empty() ? std::vector<std::vector<std::string>>{} : tables[0].Rows;
    }
};

TEST_F(CConfigArrTest, CommandsOfTheDefaultsAndOfOtherNumbers) {
    EXPECT_EQ(config->GenerateCommand(0), "AFIB=COARSE");
    EXPECT_EQ(config->GenerateCommand(1), "");
    EXPECT_EQ(config->GenerateCommand(2), "ECGAMPL=1.00");
    EXPECT_EQ(config->GenerateCommand(3), "VENTPACE=1.0,+010");
    EXPECT_EQ(config->GenerateCommand(4), "");
    EXPECT_EQ(config->GenerateCommand(-1), "");
    config->SetArrType(150);
    EXPECT_EQ(config->GenerateCommand(1), "ATRPACE=1.0,+010");
    config->SetArrType(129);
    // The rate goes into the command as it stands, unpadded: 75 gives MONOVTACH=75.
    for (auto [rate, command] : {std::pair{75, "MONOVTACH=75"}, std::pair{250, "MONOVTACH=250"}}) {
        config->SetRate(rate);
        EXPECT_EQ(config->GenerateCommand(0), command);
    }
}

// A code missing from the table but inside a group's tens gives only that group's word, with no
// "=value". For example, 109 gives SPVWAVE and 157 gives TVPWAVE. Codes outside every group, such
// as 160, 99 and 7, give an empty string.
TEST_F(CConfigArrTest, ACodeOutsideTheTableGivesItsGroupWordOrNothing) {
    for (auto [code, command] : {std::pair{109, "SPVWAVE"}, std::pair{119, "PREWAVE"}, std::pair{136, "VNTWAVE"},
                                 std::pair{139, "VNTWAVE"}, std::pair{146, "CNDWAVE"}, std::pair{149, "CNDWAVE"}, std::pair{157, "TVPWAVE"},
                                 std::pair{160, ""}, std::pair{99, ""}, std::pair{7, ""}}) {
        config->SetArrType(code);
        EXPECT_EQ(config->GenerateCommand(0), command) << code;
        EXPECT_EQ(FindArrhythmia(code), nullptr) << code;
        EXPECT_EQ(config->ArrTypeName(), "") << code;
    }
}

struct StoredChildrenCase {
    int32_t Code;
    std::vector<std::string> Children;
};

// Each saved element starts with the four common children, then the children of the code, then
// TestGuideSettings. Only 129, 130 and 150 to 156 add children of their own.
TEST_F(CConfigArrTest, EachCodeStoresItsOwnChildrenAfterTheVersion) {
    const std::vector<std::string> common = {"Version", "Duration", "ECGAmplitude", "ArrType"};
    const std::vector<std::string> atrial = {"AtrAmplitude", "AtrWidth", "AtrPolarity"};
    const std::vector<std::string> ventricular = {"VentAmplitude", "VentWidth", "VentPolarity"};
    // Builds the expected names in that order from the code's parts.
    auto with = [&](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> names = common;
        for (auto& part : parts) names.insert(names.end(), part.begin(), part.end());
        names.push_back("TestGuideSettings");
        return names;
    };
    for (const auto& arrhythmia : Arrhythmias()) {
        config->SetArrType(arrhythmia.Code);
        std::vector<std::string> expected;
        switch (arrhythmia.Code) {
            case 129: expected = with({{"Rate"}}); break;
            case 130: expected = with({{"PolyCode"}}); break;
            case 150: expected = with({atrial}); break;
            // Code 154 paces both chambers, so it stores the atrial children first and then the
            // ventricular ones.
            case 154: expected = with({atrial, ventricular}); break;
            case 151: case 152: case 153: case 155: case 156: expected = with({ventricular}); break;
            default: expected = with({});
        }
        EXPECT_EQ(ChildNames(Saved(config)), expected) << arrhythmia.Code;
    }
}

// The defaults save as Duration 7, ECGAmplitude 1 and ArrType 100. Booleans save as -1 for true
// and 0 for false, so the default atrial polarity is -1.
TEST_F(CConfigArrTest, NewConfigurationStoresItsDefaults) {
    auto element = Saved(config);
    EXPECT_EQ(element->GetAttribute("PlugIn"), "VandrelK40");
    EXPECT_EQ(ChildText(element, "Duration"), "7");
    EXPECT_EQ(ChildText(element, "ECGAmplitude"), "1");
    EXPECT_EQ(ChildText(element, "ArrType"), "100");
    config->SetArrType(154);
    config->SetVentPolarity(false);
    element = Saved(config);
    EXPECT_EQ(ChildText(element, "AtrPolarity"), "-1");
    EXPECT_EQ(ChildText(element, "VentPolarity"), "0");
    EXPECT_EQ(ChildText(element, "AtrWidth"), "1");
}

// The stored code 150 stores only atrial children. Rate 200 and VentAmplitude 4 are therefore
// skipped, and the defaults 120 and 10 stay. A Version of 9.9.9 is accepted, and "False" reads as
// false.
TEST_F(CConfigArrTest, LoadReadsOnlyTheChildrenOfTheStoredCode) {
    config->Load(Stored("<Version>9.9.9</Version><Duration>12.5</Duration><ECGAmplitude>2.5</ECGAmplitude>"
                        "<ArrType>150</ArrType><Rate>200</Rate><AtrAmplitude>50</AtrAmplitude><AtrWidth>0.2</AtrWidth>"
                        "<AtrPolarity>False</AtrPolarity><VentAmplitude>4</VentAmplitude>"),
                 nullptr);
    EXPECT_EQ(config->Duration(), 12);  // halves to the even neighbour
    EXPECT_FLOAT_EQ(config->ECGAmplitude(), 2.5f);
    EXPECT_EQ(config->ArrType(), 150);
    EXPECT_EQ(config->Rate(), 120);
    EXPECT_FLOAT_EQ(config->AtrAmplitude(), 50);
    EXPECT_FLOAT_EQ(config->AtrWidth(), 0.2f);
    EXPECT_FALSE(config->AtrPolarity());
    EXPECT_FLOAT_EQ(config->VentAmplitude(), 10);
}

// Without an ArrType child, the code already held decides which children are read, so Rate is read
// for 129.
TEST_F(CConfigArrTest, AMissingArrTypeKeepsTheCodeAndItsChildrenAreRead) {
    config->SetArrType(129);
    config->Load(Stored("<Rate>180</Rate>"), nullptr);
    EXPECT_EQ(config->ArrType(), 129);
    EXPECT_EQ(config->Rate(), 180);
}

// Stored reals written with a decimal comma load as the number they show, every one alike.
TEST_F(CConfigArrTest, EveryRealSettingReadsADecimalCommaTheSameWay) {
    for (bool german : {false, true}) {
        std::optional<CommaLocale> locale;
        if (german) {
            locale.emplace();
            // Where no comma locale exists, the German pass is skipped and only the first pass
            // runs.
            if (!locale->Active()) continue;
        }
        auto c = std::make_shared<CConfigArr>();
        c->Load(Stored("<ECGAmplitude>1,5</ECGAmplitude><ArrType>154</ArrType><AtrAmplitude>2,5</AtrAmplitude>"
                       "<AtrWidth>1,5</AtrWidth><VentAmplitude>3,5</VentAmplitude><VentWidth>0,5</VentWidth>"),
                nullptr);
        EXPECT_FLOAT_EQ(c->ECGAmplitude(), 1.5f) << german;
        EXPECT_FLOAT_EQ(c->AtrAmplitude(), 2.5f) << german;
        EXPECT_FLOAT_EQ(c->AtrWidth(), 1.5f) << german;
        EXPECT_FLOAT_EQ(c->VentAmplitude(), 3.5f) << german;
        EXPECT_FLOAT_EQ(c->VentWidth(), 0.5f) << german;
    }
}

// Load reads ArrType 154 and then fails on "maybe". It reports an error and stops, so AtrPolarity
// keeps its default true and the later VentWidth 2 is never read, leaving 1.0.
TEST_F(CConfigArrTest, APolarityThatIsNoFlagEndsTheLoadThere) {
    config->Load(Stored("<ArrType>154</ArrType><AtrPolarity>maybe</AtrPolarity><VentWidth>2</VentWidth>"), nullptr);
    EXPECT_EQ(config->ArrType(), 154);
    EXPECT_TRUE(config->AtrPolarity());
    EXPECT_FLOAT_EQ(config->VentWidth(), 1.0f);
    EXPECT_FALSE(Errors().Reported().empty());
}

// A root named ResultItem is refused with com::Error before any child is read, so ArrType stays
// 133.
TEST_F(CConfigArrTest, AWrongElementIsRefusedAndTheSettingsStay) {
    config->SetArrType(133);
    EXPECT_THROW(config->Load(Parse("<ResultItem PlugIn=\"VandrelK40\"><ArrType>100</ArrType></ResultItem>"), nullptr),
                 com::Error);
    EXPECT_EQ(config->ArrType(), 133);
}

// The three roots are refused for another PlugIn value, a missing PlugIn and a wrong element name.
// In each case the same TestGuideConfig object stays, with flags 3.
TEST_F(CConfigArrTest, ARefusedElementLeavesTheTestGuideSettingsAsTheyWere) {
    auto settings = config->TestGuideConfig();
    settings->SetFlags(3);
    for (const char* xml : {"<PlugInData PlugIn=\"Other\"/>", "<PlugInData/>", "<Config PlugIn=\"VandrelK40\"/>"}) {
        EXPECT_THROW(config->Load(Parse(xml), nullptr), com::Error) << xml;
        EXPECT_EQ(config->TestGuideConfig(), settings) << xml;
        EXPECT_EQ(config->TestGuideConfig()->Flags(), 3) << xml;
    }
}

// Every value differs from its default, including the duration of 0 and widths below 1, so the
// round trip must carry each one through.
TEST_F(CConfigArrTest, SaveLoadSaveIsByteIdentical) {
    config->SetArrType(154);
    config->SetDuration(0);
    config->SetECGAmplitude(0.45f);
    config->SetAtrWidth(0.1f);
    config->SetVentAmplitude(500);
    config->SetVentPolarity(false);
    auto loaded = std::make_shared<CConfigArr>();
    ExpectSaveLoadSaveIdentical(*config, *loaded);
}

TEST_F(CConfigArrTest, CloneCopiesEverySettingAndHasItsOwnGuideSettings) {
    config->SetArrType(154);
    config->SetRate(200);
    config->SetPolyCode(4);
    config->SetAtrAmplitude(50);
    config->SetAtrWidth(2);
    config->SetAtrPolarity(false);
    config->SetVentAmplitude(100);
    config->SetVentWidth(0.2f);
    config->SetVentPolarity(false);
    config->SetECGAmplitude(3);
    config->SetDuration(30);
    // Clone must return a CConfigArr, or the cast gives null and the test stops.
    auto clone = std::dynamic_pointer_cast<CConfigArr>(config->Clone());
    ASSERT_TRUE(clone);
    auto a = NewDocument(), b = NewDocument();
    // Comparing the saved XML compares the children that code 154 writes. By the children test
    // above, Rate and PolyCode are not among them.
    EXPECT_EQ(XmlOf(a, config->Save(a)), XmlOf(b, clone->Save(b)));
    EXPECT_NE(clone->TestGuideConfig(), config->TestGuideConfig());
}

// Code 154 prints four common rows and then both pulses. The atrial amplitude shows as -10 because
// of the default 10 with negative polarity, and the ventricular one as +10. Widths print without
// trailing zeros: 0.5 ms and 1 ms.
TEST_F(CConfigArrTest, ReportRowsFollowTheCode) {
    config->SetArrType(154);
    config->SetAtrPolarity(false);
    config->SetAtrWidth(0.5f);
    auto rows = PrintedRows(config);
    std::vector<std::vector<std::string>> expected = {
        {"      Duration", "7 s"},
        {"      ECG Amplitude", "1.00 mV"},
        {"      Arrhythmia", "TV Paced"},
        {"      Arrhythmia Type", "Atrioventricular Sequential"},
        {"      Atrial Width", "0.5 ms"},
        {"      Atrial Amplitude", "-10 mV"},
        {"      Ventricular Width", "1 ms"},
        {"      Ventricular Amplitude", "+10 mV"},
    };
    EXPECT_EQ(rows, expected);
    config->SetArrType(129);
    config->SetRate(125);
    rows = PrintedRows(config);
    // For 129 the pulse rows go away, leaving the four common rows plus Rate.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4], (std::vector<std::string>{"      Rate", "125 BPM"}));
    config->SetArrType(130);
    rows = PrintedRows(config);
    ASSERT_EQ(rows.size(), 5u);
    // The poly code was never set here, so its default prints as 1.
    EXPECT_EQ(rows[4], (std::vector<std::string>{"      Poly VTach Type", "1"}));
}

// A loaded configuration prints the names of the arrhythmia it holds, before any command was
// built, and after an edit the new ones.
TEST_F(CConfigArrTest, PrintedNamesComeFromTheCodeHeldNow) {
    config->Load(Stored("<ArrType>144</ArrType>"), nullptr);
    auto rows = PrintedRows(config);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[2][1], "Conduction");
    EXPECT_EQ(rows[3][1], "RBBB");
    config->GenerateCommand(0);
    config->SetArrType(102);
    rows = PrintedRows(config);
    EXPECT_EQ(rows[2][1], "Supraventricular");
    EXPECT_EQ(rows[3][1], "Atrial Flutter");
}

// The report uses the comma, while the amplitude command keeps ECGAMPL=1.00.
TEST_F(CConfigArrTest, TheReportShowsTheAmplitudeInTheUsersLocale) {
    CommaLocale german;
    if (!german.Active()) GTEST_SKIP() << "no German locale on this machine";
    auto rows = PrintedRows(config);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1][1], "1,00 mV");
    EXPECT_EQ(config->GenerateCommand(2), "ECGAMPL=1.00");
}

// The pulse widths of a paced arrhythmia print in the user's locale like every other number,
// while the pacing command keeps its point.
TEST_F(CConfigArrTest, ThePulseWidthsPrintInTheUsersLocale) {
    CommaLocale german;
    if (!german.Active()) GTEST_SKIP() << "no German locale on this machine";
    config->SetArrType(154);  // atrioventricular sequential: both pulses
    config->SetAtrWidth(0.5f);
    config->SetVentWidth(1.5f);
    std::string printed;
    for (const auto& row : PrintedRows(config)) printed += row[1] + "|";
    EXPECT_NE(printed.find("0,5 ms"), std::string::npos) << printed;
    EXPECT_NE(printed.find("1,5 ms"), std::string::npos) << printed;
    // No width may print with a point under the comma locale, yet the ventricular command still
    // shows 1.5.
    EXPECT_EQ(printed.find("0.5"), std::string::npos) << printed;
    EXPECT_NE(config->GenerateCommand(CConfigArr::kVentricularPacing).find("1.5,"), std::string::npos);
}

}  // namespace
}  // namespace vandrel
