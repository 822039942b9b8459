#include <gtest/gtest.h>

#include <filesystem>

#include "PlugInFixture.h"
#include "host/HostErrors.h"
#include "platform/com/ErrorNumbers.h"
#include "plugin/CVandrelK40Setup.h"

namespace {

using vandrel::CVandrelK40Setup;

class SettingsTest : public PlugInFixture {
protected:
    std::shared_ptr<CVandrelK40Setup> LoadedSetup() {
        auto setup = std::make_shared<CVandrelK40Setup>();
        setup->Initialize();
        return setup;
    }
};

TEST_F(SettingsTest, MissingKeyIsReportedAndNothingIsDefaultedOrWritten) {
    auto setup = LoadedSetup();

    EXPECT_TRUE(WasReported(com::errors::eeSettingsKeyMissing, "TessigVandrelK40.CVandrelK40Setup"));
    EXPECT_EQ(setup->Configuration(), "");
    EXPECT_EQ(setup->CommTimeOut(), 0);
    EXPECT_EQ(setup->PacerRefractoryTimeout(), 0);
    EXPECT_FALSE(SettingsKeyExists());
}

TEST_F(SettingsTest, KeyWithoutValuesGetsDefaultsAndTheTimeOutsAreWrittenBack) {
    CreateSettingsKey();
    auto setup = LoadedSetup();

    EXPECT_EQ(setup->Configuration(), vandrel::PlugInLibraryFolder() + "/VandrelK40.mpc");
    EXPECT_TRUE(std::filesystem::exists(vandrel::PlugInLibraryFolder() + "/libTessigVandrelK40.so"));
    EXPECT_EQ(setup->CommTimeOut(), 600);
    EXPECT_EQ(setup->PacerRefractoryTimeout(), 120);
    EXPECT_EQ(Setting("CommTimeOut"), com::Variant(int32_t(600)));
    EXPECT_EQ(Setting("PacerRefractoryTimeout"), com::Variant(int32_t(120)));
    EXPECT_FALSE(Setting("Configuration").has_value()) << "the catalogue path is never written";
    EXPECT_TRUE(Errors().Reported().empty());
}

TEST_F(SettingsTest, StoredCatalogueIsUsedAsGiven) {
    UseCatalogue("/somewhere else/My Catalogue.xml");
    EXPECT_EQ(LoadedSetup()->Configuration(), "/somewhere else/My Catalogue.xml");
}

struct StoredTimeOut {
    com::Variant Stored;
    int32_t Loaded;
};

class StoredTimeOutTest : public SettingsTest, public ::testing::WithParamInterface<StoredTimeOut> {};

TEST_P(StoredTimeOutTest, IsReadDefaultedAndWrittenBackAsANumber) {
    SetSetting("CommTimeOut", GetParam().Stored);
    SetSetting("PacerRefractoryTimeout", GetParam().Stored);
    auto setup = LoadedSetup();

    EXPECT_EQ(setup->CommTimeOut(), GetParam().Loaded);
    EXPECT_EQ(Setting("CommTimeOut"), com::Variant(GetParam().Loaded));
    int32_t refractory = GetParam().Loaded == 600 ? 120 : GetParam().Loaded;
    EXPECT_EQ(setup->PacerRefractoryTimeout(), refractory);
    EXPECT_EQ(Setting("PacerRefractoryTimeout"), com::Variant(refractory));
}

INSTANTIATE_TEST_SUITE_P(Values, StoredTimeOutTest,
                         ::testing::Values(StoredTimeOut{com::Variant(int32_t(0)), 0},
                                           StoredTimeOut{com::Variant(int32_t(-1)), 600},
                                           StoredTimeOut{com::Variant(int32_t(2500)), 2500},
                                           StoredTimeOut{com::Variant("no number"), 600},
                                           StoredTimeOut{com::Variant("700"), 700}));

TEST_F(SettingsTest, UnreadableRegistryIsPassedOnByTheLoadAndIgnoredByInitialize) {
    WriteFile("registry.xml", "<Registry><Key");
    CVandrelK40Setup setup;
    try {
        setup.RegLoad(0, "");
        FAIL() << "RegLoad succeeded on a damaged registry";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), tessig::errors::eeRegStore);
    }
    EXPECT_NO_THROW(LoadedSetup());
    EXPECT_EQ(ReadTextFile(Folder() / "registry.xml"), "<Registry><Key") << "a damaged registry is never overwritten";
}

TEST_F(SettingsTest, RegSaveWritesTheEditedTimeOuts) {
    CreateSettingsKey();
    auto setup = LoadedSetup();
    setup->SetCommTimeOut(1200);
    setup->SetPacerRefractoryTimeout(60);
    setup->RegSave(0, "");

    EXPECT_EQ(Setting("CommTimeOut"), com::Variant(int32_t(1200)));
    EXPECT_EQ(Setting("PacerRefractoryTimeout"), com::Variant(int32_t(60)));
}

// Every start of the plug-in reads its settings; settings already stored are not written again.
TEST_F(SettingsTest, StoredTimeOutsAreNotWrittenAgainOnLoad) {
    SetSetting("CommTimeOut", com::Variant(int32_t(900)));
    SetSetting("PacerRefractoryTimeout", com::Variant(int32_t(60)));
    const std::string registry = (Folder() / "registry.xml").string();
    std::filesystem::permissions(registry, std::filesystem::perms::owner_read);  // a write would fail
    auto setup = LoadedSetup();
    setup->RegSave(0, "");
    EXPECT_EQ(setup->CommTimeOut(), 900);
    EXPECT_TRUE(Errors().Reported().empty()) << Errors().Reported().front().Description;
}

// Another program changed a time-out after this one loaded them: saving what this one did not
// change keeps the other's value, and a failed write is reported, not dropped.
TEST_F(SettingsTest, RegSaveWritesOnlyWhatChangedAndReportsAFailedWrite) {
    CreateSettingsKey();
    auto setup = LoadedSetup();
    SetSetting("PacerRefractoryTimeout", com::Variant(int32_t(200)));
    setup->SetCommTimeOut(1500);
    setup->RegSave(0, "");
    EXPECT_EQ(Setting("CommTimeOut"), com::Variant(int32_t(1500)));
    EXPECT_EQ(Setting("PacerRefractoryTimeout"), com::Variant(int32_t(200)));

    const std::string registry = (Folder() / "registry.xml").string();
    std::filesystem::permissions(registry, std::filesystem::perms::owner_read);
    setup->SetCommTimeOut(2000);
    setup->RegSave(0, "");
    EXPECT_TRUE(WasReported(tessig::errors::eeRegStore, "TessigVandrelK40.CVandrelK40Setup"));
    EXPECT_EQ(Setting("CommTimeOut"), com::Variant(int32_t(1500)));
}

TEST_F(SettingsTest, HostSideOfTheSettings) {
    CVandrelK40Setup setup;
    EXPECT_TRUE(setup.HasDialog());
    EXPECT_TRUE(setup.Settings().IsEmpty());
    setup.SetSettings(com::Variant(int32_t(5)));
    EXPECT_TRUE(setup.Settings().IsEmpty());
}

}  // namespace
