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
    Empty,       // no reply at all, or nothing but its line end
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
    // The analyzer marks a value outside its range with a capital "X".
    bool OutOfRange(size_t field) const;
    // The value the field measured: nothing when the field is missing, carries the out-of-range
    // mark, or is no finite number within `width` characters (ReplyNumber): a garbled field
    // measured nothing, it is not a measured 0.
    std::optional<double> Measured(size_t field, size_t width = 0) const;

    // The charge time stands in field 8 of a monophasic report and after the ten phase values
    // of a biphasic one (its last field, field 12 or later). A shorter report does not carry
    // it: its last field is a pulse value, never the charge time.
    static constexpr size_t kMonophasicChargeField = 8;
    static constexpr size_t kBiphasicChargeFields = 13;
    bool CarriesChargeTime() const;
    // The field of the charge time as the charge-time test reads it: field 8 of a monophasic
    // report, the last field of a biphasic one; none when the report does not carry it.
    std::optional<size_t> ChargeTimeField() const;
};

// The report of a reply as the analyzer sends it, its line end (CR, LF) cut off first; a reply
// that holds nothing else gives an empty report.
DischargeReport ParseDischargeReport(std::string_view sReply);

}  // namespace vandrel
