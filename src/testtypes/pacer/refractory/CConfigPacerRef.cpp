#include "testtypes/pacer/refractory/CConfigPacerRef.h"

#include "platform/com/ClassTable.h"

namespace vandrel {

CConfigPacerRef::CConfigPacerRef()
    : CConfigPacerPar({"TessigVandrelK40Test.CConfigPacerRef", "TessigVandrelK40Test.XPacerRefConfig"}) {}

std::shared_ptr<CConfigFrame> CConfigPacerRef::NewInstance() const { return std::make_shared<CConfigPacerRef>(); }

// Every setting, in the stored order.
std::string CConfigPacerRef::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    return SettingsReportRows(Settings(), *this);
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigPacerRef", vandrel::CConfigPacerRef)
