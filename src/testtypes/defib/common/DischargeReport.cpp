#include "testtypes/defib/common/DischargeReport.h"

#include "model/MMiscUtils.h"
#include "platform/com/Variant.h"

namespace vandrel {

double DischargeReport::Value(size_t field) const { return Has(field) ? com::Val(Fields[field]) : 0.0; }

bool DischargeReport::OutOfRange(size_t field) const {
    return Has(field) && Fields[field].find('X') != std::string::npos;
}

DischargeReport ParseDischargeReport(std::string_view sReply) {
    DischargeReport report;
    if (sReply.empty()) return report;
    report.Fields = SplitFields(sReply);
    const std::string& type = report.Fields[0];
    report.TypeCode = static_cast<int32_t>(com::Val(type));
    if (type == "1")
        report.Kind = PulseKind::Monophasic;
    else if (type >= "2" && type <= "3")  // compared as text, as the analyzer's codes are
        report.Kind = PulseKind::Biphasic;
    else
        report.Kind = PulseKind::Unknown;
    return report;
}

}  // namespace vandrel
