#pragma once
// The tables of the configuration and the result in a report, in the one style they share.
#include <memory>
#include <string>

namespace tessig {
class IReport;
}

namespace vandrel {

// Sets up the report's table style and prints the table. Set-up and printing go together: a
// report that refuses its style takes no table. Never fails.
void PrintReportTable(const std::shared_ptr<tessig::IReport>& report, const std::string& layout,
                      const std::string& header, const std::string& rows);

}  // namespace vandrel
