#pragma once
// The editor of a pulse-repetition configuration: the preset energy, the test time (1 to 60
// minutes) and the number of discharges (1 to 99) on up-down controls shown in labels, the load
// and the host's test-guide settings (Skip and N/A: this test does not advance by itself).
#include <memory>

#include "testtypes/defib/common/XDefibEditorFrame.h"

namespace vandrel {

class CConfigDefib;

class XDefibConfig : public XDefibEditor<CConfigDefib> {
public:
    XDefibConfig();

protected:
    void CreateEditorControls() override;
    void FillControls() override;
    std::vector<std::shared_ptr<ui::Control>> Inputs() override;
    bool LocksTestGuideSettingsLast() const override { return true; }

private:
    std::shared_ptr<ui::Label> lblTotalMinutes, lblTotalPulses;
    std::shared_ptr<ui::UpDown> updTotalMinutes, updTotalPulses;
};

}  // namespace vandrel
