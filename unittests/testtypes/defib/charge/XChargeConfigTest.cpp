/*
 * Tests the charge-time configuration editor, which the fixture pairs with a CConfigCharge and
 * exposes as editor, config and callBack. The tests check three things: that the class table
 * builds the editor from its ProgId, how locking gates the energy box and the external-load list,
 * and that each of the two discharge editors shows only its own configuration class. Open() is
 * what loads the fixture's config into the controls.
 */
#include "testtypes/defib/charge/XChargeConfig.h"

#include "host/IDialog.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "testtypes/EditorFixture.h"
#include "testtypes/defib/charge/CConfigCharge.h"
#include "testtypes/defib/common/CDischargeConfig.h"

namespace vandrel {
namespace {

class XChargeConfigTest : public testing::EditorFixture<XChargeConfig, CConfigCharge> {};

TEST_F(XChargeConfigTest, TheEditorsProgIdMakesTheChargeTimeEditor) {
    // The class table maps the ProgId string to a factory; the cast below shows that what comes
    // back is an XChargeConfig.
    auto made = com::CreateObject("TessigVandrelK40Test.XChargeConfig");
    EXPECT_TRUE(std::dynamic_pointer_cast<XChargeConfig>(made));
}

// The energy editor's controls and rules, but the load list stays with its check box when the
// editor is unlocked.
TEST_F(XChargeConfigTest, UnlockingEnablesTheLoadListOnlyWhileItsBoxIsChecked) {
    Open();
    auto loads = Get<ui::ComboBox>("cboExternalLoad");
    // Locked, every input is disabled, including the energy text box.
    editor->SetLocked(true);
    EXPECT_FALSE(loads->Enabled());
    EXPECT_FALSE(Get<ui::TextBox>("txtEnergy")->Enabled());
    editor->SetLocked(false);
    // Unlocking alone leaves the list off because its check box is still clear.
    EXPECT_FALSE(loads->Enabled());
    EXPECT_TRUE(Get<ui::TextBox>("txtEnergy")->Enabled());

    // A click writes straight through to the configuration and raises the one "Change" event
    // checked below.
    Get<ui::CheckBox>("chkExternalLoad")->Click();
    EXPECT_TRUE(config->UseExternalLoad());
    // Only a lock and unlock cycle with the box checked shows the list enabled; lock changes
    // themselves add no event.
    editor->SetLocked(true);
    editor->SetLocked(false);
    EXPECT_TRUE(loads->Enabled());
    EXPECT_EQ(callBack->events, (std::vector<std::string>{"Change"}));
}

// The energy and charge-time configurations are two classes with the same settings: each editor
// shows and edits only its own.
TEST_F(XChargeConfigTest, EachOfTheTwoEditorsTakesOnlyItsOwnConfiguration) {
    auto energy = com::CreateObjectAs<CDischargeConfig>("TessigVandrelK40Test.CConfigEnergy");
    energy->SetPresetEnergy(150);
    config->SetPresetEnergy(250);
    // A CConfigEnergy is refused, so the box keeps its initial "100": neither 150 nor 250 appears.
    editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(energy)));
    EXPECT_EQ(Get<ui::TextBox>("txtEnergy")->Text(), "100");
    Open();
    EXPECT_EQ(Get<ui::TextBox>("txtEnergy")->Text(), "250");

    auto energyEditor = com::CreateObjectAs<XConfigEditorFrame>("TessigVandrelK40Test.XEnergyConfig");
    // The controls must exist before FindControl can find "txtEnergy".
    energyEditor->EnsureCreated();
    auto energyText = std::dynamic_pointer_cast<ui::TextBox>(testing::FindControl(energyEditor->Controls(), "txtEnergy"));
    ASSERT_TRUE(energyText);
    // The reverse case: the energy editor ignores the charge configuration (still "100") but takes
    // the energy one (150).
    energyEditor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(config)));
    EXPECT_EQ(energyText->Text(), "100");
    energyEditor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(energy)));
    EXPECT_EQ(energyText->Text(), "150");
}

}  // namespace
}  // namespace vandrel
