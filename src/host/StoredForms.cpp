/*
 * Checks and reads the host's stored XML elements and turns every malformed value into a
 * com::Error carrying errors::eeXmlForm, the caller's source and a message that names the element.
 * A load calls RequireName first. After that, each reader returns its fallback when the attribute
 * is absent, parses the text otherwise, and passes any rejected text to Wrong, which never
 * returns.
 */
#include "host/StoredForms.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "host/HostErrors.h"
#include "host/IXmlElement.h"
#include "platform/com/Variant.h"

namespace tessig::stored {

namespace {
[[noreturn]] void Wrong(const std::shared_ptr<IXmlElement>& element, const std::string& name, const std::string& text,
                        const std::string& expected, const std::string& source) {
    // The message quotes the element's name, the attribute and its text, then says what the text
    // should have been, such as "a whole number".
    throw com::Error(errors::eeXmlForm, source,
                     "\"" + element->Name() + "\" has " + name + "=\"" + text + "\", which is not " + expected);
}
}  // namespace

void RequireName(const std::shared_ptr<IXmlElement>& element, const std::string& name, const std::string& source) {
    // A null element fails here, before Name() is ever called on it.
    if (!element) throw com::Error(errors::eeXmlForm, source, "No \"" + name + "\" element was given");
    if (element->Name() != name)
        throw com::Error(errors::eeXmlForm, source, "\"" + element->Name() + "\" is not a \"" + name + "\" element");
}

int32_t WholeAttribute(const std::shared_ptr<IXmlElement>& element, const std::string& name, int32_t fallback,
                       const std::string& source) {
    if (!element->HasAttribute(name)) return fallback;
    std::string text = element->GetAttribute(name);
    double number;
    // Fails on text that does not parse, on fractions (2.5 floors to 2, so it is rejected) and on
    // values outside int32 such as 3000000000; an integral double in range converts exactly.
    if (!com::TryParseNumber(text, number) || number != std::floor(number) || number < INT32_MIN || number > INT32_MAX)
        Wrong(element, name, text, "a whole number", source);
    return static_cast<int32_t>(number);
}

float NumberAttribute(const std::shared_ptr<IXmlElement>& element, const std::string& name, float fallback,
                      const std::string& source) {
    if (!element->HasAttribute(name)) return fallback;
    std::string text = element->GetAttribute(name);
    double number;
    // Stored as a float: a number beyond its range would turn into infinity, which no later load accepts.
    if (!com::TryParseNumber(text, number) || std::fabs(number) > FLT_MAX) Wrong(element, name, text, "a number", source);
    return static_cast<float>(number);
}

bool FlagAttribute(const std::shared_ptr<IXmlElement>& element, const std::string& name, bool fallback,
                   const std::string& source) {
    if (!element->HasAttribute(name)) return fallback;
    std::string text = element->GetAttribute(name);
    // The match is exact and case-sensitive, so "true" or "yes" fails.
    if (text == "1" || text == "True") return true;
    if (text == "0" || text == "False") return false;
    // Wrong is [[noreturn]], so no return value is needed after it.
    Wrong(element, name, text, "1 or 0", source);
}

}  // namespace tessig::stored
