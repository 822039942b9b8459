// The link to the plug-in entry object through the library's global object, and the small
// shared routines.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "PlugInDouble.h"
#include "host/IMeasurement.h"
#include "model/CMtiData2.h"
#include "model/IGlobals.h"
#include "model/MMiscUtils.h"
#include "platform/com/ClassTable.h"

namespace vandrel {
namespace {

// The globals object is created through the class table by its prog id when the fixture is built.
class PlugInLink : public test::ModelTest {
protected:
    std::shared_ptr<IGlobals> globals = com::CreateObjectAs<IGlobals>("TessigVandrelK40Test.GGlobals");
};

// SetPlugInPointer keeps a plug-in only when its id matches exactly, letter case included. Later
// plug-ins with any other id leave the kept one in place.
TEST_F(PlugInLink, KeepsOnlyThePlugInWithItsOwnId) {
    std::string alpha = "IEC", complete = "IEC 60601-2-4";
    // With no plug-in set, LoadPlugInStandard returns null rather than throwing.
    EXPECT_EQ(LoadPlugInStandard(100, alpha, complete), nullptr);  // before any plug-in

    auto plugIn = std::make_shared<test::PlugInDouble>("VandrelK40");
    plugIn->AddCatalogueStandard(100, test::MakeStandard("IEC", "IEC 60601-2-4", {}));
    globals->SetPlugInPointer(plugIn);
    EXPECT_EQ(TestLibrary().PlugInPointer, plugIn);
    // Test id 100 and both names match the catalogue entry, so a standard with that complete name
    // comes back.
    auto standard = LoadPlugInStandard(100, alpha, complete);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->CompleteName(), "IEC 60601-2-4");

    // Another id, even one that differs only in letter case, changes nothing.
    globals->SetPlugInPointer(std::make_shared<test::PlugInDouble>("vandrelk40"));
    globals->SetPlugInPointer(std::make_shared<test::PlugInDouble>("Other"));
    EXPECT_EQ(TestLibrary().PlugInPointer, plugIn);

    // A failing catalogue counts as no standard, and is reported.
    plugIn->SetFailing(true);
    EXPECT_EQ(LoadPlugInStandard(100, alpha, complete), nullptr);
    ASSERT_EQ(errors->Reported().size(), 1u);
    EXPECT_EQ(errors->Reported()[0].Description, "catalogue unavailable");
}

// A plug-in with the right id but without the library's own plug-in interface is refused with a
// throw, null is refused the same way, and the pointer stays unset.
TEST_F(PlugInLink, APlugInWithoutTheCatalogueLinkFails) {
    struct Bare : tessig::IPlugIn {
        std::string ID() override { return "VandrelK40"; }
        std::shared_ptr<tessig::IPicture> Icon(int32_t, int32_t, int32_t) override { return nullptr; }
        std::string Name() override { return ""; }
        int32_t Flags() override { return 0; }
        std::shared_ptr<tessig::ISetup> Setup() override { return nullptr; }
        com::ObjectPtr ControlPanel() override { return nullptr; }
        std::shared_ptr<tessig::ITestGroup> Tests() override { return nullptr; }
        std::string Version() override { return ""; }
        com::ObjectPtr PlugInMenu() override { return nullptr; }
        void Initialize(const std::shared_ptr<tessig::IProtocol>&) override {}
        std::shared_ptr<tessig::ITestElement> CreateTest(int32_t) override { return nullptr; }
        std::shared_ptr<tessig::IConfigData> CreateDutData() override { return nullptr; }
    };
    EXPECT_THROW(globals->SetPlugInPointer(std::make_shared<Bare>()), com::Error);
    EXPECT_THROW(globals->SetPlugInPointer(nullptr), com::Error);
    EXPECT_EQ(TestLibrary().PlugInPointer, nullptr);
}

// Reset brings the checked fields back to their starting values: firmware text, auto-start state,
// report standards, the R-wave width table and the verdict entry flag.
TEST_F(PlugInLink, ResetClearsTheProcessWideState) {
    auto& state = TestLibrary();
    state.FirmwareVersion = "1.02A";
    state.AutoStartState = asAfterStop;
    state.ReportStandards.push_back(test::MakeStandard("A", "A", {}));
    state.RWaveWidths[3] = 40;
    state.Reset();
    EXPECT_EQ(state.FirmwareVersion, "");
    EXPECT_EQ(state.AutoStartState, asIdle);
    EXPECT_TRUE(state.ReportStandards.empty());
    EXPECT_EQ(state.RWaveWidths[3], 0);
    EXPECT_FALSE(state.VerdictEntryEnabled);
}

}  // namespace
}  // namespace vandrel

namespace vandrel {
namespace {

// Each of the three model classes can be created by its prog id through the class table. This test
// uses no fixture.
TEST(ClassTable, ModelClassesAreCreatableByProgId) {
    EXPECT_NE(com::CreateObjectAs<tessig::IMeasurement>("TessigVandrelK40Test.CMeasurement"), nullptr);
    EXPECT_NE(com::CreateObjectAs<CMtiData2>("TessigVandrelK40Test.CMtiData2"), nullptr);
    EXPECT_NE(com::CreateObjectAs<IGlobals>("TessigVandrelK40Test.GGlobals"), nullptr);
}

}  // namespace
}  // namespace vandrel
