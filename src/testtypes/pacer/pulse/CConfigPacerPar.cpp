#include "testtypes/pacer/pulse/CConfigPacerPar.h"

namespace vandrel {

CConfigPacerPar::CConfigPacerPar()
    : CConfigPacerMeasure({.Source = "TessigVandrelK40Test.CConfigPacerPar",
                           .EditorProgId = "TessigVandrelK40Test.XPacerParConfig"}) {}

std::shared_ptr<CConfigFrame> CConfigPacerPar::NewInstance() const { return std::make_shared<CConfigPacerPar>(); }

// The rate and amplitude stand in the instructions, not in the report.
std::string CConfigPacerPar::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    return SettingsReportRows(Settings(), *this, {"Jacks", "Load", "Brand"});
}

}  // namespace vandrel
