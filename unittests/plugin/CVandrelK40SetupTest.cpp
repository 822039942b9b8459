/*
 * Tests how CVandrelK40Setup loads and saves its settings in the registry file that PlugInFixture
 * gives each test. Each test sets up the registry with the fixture's helpers and builds an
 * initialized setup. It then checks the getters, what was left in the registry and what reached
 * the error service. Making the registry file read-only shows whether a load or save tried to
 * write: any write then fails and is reported.
 */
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
    // Builds a setup and runs Initialize, which reads the registry. Every test that uses it must
    // set up the registry first.
    std::shared_ptr<CVandrelK40Setup> LoadedSetup() {
        auto setup = std::make_shared<CVandrelK40Setup>();
        setup->Initialize();
        return setup;
    }
};

// With no settings key, Initialize reports the missing key under the setup's ProgID. It leaves the
// catalogue empty and both time-outs at 0, and it does not create the key.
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
    // Checks that PlugInLibraryFolder is the folder of the built library, so the default catalogue
    // path sits beside it.
    EXPECT_TRUE(std::filesystem::exists(vandrel::PlugInLibraryFolder() + "/libTessigVandrelK40.so"));
    // The defaults: 600 for CommTimeOut and 120 for PacerRefractoryTimeout, both stored back as
    // int32 values.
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

// One stored time-out case: the value name, the Variant put in the registry, the number the setup
// ends up with, and whether a warning is expected.
struct StoredTimeOut {
    const char* Label;
    const char* Name;
    com::Variant Stored;
    int32_t Loaded;  // used, and in the registry after the load
    bool Warned;     // a number outside the range: one warning line naming the value and the key
};

// gtest calls this to print a parameter, so a failure names the case by its label and not by raw
// bytes.
void PrintTo(const StoredTimeOut& c, std::ostream* out) { *out << c.Label; }

class StoredTimeOutTest : public SettingsTest, public ::testing::WithParamInterface<StoredTimeOut> {};

TEST_P(StoredTimeOutTest, IsReadOrDefaultedAndTheValueInUseIsWrittenBackAsANumber) {
    const StoredTimeOut& c = GetParam();
    CreateSettingsKey();
    SetSetting(c.Name, c.Stored);
    auto setup = LoadedSetup();

    // One test body covers both time-outs; the name decides which getter is compared.
    bool comm = std::string(c.Name) == "CommTimeOut";
    EXPECT_EQ(comm ? setup->CommTimeOut() : setup->PacerRefractoryTimeout(), c.Loaded);
    EXPECT_EQ(Setting(c.Name), com::Variant(c.Loaded)) << "the value in use is written over what was stored";
    // The registry's content is no failure of the registry: a run that uses it completes as it would.
    EXPECT_FALSE(WasReported(tessig::errors::eeRegStore, "TessigVandrelK40.CVandrelK40Setup"));
    const auto& reported = Errors().Reported();
    // A value that cannot be read as a number falls back to the default without a warning. Only a
    // number outside the range warns. In the "CommMinusOne" case, -1 gives 600 and one warning.
    ASSERT_EQ(reported.size(), c.Warned ? 1u : 0u);
    if (c.Warned) {
        const std::string& line = reported.front().Description;
        EXPECT_NE(line.find(std::string("\"") + c.Name + "\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"" + c.Stored.ToString() + "\""), std::string::npos) << line;
        EXPECT_NE(line.find("Software\\Marrick\\tessig\\VandrelK40"), std::string::npos) << line;
        // The warning ends by naming the value used: for "CommBeyondLongest" the line holds "600
        // is used".
        EXPECT_NE(line.find(std::to_string(c.Loaded) + " is used"), std::string::npos) << line;
    }
    // The other time-out, missing, got its default.
    EXPECT_EQ(Setting(comm ? "PacerRefractoryTimeout" : "CommTimeOut"), com::Variant(comm ? 120 : 600));
}

// CommTimeOut accepts 0 to 30000 and PacerRefractoryTimeout 1 to 3600. Text is parsed as a number,
// so "700" loads as 700 and "700.5" as 700. "1e308" is a number beyond the range and warns; "abc",
// "" and "NaN" give the default silently. The name generator uses each Label as the test name.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredTimeOutTest,
    ::testing::Values(StoredTimeOut{"CommZero", "CommTimeOut", com::Variant(int32_t(0)), 0, false},
                      StoredTimeOut{"CommInRange", "CommTimeOut", com::Variant(int32_t(2500)), 2500, false},
                      StoredTimeOut{"CommLongest", "CommTimeOut", com::Variant(int32_t(30000)), 30000, false},
                      StoredTimeOut{"CommNumberAsText", "CommTimeOut", com::Variant("700"), 700, false},
                      StoredTimeOut{"CommHalfToEven", "CommTimeOut", com::Variant("700.5"), 700, false},
                      StoredTimeOut{"CommNoNumber", "CommTimeOut", com::Variant("abc"), 600, false},
                      StoredTimeOut{"CommEmpty", "CommTimeOut", com::Variant(""), 600, false},
                      StoredTimeOut{"CommNaN", "CommTimeOut", com::Variant("NaN"), 600, false},
                      StoredTimeOut{"CommMinusOne", "CommTimeOut", com::Variant(int32_t(-1)), 600, true},
                      StoredTimeOut{"CommBeyondLongest", "CommTimeOut", com::Variant(int32_t(30001)), 600, true},
                      StoredTimeOut{"CommLargest", "CommTimeOut", com::Variant(int32_t(2147483647)), 600, true},
                      StoredTimeOut{"CommHuge", "CommTimeOut", com::Variant("1e308"), 600, true},
                      StoredTimeOut{"RefractoryShortest", "PacerRefractoryTimeout", com::Variant(int32_t(1)), 1, false},
                      StoredTimeOut{"RefractoryLongest", "PacerRefractoryTimeout", com::Variant(int32_t(3600)), 3600, false},
                      StoredTimeOut{"RefractoryNoNumber", "PacerRefractoryTimeout", com::Variant("abc"), 120, false},
                      StoredTimeOut{"RefractoryNaN", "PacerRefractoryTimeout", com::Variant("NaN"), 120, false},
                      StoredTimeOut{"RefractoryZero", "PacerRefractoryTimeout", com::Variant(int32_t(0)), 120, true},
                      StoredTimeOut{"RefractoryNegative", "PacerRefractoryTimeout", com::Variant(int32_t(-5)), 120, true},
                      StoredTimeOut{"RefractoryBeyond", "PacerRefractoryTimeout", com::Variant(int32_t(3601)), 120, true}),
    [](const ::testing::TestParamInfo<StoredTimeOut>& info) { return std::string(info.param.Label); });

// A truncated registry file makes RegLoad throw eeRegStore. Initialize catches it, and the damaged
// file stays unchanged.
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
    // SetSetting also creates the key, so no separate CreateSettingsKey call is needed.
    SetSetting("CommTimeOut", com::Variant(int32_t(900)));
    SetSetting("PacerRefractoryTimeout", com::Variant(int32_t(60)));
    const std::string registry = (Folder() / "registry.xml").string();
    // With the registry file read-only, any write would be reported as a store error. An empty
    // report list proves that a load of valid values and a save without edits write nothing.
    std::filesystem::permissions(registry, std::filesystem::perms::owner_read);  // a write would fail
    auto setup = LoadedSetup();
    setup->RegSave(0, "");
    EXPECT_EQ(setup->CommTimeOut(), 900);
    // gtest builds the message only when the check fails, so front() is reached only when there is
    // an entry.
    EXPECT_TRUE(Errors().Reported().empty()) << Errors().Reported().front().Description;
}

// Another program changed a time-out after this one loaded them: saving what this one did not
// change keeps the other's value, and a failed write is reported, not dropped.
TEST_F(SettingsTest, RegSaveWritesOnlyWhatChangedAndReportsAFailedWrite) {
    CreateSettingsKey();
    auto setup = LoadedSetup();
    // Simulates another program changing the refractory time-out after the load. The save writes
    // only CommTimeOut, so 200 survives.
    SetSetting("PacerRefractoryTimeout", com::Variant(int32_t(200)));
    setup->SetCommTimeOut(1500);
    setup->RegSave(0, "");
    EXPECT_EQ(Setting("CommTimeOut"), com::Variant(int32_t(1500)));
    EXPECT_EQ(Setting("PacerRefractoryTimeout"), com::Variant(int32_t(200)));

    const std::string registry = (Folder() / "registry.xml").string();
    // The second save then fails to write 1500→2000. The failure is reported under the setup's
    // ProgID, and the stored value stays 1500.
    std::filesystem::permissions(registry, std::filesystem::perms::owner_read);
    setup->SetCommTimeOut(2000);
    setup->RegSave(0, "");
    EXPECT_TRUE(WasReported(tessig::errors::eeRegStore, "TessigVandrelK40.CVandrelK40Setup"));
    EXPECT_EQ(Setting("CommTimeOut"), com::Variant(int32_t(1500)));
}

// The host-side settings Variant is always empty: setting 5 leaves it empty.
TEST_F(SettingsTest, HostSideOfTheSettings) {
    CVandrelK40Setup setup;
    EXPECT_TRUE(setup.HasDialog());
    EXPECT_TRUE(setup.Settings().IsEmpty());
    setup.SetSettings(com::Variant(int32_t(5)));
    EXPECT_TRUE(setup.Settings().IsEmpty());
}

}  // namespace
