#include "testtypes/defib/batcap/CResultBatCap.h"

#include "host/IReport.h"
#include "model/CMeasurement.h"
#include "platform/com/Variant.h"
#include "testtypes/defib/batcap/CConfigBatCap.h"
#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/ReplyFrame.h"

namespace vandrel {

// One charge-time row, limited by a fixed bound: the result makes a measurement of it per
// discharge ("CHTI1", "CHTI2", ...), each judged by the row's limit. The pulse type is a text.
const MeasurementTable& CResultBatCap::Table() {
    static const MeasurementTable table = {
        {"TYPE", "20615::Type", "", ervText, "", MeasurementDef::NoLimit, MeasurementDef::kFirstSet, false},
        {"CHTI", "20125::Charge Time", "20201::s", ervMeasured, "0.0", MeasurementDef::FixedLimit,
         MeasurementDef::kFirstSet, true},
    };
    return table;
}

namespace {

std::string LastField(const std::string& sReport) {
    std::string_view line = StripLineEnd(sReport);
    size_t comma = line.rfind(',');
    return std::string(comma == std::string_view::npos ? line : line.substr(comma + 1));
}

// The rows of the table above.
const MeasurementDef& TypeRow() { return CResultBatCap::Table()[0]; }
const MeasurementDef& ChargeRow() { return CResultBatCap::Table()[1]; }

std::shared_ptr<CMeasurement> NewMeasurement(const std::string& key, const std::string& description,
                                             const std::string& unit, int32_t valueType) {
    auto measurement = std::make_shared<CMeasurement>();
    measurement->Initialize(key, description, unit, valueType);
    return measurement;
}

// The charge time of the discharge that `number` names: "CHTI3", described "Charge Time3".
std::shared_ptr<CMeasurement> ChargeTime(const std::string& number) {
    const MeasurementDef& row = ChargeRow();
    auto measurement = CResultFrame::MakeMeasurement(row);
    measurement->Initialize(row.Key + number, measurement->DescriptionText() + number, measurement->Unit(),
                            row.ValueType);
    return measurement;
}

std::shared_ptr<CMeasurement> ChargeTime(int32_t number) { return ChargeTime(std::to_string(number)); }

std::shared_ptr<CMeasurement> PlainType() { return CResultFrame::MakeMeasurement(TypeRow()); }

// The type measurement of a discharge whose pulse type differs from the one before.
std::shared_ptr<CMeasurement> PulseType(int32_t type, int32_t index) {
    static const struct {
        const char* Prefix;
        const char* Name;
    } kinds[] = {{"TYPE-M-", "20612::Monophasic"}, {"TYPE-B-", "20613::Biphasic"}, {"TYPE-PB-", "20614::Pulsed Biphasic"}};
    const auto& kind = kinds[type - 1];
    return NewMeasurement(kind.Prefix + std::to_string(index),
                          TranslateText("20615::Type") + " = " + TranslateText(kind.Name), "", ervText);
}

}  // namespace

std::optional<double> ReportChargeTime(const std::string& sReport) {
    DischargeReport report = ParseDischargeReport(sReport);
    if (!report.CarriesChargeTime()) return std::nullopt;
    return report.Measured(report.Fields.size() - 1, kChargeTimeWidth);
}

bool ChargeTimedOut(const std::string& sReport) { return LastField(sReport).find('X') != std::string::npos; }

// The charge times have no preset value: their table's preset column has no title.
CResultBatCap::CResultBatCap()
    : CResultFrame({"CResultBatCap", "20236::Loading Charge Time Test result data",
                    ResultTraits::HeaderForm::MUntitledPreset}) {}

void CResultBatCap::Initialize(const std::shared_ptr<CConfigBatCap>& ccbConfig) {
    Measurements().Clear();
    Measurements().Add(PlainType(), "TYPE");
    int32_t total = ccbConfig ? ccbConfig->TotalDisc() : 0;
    for (int32_t n = 1; n <= total; ++n) Measurements().Add(ChargeTime(n), "CHTI" + std::to_string(n));
}

void CResultBatCap::StoreResult(const std::vector<std::string>& asResultData, int32_t lDischarges) {
    Measurements().Clear();
    int32_t lastType = 0;
    bool plainType = false;
    for (int32_t i = 0; i < lDischarges; ++i) {
        std::string report = i < static_cast<int32_t>(asResultData.size()) ? asResultData[i] : std::string("0");
        bool none = report == "0";
        if (!report.empty() && !plainType) {
            std::string first = report.substr(0, report.find(','));
            double number = com::Val(first);
            int32_t type = number == 1 || number == 2 || number == 3 ? static_cast<int32_t>(number) : 0;
            if (type != 0 && type != lastType) {
                auto measurement = PulseType(type, i);
                Measurements().Add(measurement, measurement->Key());
                lastType = type;
            }
        }
        if (i == 0 && none) {
            Measurements().Add(PlainType(), "TYPE");
            plainType = true;
        }
        // A discharge that delivered no report measured no charge time.
        std::optional<double> chargeTime = none ? std::nullopt : ReportChargeTime(report);
        auto measurement = ChargeTime(i + 1);
        com::Variant value;  // empty: not measured
        if (chargeTime) value = com::Variant(*chargeTime);
        measurement->SetValue(value);
        Measurements().Add(measurement, measurement->Key());
    }
}

void CResultBatCap::ResetForLoad() { Measurements().Clear(); }

// A stored result holds whatever measurements its run made: each key loads into a measurement
// of its own, a later child of the same key into the same one. A charge time is made as its run
// made it (its display format is not stored), then filled from its element.
std::shared_ptr<CMeasurement> CResultBatCap::MeasurementForLoad(const std::string& key) {
    if (auto found = Measurements().Find(key)) return found;
    const std::string charge = ChargeRow().Key;
    auto measurement =
        key.rfind(charge, 0) == 0 ? ChargeTime(key.substr(charge.size())) : std::make_shared<CMeasurement>();
    if (!key.empty()) Measurements().Add(measurement, key);  // a keyless one could never be saved again
    return measurement;
}

}  // namespace vandrel
