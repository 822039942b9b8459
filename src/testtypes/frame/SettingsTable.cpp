#include "testtypes/frame/SettingsTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

#include "host/IXmlElement.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/com/Text.h"
#include "platform/com/Variant.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {
namespace {

// What the host writes for a number that is not finite ("Infinity", "-Infinity", "NaN") has no
// leading number, yet it is not the 0 that such a text reads as.
bool NamesNonFinite(std::string_view rest) {
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);
    return com::EqualsNoCase(rest.substr(0, 3), "inf") || com::EqualsNoCase(rest.substr(0, 3), "nan");
}

// Whether the text begins with a number as the plain numeric conversion reads one: blanks, a
// sign, then digits and at most one point (blanks between them skipped), at least one digit.
// Anything else ("abc", an empty text, a child element's markup) holds no number, which the
// conversion would read as 0.
bool HasLeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') return true;
        if (c == '.' && !point) point = true;
        else if (c != ' ' && c != '\t') return false;
    }
    return false;
}

// The conversion reads a number too large for a double ("1e400", four hundred digits) as 0: a
// leading number with a digit other than 0 that reads as 0 is no number a setting can hold.
bool ReadsAsZeroWithoutBeingZero(std::string_view text, double number) {
    if (number != 0) return false;
    for (char c : text) {
        if (c >= '1' && c <= '9') return true;
        if (c != '0' && c != '.' && c != ' ' && c != '\t' && c != '-' && c != '+' && c != '\r' && c != '\n')
            return false;
    }
    return false;
}

[[noreturn]] void Refuse(const std::string& child, const std::string& text, const std::string& why) {
    throw com::Error(com::errors::eeInvalidArgument, "TessigVandrelK40Test",
                     "The stored setting \"" + child + "\" holds \"" + text + "\", " + why);
}

std::string NumberRow(const Setting& setting, double value, bool whole) {
    if (setting.Mask) return FormatLocal(value, setting.Mask);
    if (whole) return std::to_string(static_cast<int64_t>(value));
    return FormatLocal(value, "");
}

}  // namespace

namespace {
// A real number's text with a decimal comma (in a text without a point) made the point.
std::string PointedText(const std::string& text) {
    std::string pointed = text;
    if (text.find('.') == std::string::npos) {
        auto comma = pointed.find(',');
        if (comma != std::string::npos) pointed[comma] = '.';
    }
    return pointed;
}
}  // namespace

double ReadStoredReal(const std::string& text) { return com::Val(PointedText(text)); }

double ReadSettingNumber(const std::string& child, Reading reading, SettingRange range, const std::string& text,
                         bool wholeMember) {
    if (reading == Reading::Flag) {
        try {
            return com::Variant(text).ToBool() ? 1 : 0;
        } catch (const com::Error& error) {
            throw com::Error(error.Number(), error.Source(),
                             "The stored setting \"" + child + "\" holds \"" + text + "\", which is no flag (" +
                                 error.Description() + ")");
        }
    }
    if (NamesNonFinite(text)) Refuse(child, text, "which is no finite number");
    // A text without a number would reach the analyzer as 0; a leading number followed by text
    // ("75 ohms") keeps its reading, as stored documents have relied on.
    const std::string read = reading == Reading::Real ? PointedText(text) : text;
    if (!HasLeadingNumber(read)) Refuse(child, text, "which is not a number");
    double number = com::Val(read);
    if (!std::isfinite(number) || ReadsAsZeroWithoutBeingZero(read, number))
        Refuse(child, text, "which is no finite number");
    // The rule's reading first: the range holds for the number the run will use.
    double used = (reading == Reading::Whole || wholeMember) ? com::RoundHalfEven(number) : number;
    if (used < range.Low || used > range.High)
        Refuse(child, text,
               "which lies outside " + com::NumberText(range.Low) + " to " + com::NumberText(range.High));
    return wholeMember ? used : number;
}

double ReadSettingValue(const Setting& setting, CConfigFrame& config, const std::string& text) {
    // The range, within what the member's type can hold.
    SettingRef target = setting.Member->Of(config);
    if (std::holds_alternative<int32_t*>(target)) {
        SettingRange range{std::max<double>(setting.Range.Low, std::numeric_limits<int32_t>::min()),
                           std::min<double>(setting.Range.High, std::numeric_limits<int32_t>::max())};
        return ReadSettingNumber(setting.Child, setting.Read, range, text, true);
    }
    if (std::holds_alternative<float*>(target)) {
        constexpr double largest = std::numeric_limits<float>::max();
        SettingRange range{std::max(setting.Range.Low, -largest), std::min(setting.Range.High, largest)};
        return ReadSettingNumber(setting.Child, setting.Read, range, text, false);
    }
    // A number kept as text (a load the list shows as it is stored): the row's own range.
    return ReadSettingNumber(setting.Child, setting.Read == Reading::Text ? Reading::Number : setting.Read,
                             setting.Range, text, false);
}

SettingsTable PickSettings(const SettingsTable& table, const std::vector<std::string>& children) {
    SettingsTable picked;
    for (const auto& child : children)
        if (const Setting* setting = FindSetting(table, child)) picked.push_back(*setting);
    return picked;
}

SettingsTable JoinSettings(std::initializer_list<SettingsTable> tables) {
    SettingsTable joined;
    for (const auto& table : tables) joined.insert(joined.end(), table.begin(), table.end());
    return joined;
}

const Setting* FindSetting(const SettingsTable& table, const std::string& child) {
    for (const auto& setting : table)
        if (child == setting.Child) return &setting;
    return nullptr;
}

void CopySettings(const SettingsTable& table, CConfigFrame& to, const CConfigFrame& from) {
    auto& source = const_cast<CConfigFrame&>(from);  // read only: Of hands out the member
    for (const auto& setting : table) {
        SettingRef target = setting.Member->Of(to);
        SettingRef value = setting.Member->Of(source);
        if (target.index() != value.index()) continue;
        if (auto* into = std::get_if<float*>(&target)) {
            float copied = *std::get<float*>(value);
            // A fraction kept for the report is copied as the run uses it.
            **into = setting.Read == Reading::Whole ? static_cast<float>(com::RoundHalfEven(copied)) : copied;
        } else if (auto* into = std::get_if<int32_t*>(&target)) {
            **into = *std::get<int32_t*>(value);
        } else if (auto* into = std::get_if<std::string*>(&target)) {
            **into = *std::get<std::string*>(value);
        } else if (auto* into = std::get_if<bool*>(&target)) {
            **into = *std::get<bool*>(value);
        } else if (auto* into = std::get_if<StoredFlag*>(&target)) {
            **into = StoredFlag{std::get<StoredFlag*>(value)->Flag, 0};
        }
    }
}

namespace {

HeldSettings::Value HeldValue(const SettingRef& member) {
    return std::visit(
        [](auto held) -> HeldSettings::Value {
            if constexpr (std::is_pointer_v<decltype(held)>) return *held;
            else return {};
        },
        member);
}

void PutBack(const SettingRef& member, const HeldSettings::Value& held) {
    std::visit(
        [&](auto into) {
            if constexpr (std::is_pointer_v<decltype(into)>)
                if (auto* value = std::get_if<std::remove_pointer_t<decltype(into)>>(&held)) *into = *value;
        },
        member);
}

}  // namespace

void LoadSettings(const SettingsTable& table, CConfigFrame& config, const std::shared_ptr<tessig::IXmlElement>& element) {
    for (const auto& setting : table) {
        if (setting.Applies && !setting.Applies(config)) continue;
        std::string text;
        if (!CConfigFrame::ReadChild(element, setting.Child, text)) continue;
        SettingRef target = setting.Member->Of(config);
        // A text member takes the stored text before its own reading judges it: a refusal puts
        // back what it held, so that the refused text is neither run, saved nor printed.
        HeldSettings::Value held = HeldValue(target);
        try {
            if (auto* value = std::get_if<std::string*>(&target)) {
                **value = text;
            } else if (auto* value = std::get_if<StoredFlag*>(&target)) {
                **value = ReadStoredFlag(text, setting.Child);
            } else if (auto* value = std::get_if<bool*>(&target)) {
                **value = ReadSettingNumber(setting.Child, Reading::Flag, {}, text, false) != 0;
            } else if (auto* value = std::get_if<int32_t*>(&target)) {
                **value = static_cast<int32_t>(ReadSettingValue(setting, config, text));
            } else if (auto* value = std::get_if<float*>(&target)) {
                **value = static_cast<float>(ReadSettingValue(setting, config, text));
            }
            if (setting.Loaded) setting.Loaded(config);
        } catch (const com::Error&) {
            PutBack(target, held);
            throw;
        }
    }
}

HeldSettings::HeldSettings(const SettingsTable& table, CConfigFrame& config) : mConfig(config), mTable(table) {
    for (const auto& setting : table) mValues.push_back(HeldValue(setting.Member->Of(config)));
}

void HeldSettings::Refuse(const std::string& child, const std::string& text, const std::string& why) const {
    for (size_t row = 0; row < mTable.size(); ++row)
        if (child == mTable[row].Child) PutBack(mTable[row].Member->Of(mConfig), mValues[row]);
    vandrel::Refuse(child, text, why);
}

void SaveSettings(const SettingsTable& table, CConfigFrame& config, const std::shared_ptr<tessig::IXmlElement>& element) {
    for (const auto& setting : table) {
        if (setting.Applies && !setting.Applies(config)) continue;
        SettingRef target = setting.Member->Of(config);
        if (auto* value = std::get_if<std::string*>(&target)) element->AddTextElement(setting.Child, **value);
        else if (auto* value = std::get_if<bool*>(&target)) {
            if (setting.Form == FlagForm::Word) element->AddTextElement(setting.Child, **value ? "True" : "False");
            else CConfigFrame::AddNumber(element, setting.Child, com::Variant(**value));
        }
        else if (auto* value = std::get_if<StoredFlag*>(&target))
            element->AddTextElement(setting.Child, ((*value)->Value == 1 || (*value)->Flag) ? "1" : "0");
        else if (auto* value = std::get_if<int32_t*>(&target))
            CConfigFrame::AddNumber(element, setting.Child, com::Variant(**value));
        else if (auto* value = std::get_if<float*>(&target))
            CConfigFrame::AddNumber(element, setting.Child, com::Variant(**value));
    }
}

std::string SettingReportRow(const Setting& setting, CConfigFrame& config) {
    return CConfigFrame::ReportRow(setting.Label, SettingValueText(setting, config));
}

std::string SettingValueText(const Setting& setting, CConfigFrame& config) {
    std::string value;
    if (setting.Shown) {
        value = setting.Shown(config);
    } else {
        SettingRef target = setting.Member->Of(config);
        if (auto* text = std::get_if<std::string*>(&target)) value = **text;
        else if (auto* whole = std::get_if<int32_t*>(&target)) value = NumberRow(setting, **whole, true);
        else if (auto* single = std::get_if<float*>(&target)) value = NumberRow(setting, **single, false);
        else if (auto* flag = std::get_if<bool*>(&target)) value = **flag ? "1" : "0";
    }
    if (setting.Unit) value += " " + TranslateText(setting.Unit);
    return value;
}

std::string SettingsReportRows(const SettingsTable& table, CConfigFrame& config, const std::vector<std::string>& order) {
    std::string rows;
    auto print = [&](const Setting& setting) {
        if (!setting.Label || (setting.Applies && !setting.Applies(config))) return;
        config.AppendReportRow(rows, [&] { return SettingReportRow(setting, config); });
    };
    if (order.empty())
        for (const auto& setting : table) print(setting);
    for (const auto& child : order)
        if (const Setting* setting = FindSetting(table, child)) print(*setting);
    return rows;
}

}  // namespace vandrel
