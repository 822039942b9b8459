#pragma once
// The host's help text (headless): a caption shown as wrapped text. The caption may be a
// text id; it is translated with the other captions of its window.
#include "platform/ui/Control.h"

namespace tessig {

class XHelpText : public ui::Control {
public:
    // The height the caption needs at the control's width, at least `height`; the control
    // takes that height.
    float AdjustHeight(float height);
};

}  // namespace tessig
