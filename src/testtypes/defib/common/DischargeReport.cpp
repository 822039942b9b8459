#include "testtypes/defib/common/DischargeReport.h"

#include <cctype>

#include "model/MMiscUtils.h"
#include "platform/com/Variant.h"

namespace vandrel {
namespace {

bool IsDigit(std::string_view text, size_t at) {
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
}

}  // namespace

bool BeginsWithNumber(std::string_view text) {
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos) return false;
    if (text[at] == '-' || text[at] == '+') ++at;
    if (at < text.size() && text[at] == '.') ++at;
    return IsDigit(text, at);
}

double DischargeReport::Value(size_t field) const { return Has(field) ? com::Val(Fields[field]) : 0.0; }

bool DischargeReport::OutOfRange(size_t field) const {
    return Has(field) && Fields[field].find('X') != std::string::npos;
}

std::optional<double> DischargeReport::Measured(size_t field) const {
    if (!Has(field) || OutOfRange(field) || !BeginsWithNumber(Fields[field])) return std::nullopt;
    return com::Val(Fields[field]);
}

DischargeReport ParseDischargeReport(std::string_view sReply) {
    DischargeReport report;
    if (sReply.empty()) return report;
    report.Fields = SplitFields(sReply);
    const std::string& type = report.Fields[0];
    double number = com::Val(type);
    report.TypeCode = number == 1 || number == 2 || number == 3 ? static_cast<int32_t>(number) : 0;
    if (type == "1")
        report.Kind = PulseKind::Monophasic;
    else if (type >= "2" && type <= "3")  // compared as text, as the analyzer's codes are
        report.Kind = PulseKind::Biphasic;
    else
        report.Kind = PulseKind::Unknown;
    return report;
}

}  // namespace vandrel
