/*
 * Writes and reads the host's stored "Value" and "Status" elements. WriteValue puts the caller's
 * type number and the variant's kind name into attributes and its content into the text, and
 * ReadValue turns those back into a variant by the Kind attribute. WriteStatus and ReadStatus do
 * the same for a status number and its note. A wrong form throws com::Error with eeXmlForm from
 * "Tessig.XmlHelper". The readers assign their outputs only after every parse has passed, so a
 * failure leaves the caller's variables as they were.
 */
#include "host/CXmlHelper.h"

#include <climits>
#include <cmath>

#include "host/CUtility.h"
#include "host/CXmlDocument.h"
#include "host/HostErrors.h"
#include "host/IXmlElement.h"
#include "platform/com/ClassTable.h"

namespace tessig {

namespace {
const char* kSource = "Tessig.XmlHelper";

[[noreturn]] void Fail(const std::string& what) { throw com::Error(errors::eeXmlForm, kSource, what); }

// A type not listed, such as an object or an array, gives nullptr, which WriteValue rejects before
// it makes any element.
const char* KindName(com::VarType type) {
    switch (type) {
        case com::VarType::Empty: return "Empty";
        case com::VarType::Null: return "Null";
        case com::VarType::Boolean: return "Boolean";
        case com::VarType::Integer: return "Integer";
        case com::VarType::Long: return "Long";
        case com::VarType::Single: return "Single";
        case com::VarType::Double: return "Double";
        case com::VarType::String: return "String";
        default: return nullptr;
    }
}

double ParseNumber(const std::string& text, const std::string& element) {
    double number;
    if (!com::TryParseNumber(text, number)) Fail("\"" + element + "\" holds \"" + text + "\", which is not a number");
    return number;
}

// Fractions and values outside [low, high] fail: "3.5" fails the floor test, and "40000" fails
// against the Integer bounds -32768..32767. The range is checked on the double, so the cast below
// cannot overflow.
int32_t ParseWhole(const std::string& text, const std::string& element, int32_t low, int32_t high) {
    double number = ParseNumber(text, element);
    if (number != std::floor(number) || number < low || number > high)
        Fail("\"" + element + "\" holds \"" + text + "\", which is not a whole number in range");
    return static_cast<int32_t>(number);
}

// A null element and a wrongly named one both fail; the name comparison is exact, letter case
// included.
void CheckName(const std::shared_ptr<IXmlElement>& element, const char* name) {
    if (!element) Fail(std::string("no \"") + name + "\" element given");
    if (element->Name() != name) Fail("\"" + element->Name() + "\" is not a \"" + name + "\" element");
}
}  // namespace

std::shared_ptr<IXmlDocument> CXmlHelper::CreateDocument() { return std::make_shared<CXmlDocument>(); }

std::shared_ptr<IXmlElement> CXmlHelper::WriteValue(const std::shared_ptr<IXmlDocument>& document,
                                                    const com::Variant& value, int32_t valueType) {
    // A null document, or an element that cannot be created, gives nullptr instead of an error.
    if (!document) return nullptr;
    const char* kind = KindName(value.Type());
    if (!kind) Fail("a value that holds an object or an array cannot be stored");
    auto element = document->CreateElement("Value");
    if (!element) return nullptr;
    // The type number goes out as decimal text, e.g. 5 becomes Type="5".
    element->SetAttribute("Type", std::to_string(valueType));
    element->SetAttribute("Kind", kind);
    switch (value.Type()) {
        case com::VarType::Empty:
        case com::VarType::Null: break;
        // "True" and "False" are the only Boolean texts that ReadValue accepts.
        case com::VarType::Boolean: element->SetText(value.ToBool() ? "True" : "False"); break;
        case com::VarType::String: element->SetText(value.ToString()); break;
        // Only Integer, Long, Single and Double reach this branch, because KindName has already
        // refused every other type.
        default: element->SetText(CUtility().NumberToText(value)); break;
    }
    return element;
}

void CXmlHelper::ReadValue(const std::shared_ptr<IXmlElement>& element, com::Variant& value, int32_t& valueType) {
    CheckName(element, "Value");
    std::string typeText = element->GetAttribute("Type");
    // A missing or empty Type attribute reads as 0.
    int32_t type = typeText.empty() ? 0 : ParseWhole(typeText, "Value", INT32_MIN, INT32_MAX);
    std::string kind = element->GetAttribute("Kind");
    std::string text = element->Text();
    com::Variant result;
    if (kind == "Empty") {
    } else if (kind == "Null") {
        result = com::Null{};
    } else if (kind == "Boolean") {
        if (text == "True") result = true;
        else if (text == "False") result = false;
        else Fail("\"Value\" holds \"" + text + "\", which is not True or False");
    } else if (kind == "Integer") {
        // Integer is the 16-bit kind, so its text must lie within -32768..32767.
        result = static_cast<int16_t>(ParseWhole(text, "Value", INT16_MIN, INT16_MAX));
    } else if (kind == "Long") {
        result = ParseWhole(text, "Value", INT32_MIN, INT32_MAX);
    } else if (kind == "Single") {
        // The parsed double is narrowed to float, so digits beyond float precision are lost.
        result = static_cast<float>(ParseNumber(text, "Value"));
    } else if (kind == "Double") {
        result = ParseNumber(text, "Value");
    } else if (kind == "String") {
        result = text;
    } else if (kind.empty()) {
        // Written by hand or by another host: a number when it reads as one.
        double number;
        // Without a Kind: empty text leaves the default variant, "12.5" becomes a Double, and
        // "abc" stays a String.
        if (text.empty()) {
        } else if (com::TryParseNumber(text, number)) result = number;
        else result = text;
    } else {
        Fail("\"Value\" has the unknown kind \"" + kind + "\"");
    }
    value = result;
    valueType = type;
}

std::shared_ptr<IXmlElement> CXmlHelper::WriteStatus(const std::shared_ptr<IXmlDocument>& document, int32_t status,
                                                     const std::string& statusNote) {
    if (!document) return nullptr;
    auto element = document->CreateElement("Status");
    if (!element) return nullptr;
    element->SetAttribute("Value", std::to_string(status));
    element->SetText(statusNote);
    return element;
}

void CXmlHelper::ReadStatus(const std::shared_ptr<IXmlElement>& element, int32_t& status, std::string& statusNote) {
    CheckName(element, "Status");
    // Unlike Type in ReadValue, a missing Value attribute gets no default; its text goes straight
    // to the parser.
    int32_t read = ParseWhole(element->GetAttribute("Value"), "Status", INT32_MIN, INT32_MAX);
    statusNote = element->Text();
    status = read;
}

// Registers the class under the same name that kSource uses as the error source.
TESSIG_REGISTER_CLASS("Tessig.XmlHelper", CXmlHelper)

}  // namespace tessig
