#include "testtypes/pacer/refractory/CConfigPacerRef.h"


namespace vandrel {

CConfigPacerRef::CConfigPacerRef()
    : CConfigPacerPar({.Source = "TessigVandrelK40Test.CConfigPacerRef",
                       .EditorProgId = "TessigVandrelK40Test.XPacerRefConfig"}) {}

std::shared_ptr<CConfigFrame> CConfigPacerRef::NewInstance() const { return std::make_shared<CConfigPacerRef>(); }

// Every setting, in the stored order.
std::string CConfigPacerRef::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    return SettingsReportRows(Settings(), *this);
}

}  // namespace vandrel
