#pragma once
// The analyzer's discharge report (its reply to "DREADY"): the pulse type in field 0, then
// the energy and the pulse values, comma separated. Pure text reading, testable without a port.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel {

enum class PulseKind {
    Empty,       // no reply at all
    Monophasic,  // field 0 is "1"
    Biphasic,    // field 0 lies from "2" to "3" as text: biphasic (2) or pulsed biphasic (3)
    Unknown,     // any other field 0: nothing in the report can be trusted
};

struct DischargeReport {
    PulseKind Kind = PulseKind::Empty;
    // The pulse type when field 0 is a whole one: 1 monophasic, 2 biphasic, 3 pulsed biphasic;
    // 0 for anything else (a biphasic "2.5" names neither biphasic type).
    int32_t TypeCode = 0;
    // Fields numbered from 0; an empty field between two commas counts.
    std::vector<std::string> Fields;

    bool Has(size_t field) const { return field < Fields.size(); }
    // The field's leading number ("." decimals; 0 when it does not begin with a number).
    double Value(size_t field) const;
    // The analyzer marks a value outside its range with a capital "X".
    bool OutOfRange(size_t field) const;
    // The value the field measured: its leading number, or nothing when the field is missing,
    // carries the out-of-range mark or does not begin with a number (a garbled field measured
    // nothing, it is not a measured 0).
    std::optional<double> Measured(size_t field) const;
};

DischargeReport ParseDischargeReport(std::string_view sReply);

// The text begins with a number (after blanks, an optional sign, then a digit or a point and a
// digit), as the analyzer writes its values.
bool BeginsWithNumber(std::string_view text);

}  // namespace vandrel
