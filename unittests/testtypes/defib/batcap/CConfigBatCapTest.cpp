/*
 * Tests the battery-capacity configuration's defaults, its reading of the load flag, its refusal
 * of foreign elements, its report rows and its save-load-save round trip. Stored wraps children in
 * the PlugInData root that Load accepts. Saved saves into a fresh document that the fixture keeps
 * for the whole test.
 */
#include "testtypes/defib/batcap/CConfigBatCap.h"

#include "host/IErrorService.h"
#include "host/ITestGuideConfig.h"
#include "platform/com/ErrorNumbers.h"
#include "testtypes/TestTypeFixture.h"

namespace vandrel {
namespace {

class CConfigBatCapTest : public testing::TestTypeFixture {
protected:
    std::shared_ptr<CConfigBatCap> config = std::make_shared<CConfigBatCap>();

    std::shared_ptr<tessig::IXmlElement> Saved(const std::shared_ptr<CConfigBatCap>& c) {
        auto document = NewDocument();
        // The document is held in mDocuments, as Parse holds its own, so it stays alive as long as
        // the returned element.
        mDocuments.push_back(document);
        return c->Save(document);
    }
    std::shared_ptr<tessig::IXmlElement> Stored(const std::string& children) {
        // Load accepts only this root name with PlugIn="VandrelK40"; the refusal test below shows
        // that any other name or PlugIn value throws.
        return Parse("<PlugInData PlugIn=\"VandrelK40\">" + children + "</PlugInData>");
    }
};

TEST_F(CConfigBatCapTest, NewConfigurationSavesItsDefaults) {
    auto element = Saved(config);
    EXPECT_EQ(ChildNames(element), (std::vector<std::string>{"PresetEnergy", "DiscPerMin", "TotalDisc",
                                                              "LoadCheckValue", "TestGuideSettings"}));
    EXPECT_EQ(ChildText(element, "PresetEnergy"), "300");
    EXPECT_EQ(ChildText(element, "DiscPerMin"), "1");
    EXPECT_EQ(ChildText(element, "TotalDisc"), "15");
    EXPECT_EQ(ChildText(element, "LoadCheckValue"), "0");
}

TEST_F(CConfigBatCapTest, LoadCheckValueDecidesWhetherTheLoadIsRead) {
    struct Case {
        const char* Text;
        bool External;
        int16_t Value;
        int32_t Load;
        const char* SavedAs;
    };
    // "True" or any nonzero number turns the external load on: the stored 75 is then read and the
    // flag is saved as "1". LoadCheckValue keeps the number as given, so 2 stays 2, while "True"
    // gives 0. With "0" the ExternalLoad child is skipped and the default of 50 stays.
    const Case cases[] = {
        {"True", true, 0, 75, "1"},
        {"2", true, 2, 75, "1"},
        {"1", true, 1, 75, "1"},
        {"0", false, 0, 50, "0"},  // the stored load is not read
    };
    for (const auto& c : cases) {
        auto loaded = std::make_shared<CConfigBatCap>();
        loaded->Load(Stored(std::string("<LoadCheckValue>") + c.Text + "</LoadCheckValue><ExternalLoad>75</ExternalLoad>"),
                     nullptr);
        EXPECT_EQ(loaded->UseExternalLoad(), c.External) << c.Text;
        EXPECT_EQ(loaded->LoadCheckValue(), c.Value) << c.Text;
        EXPECT_EQ(loaded->ExternalLoad(), c.Load) << c.Text;
        EXPECT_EQ(ChildText(Saved(loaded), "LoadCheckValue"), c.SavedAs) << c.Text;
    }
}

// A flag text that is not accepted ends the load at that child. TotalDisc, read before it, keeps
// 4. ExternalLoad, after it, is never read, so the default of 50 and the internal load remain.
TEST_F(CConfigBatCapTest, AWordThatIsNoFlagStopsTheLoadThere) {
    config->Load(Stored("<TotalDisc>4</TotalDisc><LoadCheckValue>yes</LoadCheckValue><ExternalLoad>75</ExternalLoad>"),
                 nullptr);
    EXPECT_EQ(config->TotalDisc(), 4);
    EXPECT_FALSE(config->UseExternalLoad());
    EXPECT_EQ(config->ExternalLoad(), 50);
}

// 37.5 is held as the integer 38, but the report prints the stored text. The clone carries 38 and
// the flag but a LoadCheckValue of 0, and it still saves "1" because the flag is on.
TEST_F(CConfigBatCapTest, FractionalLoadPrintsAsStoredAndClonesWhole) {
    config->Load(Stored("<LoadCheckValue>1</LoadCheckValue><ExternalLoad>37.5</ExternalLoad>"), nullptr);
    EXPECT_EQ(config->ExternalLoad(), 38);
    EXPECT_NE(config->ReportRows(nullptr).find("|      External Load|37.5 Ohms;"), std::string::npos);
    auto clone = std::dynamic_pointer_cast<CConfigBatCap>(config->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->ExternalLoad(), 38);
    EXPECT_EQ(clone->LoadCheckValue(), 0);
    EXPECT_EQ(ChildText(Saved(clone), "LoadCheckValue"), "1");
}

TEST_F(CConfigBatCapTest, ReportRowsOfANewConfiguration) {
    // 150 does not show in the rows while the internal load is chosen; only "Internal Load|50
    // Ohms" appears.
    config->SetExternalLoad(150);  // not shown while the internal load is chosen
    EXPECT_EQ(config->ReportRows(nullptr),
              "|      Preset Energy|300.0 J;|      Discharges/Minute|1;|      Total Discharges|15;"
              "|      Internal Load|50 Ohms;");
}

// Both a wrong root name and a wrong PlugIn value throw eeNotConfiguration before anything
// changes. TotalDisc stays 7, and the same TestGuideConfig object with its flags of 3 is kept.
TEST_F(CConfigBatCapTest, ARefusedElementKeepsSettingsAndTestGuideSettings) {
    config->SetTotalDisc(7);
    auto settings = config->TestGuideConfig();
    settings->SetFlags(3);
    for (const char* xml : {"<Other PlugIn=\"VandrelK40\"><TotalDisc>2</TotalDisc></Other>",
                            "<PlugInData PlugIn=\"Other\"><TotalDisc>2</TotalDisc></PlugInData>"}) {
        try {
            config->Load(Parse(xml), nullptr);
            ADD_FAILURE() << "loaded " << xml;
        } catch (const com::Error& error) {
            EXPECT_EQ(error.Number(), com::errors::eeNotConfiguration);
        }
        EXPECT_EQ(config->TotalDisc(), 7);
        EXPECT_EQ(config->TestGuideConfig(), settings);
        EXPECT_EQ(config->TestGuideConfig()->Flags(), 3);
    }
}

// Every setting is moved off its default, including the test-guide flags, so the round trip checks
// each saved child rather than the defaults.
TEST_F(CConfigBatCapTest, SaveLoadSaveIsIdentical) {
    config->SetPresetEnergy(150);
    config->SetDiscPerMin(3);
    config->SetTotalDisc(10);
    config->SetUseExternalLoad(true);
    config->SetExternalLoad(100);
    config->TestGuideConfig()->SetFlags(2);
    auto loaded = std::make_shared<CConfigBatCap>();
    ExpectSaveLoadSaveIdentical(*config, *loaded);
}

}  // namespace
}  // namespace vandrel
