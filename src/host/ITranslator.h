#pragma once
// The host's translation service. Texts are written "number::default text"; the default
// text is the display text, "%%1" to "%%4" are filled from the arguments.
#include <string>

#include "platform/com/Variant.h"

namespace ui {
class ControlCollection;
}

namespace tessig {

class ITranslator : public virtual com::Object {
public:
    virtual std::string Translate(const std::string& section, const std::string& text,
                                  const com::VariantArray& arguments = {}) = 0;
    // Translates the caption (and a text id held as text) of every control of the collection
    // and of the controls inside them, in place: pass a window's or a control's Controls().
    virtual void TranslateControls(const std::string& section, ui::ControlCollection& controls) = 0;
};

}  // namespace tessig
