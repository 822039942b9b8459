/*
 * Splits the analyzer's comma-separated discharge reply into fields and classifies the pulse type
 * from field 0. Callers then read measured values and the charge-time field from the result.
 */
#include "testtypes/defib/common/DischargeReport.h"

#include "model/MMiscUtils.h"
#include "platform/com/Variant.h"
#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {

bool DischargeReport::OutOfRange(size_t field) const {
    // A capital X anywhere in the field marks it. A missing field is not out of range, so callers
    // test Has separately.
    return Has(field) && Fields[field].find('X') != std::string::npos;
}

std::optional<double> DischargeReport::Measured(size_t field, size_t width) const {
    if (!Has(field) || OutOfRange(field)) return std::nullopt;
    return ReplyNumber(Fields[field], width);
}

bool DischargeReport::CarriesChargeTime() const {
    if (Kind == PulseKind::Monophasic) return Fields.size() > kMonophasicChargeField;
    if (Kind == PulseKind::Biphasic) return Fields.size() >= kBiphasicChargeFields;
    return false;
}

std::optional<size_t> DischargeReport::ChargeTimeField() const {
    if (!CarriesChargeTime()) return std::nullopt;
    // A biphasic report of 14 fields gives field 13. A monophasic one of nine or more fields gives
    // field 8, whatever follows it.
    return Kind == PulseKind::Monophasic ? kMonophasicChargeField : Fields.size() - 1;
}

DischargeReport ParseDischargeReport(std::string_view sReply) {
    DischargeReport report;
    // The reply's line end belongs to no field: a one-field report "1\r\n" is monophasic.
    sReply = StripLineEnd(sReply);
    if (sReply.empty()) return report;
    report.Fields = SplitFields(sReply);
    const std::string& type = report.Fields[0];
    double number = com::Val(type);
    report.TypeCode = number == 1 || number == 2 || number == 3 ? static_cast<int32_t>(number) : 0;
    // Because the bounds are compared as text, "2.5" is biphasic, with TypeCode 0.
    if (type == "1")
        report.Kind = PulseKind::Monophasic;
    else if (type >= "2" && type <= "3")  // compared as text, as the analyzer's codes are
        report.Kind = PulseKind::Biphasic;
    else
        report.Kind = PulseKind::Unknown;
    return report;
}

}  // namespace vandrel
