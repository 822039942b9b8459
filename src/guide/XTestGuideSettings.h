#pragma once
// Three checks of a configuration editor: whether the guide offers Skip, whether it offers N/A
// (bits of the configuration's test-guide settings, written here), and whether the test
// advances by itself after a pass (told to the editor through the "AutoAdvance" event).
// Events by name: "AutoAdvance" (one Boolean: the new state), then "Change" after every change.
#include <memory>

#include "platform/ui/Control.h"

namespace tessig {
class ITestGuideConfig;
}

namespace vandrel {

class XTestGuideSettings : public ui::Control {
public:
    XTestGuideSettings();

    bool Locked() const;
    void SetLocked(bool fLock);
    // Shows the settings object (may be none: the list is then disabled). Raises no event.
    void Initialize(const std::shared_ptr<tessig::ITestGuideConfig>& itgSettings);

    // Returns value with the bit set when fOn, cleared otherwise.
    static int32_t SetFlagBit(int32_t value, int32_t bit, bool fOn);

    void Move(float left, float top, float width, float height) override;

protected:
    void CreateControls() override;

private:
    struct Impl;
    std::shared_ptr<Impl> mImpl;
};

}  // namespace vandrel
