/*
 * Checks the pacemaker setting helpers: they turn the shown names of jacks and brands into
 * analyzer commands, pad the load command, fill the editor's lists, refill the loads when the
 * jacks change, and format report values with their units. Names are matched against the current
 * display texts. SetUp therefore resets the services before each test, since a translator set in
 * one test changes which names build a command.
 */
#include "testtypes/pacer/common/PacerSettings.h"

#include <gtest/gtest.h>

#include "host/CTranslator.h"
#include "host/Services.h"
#include "platform/ui/ComboBox.h"
#include "testtypes/pacer/common/PacerEditorLists.h"

namespace vandrel {
namespace {

class PacerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { tessig::ResetServices(); }
};

// Only exact display names build a command. A name in another case, an empty name or the bare "GE"
// give an empty string, while "GE Responder" sends PABRAND=GE.
TEST_F(PacerSettingsTest, CommandsOfTheCurrentNames) {
    EXPECT_EQ(PacerJacksCommand("Defib"), "PAINPUT=DEFIB");
    EXPECT_EQ(PacerJacksCommand("Pacer"), "PAINPUT=PACER");
    EXPECT_EQ(PacerJacksCommand("pacer"), "");
    EXPECT_EQ(PacerJacksCommand(""), "");
    struct Case {
        const char* brand;
        const char* command;
    } brands[] = {{"Default", "PABRAND=DEFAULT"}, {"Medtronic", "PABRAND=MEDTRONIC"}, {"Philips", "PABRAND=PHILIPS"},
                  {"Zoll", "PABRAND=ZOLL"},       {"GE Responder", "PABRAND=GE"},     {"MRL", "PABRAND=MRL"},
                  {"Schiller", "PABRAND=SCHILLER"}, {"MDE", "PABRAND=MDE"},          {"GE", ""}};
    for (const auto& c : brands) EXPECT_EQ(PacerBrandCommand(c.brand), c.command) << c.brand;
}

// The load is zero-padded to four digits; a longer number is kept whole, so 12345 gives
// PALOAD=12345.
TEST_F(PacerSettingsTest, LoadCommandHasAtLeastFourDigits) {
    EXPECT_EQ(PacerLoadCommand(50), "PALOAD=0050");
    EXPECT_EQ(PacerLoadCommand(1500), "PALOAD=1500");
    EXPECT_EQ(PacerLoadCommand(0), "PALOAD=0000");
    EXPECT_EQ(PacerLoadCommand(12345), "PALOAD=12345");
}

// With texts 20531 and 20539 translated, only the translated names build commands, and the default
// brand is the translated one.
TEST_F(PacerSettingsTest, NamesOfAnotherLanguageBuildNoCommand) {
    auto translator = std::make_shared<tessig::CTranslator>();
    tessig::SetTranslator(translator);
    translator->AddText("VandrelK40", "20531", "Schrittmacher");
    translator->AddText("VandrelK40", "20539", "Standard");
    EXPECT_EQ(PacerJacksCommand("Pacer"), "");
    EXPECT_EQ(PacerJacksCommand("Schrittmacher"), "PAINPUT=PACER");
    EXPECT_EQ(PacerBrandCommand("Default"), "");
    EXPECT_EQ(DefaultPacerBrand(), "Standard");
}

// The jacks' list index picks the loads: 0 offers only 50, 1 offers 30 loads from 50 to 1500, and
// a negative index offers none.
TEST_F(PacerSettingsTest, EditorListsAndLoadsPerJacks) {
    EXPECT_EQ(PacerJackNames(), (std::vector<std::string>{"Defib", "Pacer"}));
    EXPECT_EQ(PacerBrandNames(), (std::vector<std::string>{"Medtronic", "Philips", "Zoll", "GE Responder", "MRL",
                                                            "Schiller", "MDE", "Default"}));
    EXPECT_EQ(PacerLoadsForJacks(0), std::vector<std::string>{"50"});
    auto loads = PacerLoadsForJacks(1);
    ASSERT_EQ(loads.size(), 30u);
    EXPECT_EQ(loads.front(), "50");
    EXPECT_EQ(loads[1], "100");
    EXPECT_EQ(loads.back(), "1500");
    EXPECT_TRUE(PacerLoadsForJacks(-1).empty());
}

// Each refill that holds entries selects the first one and raises one Click. An empty refill
// raises none, so the count stays at 2.
TEST_F(PacerSettingsTest, RefillingTheLoadsChoosesTheFirstAndRaisesItsClick) {
    ui::ComboBox jacks, brands, loads;
    FillPacerLists(jacks, brands);
    EXPECT_EQ(brands.ListCount(), 8);
    int clicks = 0;
    loads.Events().Connect([&](const std::string& name, const com::VariantArray&) {
        if (name == "Click") ++clicks;
    });
    jacks.SetListIndex(1);
    RefillPacerLoads(jacks, loads);
    EXPECT_EQ(loads.ListCount(), 30);
    EXPECT_EQ(loads.Text(), "50");
    EXPECT_EQ(clicks, 1);
    jacks.SetListIndex(0);
    RefillPacerLoads(jacks, loads);
    EXPECT_EQ(loads.ListCount(), 1);
    EXPECT_EQ(clicks, 2);
    jacks.SetListIndex(-1);
    RefillPacerLoads(jacks, loads);
    EXPECT_EQ(loads.ListCount(), 0);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PacerSettingsTest, ReportValuesCarryTheirUnits) {
    EXPECT_EQ(PacerLoadValue("50"), "50 Ohms");
    EXPECT_EQ(PacerRateValue(60.0f), "60 ppm");
    EXPECT_EQ(PacerAmplitudeValue(12.5f), "12.5 mA");
}

}  // namespace
}  // namespace vandrel
