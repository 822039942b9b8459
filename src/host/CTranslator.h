#pragma once
// The reference translation service. A text "number::default text" is translated by its
// number within a section: the first text met for a number (or one given with AddText) is
// the text of that number from then on, so the same id always gives the same text. A text
// without a leading number and "::" stays as it is. "%%1" to "%%4" are filled from the
// arguments, numbers written as the user reads them (the locale's decimal separator).
#include <map>
#include <unordered_map>

#include "host/ITranslator.h"

namespace tessig {

class CTranslator : public ITranslator {
public:
    std::string Translate(const std::string& section, const std::string& text,
                          const com::VariantArray& arguments = {}) override;
    void TranslateControls(const std::string& section, ui::ControlCollection& controls) override;

    // A text of the host's language table for a number of a section.
    void AddText(const std::string& section, const std::string& number, const std::string& text);

    // Splits "20120::Energy" into "20120" and "Energy"; false for a text without a text id.
    static bool SplitTextId(const std::string& text, std::string& number, std::string& defaultText);
    // Fills "%%1" to "%%4".
    static std::string FillArguments(const std::string& text, const com::VariantArray& arguments);

private:
    struct Resolved {
        std::string Text;
        bool HasArguments = false;  // holds "%%"
    };
    const Resolved& Resolve(const std::string& section, const std::string& text);

    std::map<std::string, std::string> mTexts;  // "section|number" -> text
    // Each numbered text as given -> its text, by section: a report asks for the same few texts
    // for every element, and looking one up anew builds its key each time.
    std::unordered_map<std::string, std::unordered_map<std::string, Resolved>> mResolved;
    size_t mResolvedCount = 0;
};

}  // namespace tessig
