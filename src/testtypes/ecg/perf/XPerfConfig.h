#pragma once
// The editor of a performance-wave configuration: the ECG amplitude from a list, the fifteen
// waves in a check list with exactly one checked, and the duration.
#include <memory>

#include "testtypes/ecg/common/XEcgConfigFrame.h"

namespace ui {
class ComboBox;
class ListBox;
}  // namespace ui

namespace vandrel {

class CConfigPerf;

class XPerfConfig : public XConfigEditorOf<CConfigPerf, XEcgConfigFrame> {
public:
    XPerfConfig();
    std::shared_ptr<ui::ComboBox> AmplitudeList() const { return cboECGAmp; }
    std::shared_ptr<ui::ListBox> WaveList() const { return lstPerformance; }

protected:
    void CreateOwnControls(ui::ControlCollection& content) override;
    void ShowSettings() override;
    std::vector<std::shared_ptr<ui::Control>> OwnInputs() override;

private:
    void FillLists();
    void WaveChecked(int32_t item);
    void CheckOnly(int32_t item);

    bool mfChecking = false;  // the check handler re-marks the list
    std::shared_ptr<ui::ComboBox> cboECGAmp;
    std::shared_ptr<ui::ListBox> lstPerformance;
};

}  // namespace vandrel
