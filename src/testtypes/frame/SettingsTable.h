#pragma once
// A configuration's settings, declared once: one row per stored child (its name, the member it
// fills, how its text is read, the range a run can carry out, its row of the settings report).
// The frame copies, loads, saves and prints a configuration from its rows; a type writes code
// only for what is its own (a child stored only under a condition is a row with `Applies`).
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tessig {
class IXmlElement;
}

namespace vandrel {

class CConfigFrame;

// How a stored child's text becomes the setting's value.
enum class Reading {
    Number,  // the text's leading number, "." decimals, kept as read
    Real,    // the same; a decimal comma in a text without a point reads as the point ("1,5")
    Whole,   // the leading number rounded to a whole number, halves to the even neighbour; a
             // single-precision member keeps the stored fraction and is used rounded
    Flag,    // "True"/"False" in any letter case, or a number (other than 0 is set)
    Text,    // the text as stored
};

// How a flag is written: as the host writes a number ("-1"/"0") or as a word ("True"/"False").
enum class FlagForm { Number, Word };

// The numbers a run can carry out and the analyzer's field can hold. A stored number outside is
// refused on load, naming the setting and the value.
struct SettingRange {
    double Low = 0;
    double High = 0;
};

// A stored flag ("LoadCheckValue", "AutoAdvance") and its 16-bit twin as a reader takes them:
// the flag is set for a number other than 0, "True" in any letter case, or a number that rounds
// to 1. Any other text (or a number too large for the twin) is a com::Error. It is saved as "1"
// when either says so; a copy takes the flag and leaves the twin 0.
struct StoredFlag {
    bool Flag = false;
    int16_t Value = 0;
};

// The member a row fills, whatever its class (the configuration or a settings part it derives).
using SettingRef = std::variant<std::monostate, float*, int32_t*, std::string*, bool*, StoredFlag*>;
class SettingMember {
public:
    virtual ~SettingMember() = default;
    // The member in that configuration; monostate when the configuration is of another class.
    virtual SettingRef Of(CConfigFrame& config) const = 0;
};

template <class C, class T>
class BoundMember : public SettingMember {
public:
    explicit BoundMember(T C::*member) : mMember(member) {}
    SettingRef Of(CConfigFrame& config) const override {
        if (auto* owner = dynamic_cast<C*>(&config)) return &(owner->*mMember);
        return {};
    }

private:
    T C::*mMember;
};

template <class C, class T>
std::shared_ptr<const SettingMember> Bind(T C::*member) {
    return std::make_shared<BoundMember<C, T>>(member);
}

struct Setting {
    const char* Child;                             // "TotalDisc"
    std::shared_ptr<const SettingMember> Member;   // Bind(&CConfigBatCap::mTotalDisc)
    Reading Read = Reading::Number;
    SettingRange Range{};                          // numbers only
    const char* Label = nullptr;                   // report row's text id; none: no row
    const char* Unit = nullptr;                    // text id of the unit after the value
    const char* Mask = nullptr;                    // a number shown with this mask, the user's separator
    bool (*Applies)(const CConfigFrame&) = nullptr;         // a child stored only while it applies
    std::string (*Shown)(const CConfigFrame&) = nullptr;    // a report value of the type's own
    void (*Loaded)(CConfigFrame&) = nullptr;                // what follows the child's load
    FlagForm Form = FlagForm::Number;
};

using SettingsTable = std::vector<Setting>;

// The rows of a table whose children are named, in that order (a type storing a shared part's
// settings in an order of its own).
SettingsTable PickSettings(const SettingsTable& table, const std::vector<std::string>& children);
SettingsTable JoinSettings(std::initializer_list<SettingsTable> tables);
const Setting* FindSetting(const SettingsTable& table, const std::string& child);

// The table's work on one configuration.
void CopySettings(const SettingsTable& table, CConfigFrame& to, const CConfigFrame& from);
// Reads each row whose child is present (the first of that name) and that applies, in table
// order; a value that is refused ends the load there with a com::Error naming the setting, and
// its member keeps what it held (the rows before keep what they read).
void LoadSettings(const SettingsTable& table, CConfigFrame& config, const std::shared_ptr<tessig::IXmlElement>& element);

// What the members of a table held before a load, for a check over several settings made once
// they are all read: the setting it refuses gets its old value back, so that a refused value
// never stands as the setting (in a run, a save or the settings report).
class HeldSettings {
public:
    HeldSettings(const SettingsTable& table, CConfigFrame& config);
    // Puts back what the member of `child` held, then throws the com::Error that refuses the
    // stored `text` of `child` for the reason `why` ("which ... would not end within a day").
    [[noreturn]] void Refuse(const std::string& child, const std::string& text, const std::string& why) const;

    using Value = std::variant<std::monostate, float, int32_t, std::string, bool, StoredFlag>;

private:
    CConfigFrame& mConfig;
    const SettingsTable& mTable;
    std::vector<Value> mValues;  // by row
};
void SaveSettings(const SettingsTable& table, CConfigFrame& config, const std::shared_ptr<tessig::IXmlElement>& element);
// The rows of the settings report, in table order or in the order of the children named.
std::string SettingsReportRows(const SettingsTable& table, CConfigFrame& config,
                               const std::vector<std::string>& order = {});
std::string SettingReportRow(const Setting& setting, CConfigFrame& config);
// The row's value with its unit.
std::string SettingValueText(const Setting& setting, CConfigFrame& config);

// One stored text read by a row's rule and range: the number (or 0/1 for a flag) a member of
// that kind takes. Throws the com::Error naming the setting.
double ReadSettingNumber(const std::string& child, Reading reading, SettingRange range, const std::string& text,
                         bool wholeMember);
// The number a text gives a number row of that configuration (its rule, its range within what
// the member's type holds); throws the com::Error naming the setting when it is refused.
double ReadSettingValue(const Setting& setting, CConfigFrame& config, const std::string& text);
// A stored real number: its leading number with "." as the decimal separator; a text written
// with a decimal comma and no point ("1,5") reads the comma as its separator.
double ReadStoredReal(const std::string& text);

}  // namespace vandrel
