/*
 * Tests the async and demand pacer ramp configurations through their public calls: the commands
 * built for each index, the rate ramp, saving and loading the plug-in XML, cloning, translated
 * names and the printed report. Index 6 restarts the ramp at the start rate and returns its
 * command. Each later index 7 moves one step and returns empty text once the rate would pass the
 * end rate. The fixture's helpers save into a document it keeps, wrap children in the plug-in's
 * PlugInData element, and collect one whole ramp by following that call order.
 */
#include "testtypes/pacer/demandasync/CConfigPacerRamp.h"

#include "host/CReport.h"
#include "host/CTranslator.h"
#include "host/IErrorService.h"
#include "host/ITestGuideConfig.h"
#include "platform/com/ErrorNumbers.h"
#include "testtypes/TestTypeFixture.h"

namespace vandrel {
namespace {

class CConfigPacerRampTest : public testing::TestTypeFixture {
protected:
    // Made after the fixture's fresh host services: their names are translated when made.
    void SetUp() override {
        TestTypeFixture::SetUp();
        async = std::make_shared<CConfigPacerAsync>();
        demand = std::make_shared<CConfigPacerDem>();
    }
    std::shared_ptr<CConfigPacerAsync> async;
    std::shared_ptr<CConfigPacerDem> demand;

    // Each document is kept in mDocuments, so the element that Save returns is used while the
    // fixture still holds its document.
    std::shared_ptr<tessig::IXmlElement> Saved(const std::shared_ptr<CConfigFrame>& c) {
        auto document = NewDocument();
        mDocuments.push_back(document);
        return c->Save(document);
    }
    // Load accepts only a PlugInData element with this PlugIn attribute; another attribute value
    // or element name throws, as the refusal test shows.
    std::shared_ptr<tessig::IXmlElement> Stored(const std::string& children) {
        return Parse("<PlugInData PlugIn=\"VandrelK40\">" + children + "</PlugInData>");
    }
    // Index 6, then 7 until it gives empty text (at most 500 commands).
    static std::vector<std::string> Ramp(CConfigPacerRamp& config) {
        // Index 6 comes first because it resets the ramp, so a ramp left part-way by an earlier
        // call starts over. The bound of 500 turns a ramp that never ends into a failed size check
        // instead of a hang.
        std::vector<std::string> rates{config.GenerateCommand(6)};
        for (int i = 0; i < 500; ++i) {
            std::string next = config.GenerateCommand(7);
            if (next.empty()) break;
            rates.push_back(next);
        }
        return rates;
    }
};

// With the defaults, the ramp runs from 60 to 120 in steps of 5, which gives (120 - 60) / 5 + 1 =
// 13 rates, each padded to three digits.
TEST_F(CConfigPacerRampTest, DefaultCommandsAndTheThirteenStepRamp) {
    EXPECT_EQ(async->GenerateCommand(0), "PAINPUT=DEFIB");
    EXPECT_EQ(async->GenerateCommand(1), "PALOAD=0050");
    EXPECT_EQ(async->GenerateCommand(2), "PABRAND=DEFAULT");
    auto rates = Ramp(*async);
    ASSERT_EQ(rates.size(), 13u);
    EXPECT_EQ(rates.front(), "NSR=060");
    EXPECT_EQ(rates[1], "NSR=065");
    EXPECT_EQ(rates.back(), "NSR=120");
    EXPECT_EQ(async->GenerateCommand(7), "");  // past the end stays past the end
    EXPECT_EQ(async->GenerateCommand(6), "NSR=060");
    // Only indices 0, 1, 2, 6 and 7 build a command; the others, including a negative one, give
    // empty text.
    for (int32_t index : {3, 4, 5, 8, -1}) EXPECT_EQ(async->GenerateCommand(index), "") << index;
}

// The ramp runs downward when the end is below the start. It stops at the last rate that does not
// pass the end: 60, 85 and 110, then 135 would pass 118. A start equal to the end gives one rate.
// Padding to three digits is only a minimum width, so 1000 prints in full.
TEST_F(CConfigPacerRampTest, RampDirectionsAndEnds) {
    struct Case {
        int32_t start, end, step;
        std::vector<std::string> rates;
    } cases[] = {
        {120, 60, 20, {"NSR=120", "NSR=100", "NSR=080", "NSR=060"}},
        {60, 118, 25, {"NSR=060", "NSR=085", "NSR=110"}},
        {90, 90, 5, {"NSR=090"}},
        {5, 1000, 995, {"NSR=005", "NSR=1000"}},
    };
    for (const auto& c : cases) {
        demand->SetStartRate(c.start);
        demand->SetEndRate(c.end);
        demand->SetAutoIncDec(c.step);
        EXPECT_EQ(Ramp(*demand), c.rates) << c.start << ".." << c.end;
    }
}

// A move past the end rate, or past what the number holds, ends the ramp after its rate.
TEST_F(CConfigPacerRampTest, AMovePastTheEndOrTheLargestNumberEndsTheRampAfterItsRate) {
    // A step of INT32_MAX from the default start of 60 would pass 120 and overflow the int, so
    // only the start rate is produced; the same holds when the ramp runs downward from 120.
    async->SetAutoIncDec(INT32_MAX);
    EXPECT_EQ(Ramp(*async), (std::vector<std::string>{"NSR=060"}));
    async->SetStartRate(120);
    async->SetEndRate(60);
    EXPECT_EQ(Ramp(*async), (std::vector<std::string>{"NSR=120"}));
    // The start rate is only 3 below INT32_MAX, so one step of 5 would carry it past the largest
    // int32_t, and the first index-7 call already returns empty text.
    async->SetStartRate(INT32_MAX - 3);
    async->SetEndRate(INT32_MAX - 1);
    async->SetAutoIncDec(5);
    async->GenerateCommand(6);
    EXPECT_EQ(async->GenerateCommand(7), "");
    EXPECT_EQ(async->GenerateCommand(7), "") << "past the end it stays past it";
}

// Both types save the same eleven children in this fixed order. The load is saved as "50" although
// its command pads it to "0050".
TEST_F(CConfigPacerRampTest, NewObjectsSaveTheirChildrenInOrder) {
    for (std::shared_ptr<CConfigFrame> config : {std::shared_ptr<CConfigFrame>(async), std::shared_ptr<CConfigFrame>(demand)}) {
        auto element = Saved(config);
        EXPECT_EQ(ChildNames(element), (std::vector<std::string>{"Version", "InputJacks", "Load", "Brand", "Rate",
                                                                  "Amplitude", "StartRate", "EndRate", "DurStep",
                                                                  "AutoIncDec", "TestGuideSettings"}));
        EXPECT_EQ(ChildText(element, "InputJacks"), "Defib");
        EXPECT_EQ(ChildText(element, "Load"), "50");
        EXPECT_EQ(ChildText(element, "Brand"), "Default");
        EXPECT_EQ(ChildText(element, "Rate"), "60");
        EXPECT_EQ(ChildText(element, "Amplitude"), "50");
        EXPECT_EQ(ChildText(element, "DurStep"), "7");
    }
}

// Children load in any order, and an unknown Version text is accepted. Whole-number fields round
// half to even: 7.5 becomes 8 and 6.5 becomes 6. The async load stays text: "0050" reads back as
// "50", while "7.5" is kept as it is.
TEST_F(CConfigPacerRampTest, LoadRulesRoundWholeNumbersAndKeepTheAsyncLoadAsText) {
    auto stored = Stored(
        "<InputJacks>Pacer</InputJacks><Load>0050</Load><Brand>Zoll</Brand><Rate>72.5</Rate>"
        "<StartRate>7.5</StartRate><Amplitude>7 mA</Amplitude><EndRate>6.5</EndRate><DurStep>2</DurStep>"
        "<AutoIncDec>3</AutoIncDec><Version>9.9.9</Version>");
    async->Load(stored, nullptr);
    demand->Load(stored, nullptr);
    EXPECT_EQ(async->Load(), "50");
    EXPECT_EQ(demand->Load(), 50);
    for (CConfigPacerRamp* c : {static_cast<CConfigPacerRamp*>(async.get()), static_cast<CConfigPacerRamp*>(demand.get())}) {
        EXPECT_EQ(c->InputJacks(), "Pacer");
        EXPECT_EQ(c->Brand(), "Zoll");
        EXPECT_FLOAT_EQ(c->Rate(), 72.5f);
        EXPECT_EQ(c->StartRate(), 8);
        EXPECT_EQ(c->EndRate(), 6);
        EXPECT_FLOAT_EQ(c->Amplitude(), 7.0f) << "a leading number followed by text keeps its reading";
        EXPECT_EQ(c->DurStep(), 2);
        EXPECT_EQ(c->AutoIncDec(), 3);
        // Commands upper-case the stored names: "Pacer" gives "PAINPUT=PACER".
        EXPECT_EQ(c->GenerateCommand(0), "PAINPUT=PACER");
        EXPECT_EQ(c->GenerateCommand(2), "PABRAND=ZOLL");
    }
    async->Load(Stored("<Load>7.5</Load>"), nullptr);
    EXPECT_EQ(async->Load(), "7.5");
}

// A PlugInData element with no children leaves DurStep at 3 but replaces the test-guide settings
// object.
TEST_F(CConfigPacerRampTest, EmptyElementKeepsSettingsAndWrongElementIsRefused) {
    async->SetDurStep(3);
    auto settings = async->TestGuideConfig();
    async->Load(Stored(""), nullptr);
    EXPECT_EQ(async->DurStep(), 3);
    EXPECT_NE(async->TestGuideConfig(), settings);  // a fresh object with the host's defaults
    settings = async->TestGuideConfig();
    settings->SetFlags(3);
    // Both a wrong PlugIn attribute and a wrong element name throw com::Error before anything is
    // changed.
    EXPECT_THROW(async->Load(Parse("<PlugInData PlugIn=\"Other\"/>"), nullptr), com::Error);
    EXPECT_THROW(async->Load(Parse("<Settings PlugIn=\"VandrelK40\"/>"), nullptr), com::Error);
    EXPECT_EQ(async->DurStep(), 3);
    // A refused element leaves the test-guide settings as they were.
    EXPECT_EQ(async->TestGuideConfig(), settings);
    EXPECT_EQ(settings->Flags(), 3);
}

// 99999999999 does not fit an int32_t, so loading stops at StartRate. Rate keeps the 80 read
// before it, StartRate keeps its default of 60, and EndRate keeps 120 because the 70 after it is
// never read.
TEST_F(CConfigPacerRampTest, OverflowingChildEndsTheLoadKeepingWhatWasRead) {
    demand->Load(Stored("<Rate>80</Rate><StartRate>99999999999</StartRate><EndRate>70</EndRate>"), nullptr);
    EXPECT_FLOAT_EQ(demand->Rate(), 80.0f);
    EXPECT_EQ(demand->StartRate(), 60);
    EXPECT_EQ(demand->EndRate(), 120);
}

TEST_F(CConfigPacerRampTest, CloneCopiesTheSettingsButNotTheRamp) {
    demand->SetLoad(750);
    demand->SetBrand("MDE");
    demand->GenerateCommand(6);
    demand->GenerateCommand(7);
    // The cast checks that Clone returns a demand object and not only the base type.
    auto copy = std::dynamic_pointer_cast<CConfigPacerDem>(demand->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Load(), 750);
    EXPECT_EQ(copy->Brand(), "MDE");
    // The clone gets its own test-guide settings object.
    EXPECT_NE(copy->TestGuideConfig(), demand->TestGuideConfig());
    // The clone's ramp has not started: index 7 moves on from 0.
    EXPECT_EQ(copy->GenerateCommand(7), "NSR=005");
}

// A translator installed through SetTranslator gives two of the plug-in's texts other names.
TEST_F(CConfigPacerRampTest, NamesOfAnotherLanguageBuildNoCommand) {
    auto translator = std::make_shared<tessig::CTranslator>();
    tessig::SetTranslator(translator);
    translator->AddText("VandrelK40", "20530", "Defibrillator");
    translator->AddText("VandrelK40", "20539", "Standard");
    // With those names in place, the input-jack and brand commands come out empty, while the load
    // command, a number, is unchanged.
    EXPECT_EQ(async->GenerateCommand(0), "");
    EXPECT_EQ(async->GenerateCommand(2), "");
    EXPECT_EQ(async->GenerateCommand(1), "PALOAD=0050");
}

// KeepCalls records each report call, so the test can count the PrintTable calls as well as read
// the table rows.
TEST_F(CConfigPacerRampTest, ReportPrintsNineRows) {
    auto report = std::make_shared<tessig::CReport>();
    report->KeepCalls(true);
    report->SetMetric(7, 11000);
    demand->SetRate(72.5f);
    demand->PrintReport(report);
    auto tables = report->Tables();
    ASSERT_EQ(tables.size(), 1u);
    // Nine label and value pairs, each label indented by six spaces and each value followed by its
    // unit; the rate of 72.5 keeps its fraction.
    std::vector<std::vector<std::string>> rows = {
        {"      Input Jacks", "Defib"},      {"      Brand", "Default"},
        {"      Load", "50 Ohms"},           {"      Pacer Rate", "72.5 ppm"},
        {"      Pacer Amplitude", "50 mA"},  {"      Starting rate", "60 BPM"},
        {"      Ending rate", "120 BPM"},    {"      Duration per step", "7 s"},
        {"      Auto increment/ decrement amount", "5 BPM"},
    };
    EXPECT_EQ(tables[0].Rows, rows);
    EXPECT_EQ(report->CallsOf("PrintTable").size(), 1u);
    // A null report must return without throwing.
    demand->PrintReport(nullptr);
}

}  // namespace
}  // namespace vandrel
