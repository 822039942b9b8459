#include "testtypes/defib/sync/CResultSync.h"

#include "model/CMeasurement.h"
#include "model/MMiscUtils.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/defib/common/DischargeMeasurements.h"
#include "testtypes/defib/common/DischargeValues.h"
#include "testtypes/defib/sync/CConfigSync.h"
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
    : CResultFrame({"CResultSync", "20237::Loading Sync Time Test result data", ResultTraits::HeaderForm::M}) {}

void CResultSync::Initialize(const std::shared_ptr<CConfigSync>& ccsConfig) {
    BuildMeasurements(Table(), MeasurementDef::kFirstSet);
    if (ccsConfig)
        com::IgnoreErrors([&] {
            if (auto energy = Measurements().Find("ENGY")) energy->SetPresetValue(com::Variant(ccsConfig->PresetEnergy()));
        });
}

void CResultSync::SetBiphasicMeasurements() { SwitchMeasurements(Table(), MeasurementDef::kSecondSet); }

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
    if (report.Kind != PulseKind::Monophasic && report.Kind != PulseKind::Biphasic) return report.Kind;
    mOutOfRange.Clear();
    StorePulseType(Measurements(), report);
    if (report.Kind == PulseKind::Biphasic) SetBiphasicMeasurements();
    if (StoreDischargeEnergy(Measurements(), report)) mOutOfRange.Add("ENGY");
    if (report.Kind == PulseKind::Monophasic) {
        const char* keys[] = {"PAVE", "PACT", "PULI", "PULH"};
        for (size_t i = 0; i < 4; ++i) StoreDischargeField(Measurements(), report, 2 + i, keys[i]);
    } else {
        const char* keys[] = {"P1PV", "P1AV", "P1PC", "P1AC", "P1PW", "P2PV", "P2AV", "P2PC", "P2AC", "P2PW"};
        for (size_t i = 0; i < 10; ++i) StoreDischargeField(Measurements(), report, 2 + i, keys[i]);
    }
    StoreSync(report);
    return report.Kind;
}

void CResultSync::StoreSync(const DischargeReport& report) {
    size_t field = 0;
    auto sync = Measurements().Find("SYNC");
    if (!SyncField(report, field)) {
        // A biphasic type that names neither biphasic pulse ("2.5") has no sync field: 0 ms.
        if (sync && report.Kind == PulseKind::Biphasic) com::IgnoreErrors([&] { sync->SetValue(com::Variant(0.0)); });
        return;
    }
    // A monophasic report without its sync field never synchronised either; a biphasic one
    // without it reports 0 ms.
    bool noSync = report.Has(field) ? report.OutOfRange(field) : report.Kind == PulseKind::Monophasic;
    if (noSync) {
        com::IgnoreErrors([&] {
            ui::MsgBox(TranslateText("20191::No Sync detected. The sync time could not be determined. Please check the "
                                     "ECG cables and ensure that the defibrillator is configured correctly."),
                       ui::vbCritical, TranslateText(kResponseTitle));
        });
        // The same marker in every language, also when a stored result is judged again after
        // the language has changed. A shock that never synchronised is the very failure this
        // test looks for: it fails whether or not a selected standard limits the sync time.
        if (sync) com::IgnoreErrors([&] { sync->SetValue(com::Variant(std::string(kNoSync))); });
        mOutOfRange.Add("SYNC");
        return;
    }
    if (!sync) return;
    // A biphasic report without the field reports 0 ms; a field that is no number measured nothing.
    auto measured = report.Has(field) ? report.Measured(field) : std::optional<double>(0.0);
    com::IgnoreErrors([&] { sync->SetValue(measured ? com::Variant(*measured) : com::Variant()); });
}

void CResultSync::AfterJudging() {
    if (mOutOfRange.Fail(Measurements())) SetStatusValue(kFailed);
}

std::shared_ptr<CMeasurement> CResultSync::MeasurementForLoad(const std::string& key) {
    auto measurement = Measurements().Find(key);
    if (!measurement) {
        SetBiphasicMeasurements();
        measurement = Measurements().Find(key);
    }
    return measurement;
}

void CResultSync::MeasurementLoaded(const std::shared_ptr<CMeasurement>& measurement) {
    mOutOfRange.Loaded(measurement);
    // A stored "no sync" fails again whatever the limits it is judged against.
    if (measurement->Key() == "SYNC" && measurement->Value().Type() == com::VarType::String &&
        measurement->Value().ToString() == kNoSync)
        mOutOfRange.Add("SYNC");
}

}  // namespace vandrel
