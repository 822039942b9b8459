#pragma once
// The analyzer's discharge report (its reply to "DREADY"): the pulse type in field 0, then
// the energy and the pulse values, comma separated. Pure text reading, testable without a port.
#include <cstdint>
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
    // The number of field 0 (2 biphasic, 3 pulsed biphasic).
    int32_t TypeCode = 0;
    // Fields numbered from 0; an empty field between two commas counts.
    std::vector<std::string> Fields;

    bool Has(size_t field) const { return field < Fields.size(); }
    // The field's leading number ("." decimals; 0 when it does not begin with a number).
    double Value(size_t field) const;
    // The analyzer marks a value outside its range with a capital "X".
    bool OutOfRange(size_t field) const;
};

DischargeReport ParseDischargeReport(std::string_view sReply);

}  // namespace vandrel
