#include "testtypes/pacer/refractory/CResultPacerRef.h"

#include "platform/com/ClassTable.h"
#include "testtypes/pacer/refractory/RefractoryReply.h"

namespace vandrel {

const std::vector<PacerMeasurementRow>& CResultPacerRef::MeasurementTable() {
    static const std::vector<PacerMeasurementRow> table = {
        {"PARP", "20133::Paced Rp", "20202::ms", "0"},
        {"SERP", "20132::Sensed Rp", "20202::ms", "0"},
    };
    return table;
}

CResultPacerRef::CResultPacerRef()
    : CResultPacerPar({"CResultPacerRef", "20308::Loading Pacer Refractory Test result data"}, MeasurementTable()) {}

bool CResultPacerRef::StoreResult(std::string& sResultData) {
    RefractoryPeriods periods = ParseRefractoryReply(sResultData);
    SetValue("PARP", periods.Paced);
    SetValue("SERP", periods.Sensed);
    return true;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CResultPacerRef", vandrel::CResultPacerRef)
