#include "testtypes/pacer/common/XPacerEditorFrame.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/pacer/common/PacerEditorLists.h"

namespace vandrel {

void XPacerEditorFrame::ConnectPacerInput(PacerInputWrites writes, bool fRereadOnClick) {
    FillPacerLists(*cboJacks, *cboBrand);
    // Also while loading the load list follows the jacks; the jacks are written only outside.
    On(cboJacks, {"Click"}, [this, write = writes.Jacks](com::VariantArray&) {
        com::IgnoreErrors([&] { RefillPacerLoads(*cboJacks, *cboLoad); });  // the load handler runs first
        Edit([&] { write(cboJacks->Text()); });
    });
    OnEdit(cboLoad, {"Click"}, [this, write = writes.Load] { write(cboLoad->Text()); });
    OnEdit(cboBrand, {"Click"}, [this, write = writes.Brand] { write(cboBrand->Text()); });
    auto rate = [this, write = writes.Rate] { write(static_cast<float>(com::Val(txtRate->Text()))); };
    auto amplitude = [this, write = writes.Amplitude] { write(static_cast<float>(com::Val(txtAmplitude->Text()))); };
    OnEdit(txtRate, {"Change"}, rate);
    OnEdit(txtAmplitude, {"Change"}, amplitude);
    if (fRereadOnClick) {
        OnEdit(txtRate, {"Click"}, rate);
        OnEdit(txtAmplitude, {"Click"}, amplitude);
    }
    for (const auto& box : {txtRate, txtAmplitude}) {
        AcceptDigitsOnly(box);
        SelectAllOnFocus(box);
    }
}

void XPacerEditorFrame::ShowPacerLoad(const std::string& sLoad) {
    for (int32_t i = 0; i < cboLoad->ListCount(); ++i)
        if (cboLoad->List(i) == sLoad) {
            cboLoad->SetListIndex(i);
            return;
        }
    cboLoad->AddItem(TranslateText(texts::kLoadNotListed, {com::Variant(sLoad)}));
    cboLoad->SetListIndex(cboLoad->ListCount() - 1);
}

}  // namespace vandrel
