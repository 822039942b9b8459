#pragma once
// A push button: a click raises "Click".
#include "platform/ui/Control.h"

namespace ui {

class CommandButton : public Control {
public:
    bool Default() const { return mDefault; }
    void SetDefault(bool value) { mDefault = value; }
    bool Cancel() const { return mCancel; }
    void SetCancel(bool value) { mCancel = value; }

private:
    bool mDefault = false;
    bool mCancel = false;
};

}  // namespace ui
