#pragma once
// The pacemaker input lists of the editors: the two input jacks, the eight brands, and the load
// list that every choice of jacks refills.
namespace ui {
class ComboBox;
}

namespace vandrel {

// Adds the translated jack names and brand names (Default last) to the two lists.
void FillPacerLists(ui::ComboBox& cboJacks, ui::ComboBox& cboBrand);

// Empties the load list, adds the loads of the jacks chosen in `cboJacks` and chooses the
// first of them, which raises the load list's "Click" at once (the editor's load handler runs
// before the jacks handler goes on). Without chosen jacks the load list stays empty.
void RefillPacerLoads(const ui::ComboBox& cboJacks, ui::ComboBox& cboLoad);

}  // namespace vandrel
