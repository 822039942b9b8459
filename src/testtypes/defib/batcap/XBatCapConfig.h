#pragma once
// The editor of a battery-capacity configuration, hosted by the configuration's dialog: the
// preset energy, the discharges per minute and in total (each on an up-down beside the label
// that shows it), the load and the test-guide settings. There is no auto-advance and no ECG
// simulation to set.
#include <memory>

#include "testtypes/defib/common/XDefibEditorFrame.h"

namespace vandrel {

class CConfigBatCap;

class XBatCapConfig : public XDefibEditor<CConfigBatCap> {
public:
    // The counts the up-downs offer: at least one discharge, so that every configuration the
    // editor makes can run.
    static constexpr int32_t kMaxDiscPerMin = 5;
    static constexpr int32_t kMaxDischarges = 20;

    XBatCapConfig();

protected:
    void CreateEditorControls() override;
    void FillControls() override;
    std::vector<std::shared_ptr<ui::Control>> Inputs() override;

private:
    std::shared_ptr<ui::Label> lblDiscPerMin, lblDischarges;
    std::shared_ptr<ui::UpDown> updDiscPerMin, updDischarges;
};

}  // namespace vandrel
