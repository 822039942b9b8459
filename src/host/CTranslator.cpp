#include "host/CTranslator.h"
#include "platform/com/Text.h"

#include <cctype>
#include <clocale>
#include <string_view>

#include "platform/com/ClassTable.h"

namespace tessig {

namespace {
using com::LowerCase;

std::string KeyOf(const std::string& section, const std::string& number) { return LowerCase(section) + "|" + number; }

// Number "0", "00000", ...: a text that has no entry in the language table.
bool IsUnnumbered(const std::string& number) { return number.find_first_not_of('0') == std::string::npos; }

// A number is written as the user reads numbers: its shortest form with the locale's decimal
// separator ("0,05" under a German locale), without grouping. A text argument is left as it is,
// so a caller that formats its own number keeps the form it chose.
std::string ArgumentText(const com::Variant& argument) {
    std::string text = argument.ToString();
    if (argument.Type() != com::VarType::Single && argument.Type() != com::VarType::Double) return text;
    const std::lconv* conventions = std::localeconv();
    const char* point = conventions ? conventions->decimal_point : nullptr;
    if (!point || !*point || std::string_view(point) == ".") return text;
    if (size_t dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, point);
    return text;
}
}  // namespace

bool CTranslator::SplitTextId(const std::string& text, std::string& number, std::string& defaultText) {
    size_t separator = text.find("::");
    if (separator == std::string::npos || separator == 0) return false;
    for (size_t i = 0; i < separator; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    number = text.substr(0, separator);
    defaultText = text.substr(separator + 2);
    return true;
}

std::string CTranslator::FillArguments(const std::string& text, const com::VariantArray& arguments) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "%%") == 0 && i + 2 < text.size() && text[i + 2] >= '1' && text[i + 2] <= '4') {
            size_t index = static_cast<size_t>(text[i + 2] - '1');
            if (index < arguments.size()) {
                try {
                    result += ArgumentText(arguments[index]);
                } catch (const com::Error&) {
                    // An argument without a text (an object) fills nothing.
                }
            }
            i += 2;
            continue;
        }
        result += text[i];
    }
    return result;
}

std::string CTranslator::Translate(const std::string& section, const std::string& text,
                                   const com::VariantArray& arguments) {
    // A text without a text id (often one with a value in it) is not kept.
    if (text.find("::") == std::string::npos) return FillArguments(text, arguments);
    const Resolved& resolved = Resolve(section, text);
    return resolved.HasArguments ? FillArguments(resolved.Text, arguments) : resolved.Text;
}

const CTranslator::Resolved& CTranslator::Resolve(const std::string& section, const std::string& text) {
    auto sectionEntry = mResolved.find(section);
    if (sectionEntry == mResolved.end()) sectionEntry = mResolved.emplace(section, std::unordered_map<std::string, Resolved>{}).first;
    auto& texts = sectionEntry->second;
    if (auto found = texts.find(text); found != texts.end()) return found->second;
    // Texts made up at run time could fill the memory: kept up to a bound, then started anew.
    if (mResolvedCount >= 20000) {
        for (auto& [name, kept] : mResolved) kept.clear();
        mResolvedCount = 0;
    }
    Resolved resolved;
    std::string number, defaultText;
    if (!SplitTextId(text, number, defaultText))
        resolved.Text = text;
    else if (IsUnnumbered(number))
        resolved.Text = std::move(defaultText);
    else
        resolved.Text = mTexts.emplace(KeyOf(section, number), defaultText).first->second;
    resolved.HasArguments = resolved.Text.find("%%") != std::string::npos;
    ++mResolvedCount;
    return texts.emplace(text, std::move(resolved)).first->second;
}

void CTranslator::AddText(const std::string& section, const std::string& number, const std::string& text) {
    mTexts[KeyOf(section, number)] = text;
    mResolved.clear();  // a text given now replaces the one met first
    mResolvedCount = 0;
}

TESSIG_REGISTER_CLASS("Tessig.Translator", CTranslator)

}  // namespace tessig
