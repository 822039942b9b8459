/*
 * Applies one fixed table style, indent and flag to the report, then prints the given layout,
 * header and rows in it.
 */
#include "testtypes/frame/ReportTable.h"

#include "host/IReport.h"

namespace vandrel {

void PrintReportTable(const std::shared_ptr<tessig::IReport>& report, const std::string& layout,
                      const std::string& header, const std::string& rows) {
    report->SetTableStyle(7);
    report->SetTableIndent(0);
    report->SetTableFlag(1);
    report->PrintTable(layout, header, rows, 0, 0, 0);
}

}  // namespace vandrel
