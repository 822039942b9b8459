#include "testtypes/defib/sync/CResultSync.h"

#include "model/CMeasurement.h"
#include "model/MMiscUtils.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/defib/common/DischargeMeasurements.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

const MeasurementTable& CResultSync::Table() {
    using D = MeasurementDef;
    static const MeasurementTable table = WithDischargeMeasurements({
        {"TYPE", "20615::Type", "", ervText, "", D::NoLimit, D::kBothSets, false},
        {"SYNC", "20126::Sync Time", "20202::ms", ervMeasured, "0", D::FormulaLimit, D::kBothSets, true},
    });
    return table;
}

CResultSync::CResultSync()
    : CResultDischarge({"CResultSync", "20237::Loading Sync Time Test result data", ResultTraits::HeaderForm::M},
                       Table()) {}

bool CResultSync::SyncField(const DischargeReport& report, size_t& field) {
    if (report.Kind == PulseKind::Monophasic) field = 6;
    else if (report.Kind == PulseKind::Biphasic && report.TypeCode == 2) field = 14;
    else if (report.Kind == PulseKind::Biphasic && report.TypeCode == 3) field = 16;
    else return false;
    return true;
}

PulseKind CResultSync::StoreResult(const std::string& sResultData) {
    return StoreResult(ParseDischargeReport(sResultData));
}

PulseKind CResultSync::StoreResult(const DischargeReport& report) {
    if (StoreDischarge(report)) StoreSync(report);
    return report.Kind;
}

void CResultSync::StoreSync(const DischargeReport& report) {
    size_t field = 0;
    // A biphasic report without the sync field of its pulse type (or of a type that names
    // neither biphasic pulse) measured no sync time: not measured, never a 0 ms.
    if (!SyncField(report, field) || (report.Kind != PulseKind::Monophasic && !report.Has(field))) {
        Measurements().StoreMeasured("SYNC", std::nullopt);
        return;
    }
    // A monophasic report that ends before its sync field tells of a shock that never
    // synchronised, as an "X" there does.
    if (report.OutOfRange(field) || !report.Has(field)) {
        ui::MsgBox(TranslateText("20191::No Sync detected. The sync time could not be determined. Please check the "
                                 "ECG cables and ensure that the defibrillator is configured correctly."),
                   ui::vbCritical, TranslateText(kResponseTitle));
        // The same marker in every language, also when a stored result is judged again after
        // the language has changed. A shock that never synchronised is the very failure this
        // test looks for: judging fails it whether or not a selected standard limits the sync time.
        if (auto sync = Measurements().Find("SYNC")) sync->SetValue(com::Variant(std::string(kNoSync)));
        return;
    }
    Measurements().StoreMeasured("SYNC", report.Measured(field));
}

}  // namespace vandrel
