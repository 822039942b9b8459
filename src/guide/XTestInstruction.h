#pragma once
// The instruction pop-up of the test guide: a picture and one line of bold text laid over the
// result view while the operator has to act, with a frame that can flash red.
#include <string>

#include "platform/ui/Control.h"

namespace vandrel {

class XTestInstruction : public ui::Control {
public:
    static constexpr int32_t kFlashPeriod = 500;  // milliseconds

    XTestInstruction();

    // Picture of the library's resources (unchanged when sIconID is empty) and the translated
    // text. Raises a failure (an unknown picture fails before the text changes).
    void ShowMsg(const std::string& sIconID, const std::string& sMsgLid);
    bool Flash() const;
    void SetFlash(bool fFlash);
    // Moves the picture and the text to the right (left edges 1000 and 1750 twips).
    void MoveImage();

    void Move(float left, float top, float width, float height) override;

protected:
    void CreateControls() override;

private:
    void Layout();
    void FlashTick();
};

}  // namespace vandrel
