// The translator's work on a window's controls, apart because it needs the ui layer.
#include "host/CTranslator.h"
#include "platform/ui/ControlCollection.h"

namespace tessig {

void CTranslator::TranslateControls(const std::string& section, ui::ControlCollection& controls) {
    for (const std::shared_ptr<ui::Control>& control : controls.Items()) {
        std::string caption = control->Caption();
        std::string number, defaultText;
        if (SplitTextId(caption, number, defaultText)) control->SetCaption(Translate(section, caption));
        std::string tip = control->ToolTipText();
        if (SplitTextId(tip, number, defaultText)) control->SetToolTipText(Translate(section, tip));
        TranslateControls(section, control->Controls());
    }
}

}  // namespace tessig
