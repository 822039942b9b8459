/*
 * Fills the editors' pacemaker combo boxes from the translated names in PacerSettings, and
 * rebuilds the load list whenever the jacks change.
 */
#include "testtypes/pacer/common/PacerEditorLists.h"

#include "platform/com/Error.h"
#include "platform/ui/ComboBox.h"
#include "testtypes/pacer/common/PacerSettings.h"

namespace vandrel {

void FillPacerLists(ui::ComboBox& cboJacks, ui::ComboBox& cboBrand) {
    for (const auto& name : PacerJackNames()) cboJacks.AddItem(name);
    for (const auto& name : PacerBrandNames()) cboBrand.AddItem(name);
}

void RefillPacerLoads(const ui::ComboBox& cboJacks, ui::ComboBox& cboLoad) {
    cboLoad.Clear();
    // The jacks' list position picks the loads: Defib at 0 gives only "50", Pacer at 1 gives
    // thirty loads from 50 to 1500.
    for (const auto& load : PacerLoadsForJacks(cboJacks.ListIndex())) cboLoad.AddItem(load);
    if (cboLoad.ListCount() > 0) cboLoad.SetListIndex(0);
}

}  // namespace vandrel
