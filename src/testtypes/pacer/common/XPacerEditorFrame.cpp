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
        RefillPacerLoads(*cboJacks, *cboLoad);  // the load handler runs first
        Edit([&] { write(cboJacks->Text()); });
    });
    OnEdit(cboLoad, {"Click"}, [this, write = writes.Load] { write(cboLoad->Text()); });
    OnEdit(cboBrand, {"Click"}, [this, write = writes.Brand] { write(cboBrand->Text()); });
    // A box writes only a number its setting loads: 39 digits (no single-precision number) keep
    // the value as it was.
    auto rate = [this, write = writes.Rate] {
        WriteNumber("Rate", txtRate->Text(), [&](double value) { write(static_cast<float>(value)); });
    };
    auto amplitude = [this, write = writes.Amplitude] {
        WriteNumber("Amplitude", txtAmplitude->Text(), [&](double value) { write(static_cast<float>(value)); });
    };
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
