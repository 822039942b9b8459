#pragma once
// Shows a discharge waveform as a curve of peak current over time: in the energy test's guide
// as the content of its graph tab, and as the dialog of an energy result with a "Print on
// report" check and the result's comment. A right click on the graph opens its context menu.
#include <array>
#include <memory>

#include "host/ICustomControl.h"
#include "platform/ui/Control.h"

namespace vandrel {

class IWaveform;

class XDischargeWaveform : public ui::Control, public tessig::ICustomControl {
public:
    XDischargeWaveform();

    int32_t BackColor() const { return ui::Control::BackColor(); }
    void SetBackColor(int32_t iCol) { ui::Control::SetBackColor(iCol); }
    void ShowWaveform(const std::shared_ptr<IWaveform>& iwf, bool fDetResView);
    // Asks the graph to clear its data (the value 0 for point -1 of curve 0).
    void ResetWaveForm();
    // Opens the graph's full-screen display, leaving its full-screen switch as it is.
    void FullScreenWave();

    // The number of points shown for a waveform under the current firmware and pulse values.
    static int32_t PointCount(const IWaveform& waveform);

    // ICustomControl
    std::shared_ptr<tessig::ICallBack> CallBack() override { return mCallBack; }
    void SetCallBack(const std::shared_ptr<tessig::ICallBack>& callBack) override { mCallBack = callBack; }
    int32_t hWnd() override { return ui::Control::hWnd(); }
    bool Visible() override { return ui::Control::Visible(); }
    void SetVisible(bool visible) override { ui::Control::SetVisible(visible); }
    bool Locked() override { return mfLocked; }
    void SetLocked(bool locked) override;
    void Initialize(const com::Variant& vInData) override;
    void Refresh() override {}
    void SetFocus() override {}

    void Move(float left, float top, float width, float height) override;

protected:
    void CreateControls() override;

private:
    void SetupGraph();
    void LabelTimeAxis(int32_t points);
    void Layout();
    void ChooseMenuItem(int32_t group, int32_t index);
    void PrintOnReportChanged();

    std::shared_ptr<IWaveform> mWaveform;
    bool mfDetResView = false;
    bool mfHasWaveform = false;
    bool mfHasComment = false;
    bool mfLoading = false;
    bool mfLocked = false;
    std::shared_ptr<tessig::ICallBack> mCallBack;
    std::array<int32_t, 3> mLastChoice{1, 1, 1};
};

}  // namespace vandrel
