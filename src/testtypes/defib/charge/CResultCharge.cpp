#include "testtypes/defib/charge/CResultCharge.h"

#include "model/CMeasurement.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/defib/energy/CConfigEnergy.h"
#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {
namespace {

constexpr int32_t kNumber = 1;
constexpr int32_t kText = 5;

struct MeasurementRow {
    const char* Key;
    const char* Description;
    const char* Unit;
    int32_t ValueType;
    const char* Format;
};

// The measurements of the test, in the order of the result list.
const MeasurementRow kMonophasicSet[] = {
    {"TYPE", "20615::Type", "", kText, ""},
    {"CHTI", "20125::Charge Time", "20201::s", kNumber, "0.0"},
    {"ENGY", "20120::Energy", "20200::J", kNumber, "0.0"},
    {"PAVE", "20121::Peak Voltage", "20207::V", kNumber, "0"},
    {"PACT", "20122::Peak Current", "20208::A", kNumber, "0.0"},
    {"PULI", "20123::Pulse Width 50%", "20202::ms", kNumber, "0.0#"},
    {"PULH", "20124::Pulse Width 10%", "20202::ms", kNumber, "0.0#"},
};
const char* const kMonophasicValues[] = {"PAVE", "PACT", "PULI", "PULH"};  // fields 2 to 5
const MeasurementRow kPhaseSet[] = {
    {"P1PV", "20140::Phase 1 Peak Voltage", "20207::V", kNumber, "0"},
    {"P1AV", "20141::Phase 1 Average Voltage", "20207::V", kNumber, "0"},
    {"P1PC", "20142::Phase 1 Peak Current", "20208::A", kNumber, "0.0"},
    {"P1AC", "20143::Phase 1 Average Current", "20208::A", kNumber, "0.0"},
    {"P1PW", "20144::Phase 1 Pulse Width", "20202::ms", kNumber, "0.0#"},
    {"P2PV", "20145::Phase 2 Peak Voltage", "20207::V", kNumber, "0"},
    {"P2AV", "20146::Phase 2 Average Voltage", "20207::V", kNumber, "0"},
    {"P2PC", "20147::Phase 2 Peak Current", "20208::A", kNumber, "0.0"},
    {"P2AC", "20148::Phase 2 Average Current", "20208::A", kNumber, "0.0"},
    {"P2PW", "20149::Phase 2 Pulse Width", "20202::ms", kNumber, "0.0#"},
};  // fields 2 to 11
constexpr size_t kMonophasicChargeField = 8;

std::shared_ptr<CMeasurement> NewRowMeasurement(const MeasurementRow& row) {
    auto measurement = std::make_shared<CMeasurement>();
    measurement->Initialize(row.Key, TranslateText(row.Description), row.Unit[0] ? TranslateText(row.Unit) : "",
                            row.ValueType);
    if (row.Format[0]) measurement->SetValueFormat(row.Format);
    return measurement;
}

}  // namespace

CResultCharge::CResultCharge() : CResultFrame({"CResultCharge", "20236::Loading Charge Time Test result data"}) {}

void CResultCharge::Initialize(const std::shared_ptr<CConfigEnergy>& cccConfig) {
    Measurements().Clear();
    for (const auto& row : kMonophasicSet)
        com::IgnoreErrors([&] {
            auto measurement = NewRowMeasurement(row);
            if (cccConfig && std::string(row.Key) == "ENGY")
                measurement->SetPresetValue(com::Variant(cccConfig->PresetEnergy()));
            Measurements().Add(measurement, row.Key);
        });
}

void CResultCharge::SetBiphasicMeasurements() {
    // By key: a list that is already biphasic stays as it is.
    for (const char* key : kMonophasicValues)
        com::IgnoreErrors([&] {
            for (int32_t position = 1; position <= Measurements().Count(); ++position)
                if (Measurements().At(position)->Key() == key) {
                    Measurements().Remove(position);
                    break;
                }
        });
    for (const auto& row : kPhaseSet)
        if (!Measurements().Contains(row.Key)) com::IgnoreErrors([&] { Measurements().Add(NewRowMeasurement(row), row.Key); });
}

void CResultCharge::StoreResult(const std::string& sResultData) { StoreResult(ParseDischargeReport(StripLineEnd(sResultData))); }

void CResultCharge::StoreResult(const DischargeReport& report) {
    if (report.Kind != PulseKind::Monophasic && report.Kind != PulseKind::Biphasic) return;
    auto store = [&](size_t field, const char* key) {
        com::IgnoreErrors([&] {
            auto measurement = Measurements().Find(key);
            if (measurement && report.Has(field)) measurement->SetValue(com::Variant(report.Value(field)));
        });
    };
    auto setType = [&](const char* kindId) {
        com::IgnoreErrors([&] {
            auto type = Measurements().Find("TYPE");
            if (!type) return;
            type->Initialize("TYPE", TranslateText("20615::Type") + " = " + TranslateText(kindId), "", kText);
            type->SetValue(com::Variant(std::string()));
        });
    };
    if (report.Kind == PulseKind::Monophasic) {
        setType("20612::Monophasic");
    } else {
        double type = com::Val(report.Fields[0]);
        if (type == 2 || type == 0) setType("20613::Biphasic");  // 0: no number at all
        else if (type == 3) setType("20614::Pulsed Biphasic");
        SetBiphasicMeasurements();
    }
    if (!report.Has(1) || report.OutOfRange(1))
        com::IgnoreErrors([&] {
            ui::MsgBox(TranslateText("20190::The discharge energy was outside the range of the instrument."),
                       ui::vbCritical, TranslateText("20192::Tessig Plug-In VANDREL response"));
        });
    store(1, "ENGY");
    if (report.Kind == PulseKind::Monophasic) {
        for (size_t i = 0; i < 4; ++i) store(2 + i, kMonophasicValues[i]);
        store(kMonophasicChargeField, "CHTI");
    } else {
        for (size_t i = 0; i < 10; ++i) store(2 + i, kPhaseSet[i].Key);
        store(report.Fields.size() - 1, "CHTI");
    }
}

// A stored biphasic result switches the fresh monophasic list at its first phase key.
std::shared_ptr<CMeasurement> CResultCharge::MeasurementForLoad(const std::string& key) {
    if (auto found = Measurements().Find(key)) return found;
    SetBiphasicMeasurements();
    return Measurements().Find(key);
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CResultCharge", vandrel::CResultCharge)
