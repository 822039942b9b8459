#include "testtypes/pacer/sensitivity/CResultPacerSen.h"

#include "platform/com/ClassTable.h"
#include "testtypes/pacer/sensitivity/SensitivityReply.h"

namespace vandrel {

const std::vector<PacerMeasurementRow>& CResultPacerSen::MeasurementTable() {
    static const std::vector<PacerMeasurementRow> table = {
        {"SENS", "20134::Sensitivity Threshold Amplitude", "20203::mV", "0.00"},
    };
    return table;
}

CResultPacerSen::CResultPacerSen()
    : CResultPacerPar({"CResultPacerSen", "20309::Loading Pacer Sensitivity Test result data"}, MeasurementTable()) {}

bool CResultPacerSen::StoreResult(std::string& sResultData) {
    auto threshold = ParseSensitivityReply(sResultData);
    if (!threshold) return false;
    SetValue("SENS", *threshold);
    return true;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CResultPacerSen", vandrel::CResultPacerSen)
