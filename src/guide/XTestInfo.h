#pragma once
// A step-information panel: the host's step list with a large counter below it, and a
// flashing mode for pacemaker messages.
#include <map>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace vandrel {

class XTestInfo : public ui::Control {
public:
    // Background of the step list while it shows a pacemaker message (red 247, green 192, blue 91).
    static constexpr int32_t kPacerMessageColour = 0x5BC0F7;
    static constexpr int32_t kFlashPeriod = 500;

    XTestInfo();

    int32_t InfoBackColor() const;
    void SetInfoBackColor(int32_t ocNewCol);
    bool Border() const;
    void SetBorder(bool fBorder);
    bool ShowCounter() const;
    void SetShowCounter(bool fShow);
    void Initialize(const com::Variant& vInfoText);
    // Highlights the steps of these numbers (from 1) in the step list.
    void HighLightItem(const com::Variant& vItems);
    void UpdateCounter(int32_t lCounterValue);
    void ShowPacerMsg(const com::Variant& vPacerMsg);

    // The stored properties of a window that places the control.
    void ReadProperties(const std::map<std::string, com::Variant>& bag);
    std::map<std::string, com::Variant> WriteProperties() const;
    // The stored properties changed since they were last written.
    bool PropertiesChanged() const { return mfPropertiesChanged; }

    void Move(float left, float top, float width, float height) override;

protected:
    void CreateControls() override;

private:
    void Layout();
    void FlashTick();

    std::vector<std::string> masInfoText;
    int32_t mlFlashTicks = 0;
    int16_t miBorderStyle = 1;
    bool mfPropertiesChanged = false;
};

}  // namespace vandrel
