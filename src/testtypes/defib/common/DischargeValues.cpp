#include "testtypes/defib/common/DischargeValues.h"

#include "model/CMeasurement.h"
#include "model/MMiscUtils.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/frame/MeasurementCollection.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

std::string PulseTypeText(const char* kindId) { return TranslateText("20615::Type") + " = " + TranslateText(kindId); }

void StoreDischargeField(MeasurementCollection& measurements, const DischargeReport& report, size_t field,
                         const char* key) {
    if (!report.Has(field)) return;
    com::IgnoreErrors([&] {
        if (auto measurement = measurements.Find(key)) measurement->SetValue(com::Variant(report.Value(field)));
    });
}

void StorePulseType(MeasurementCollection& measurements, const DischargeReport& report) {
    std::string description;
    if (report.Kind == PulseKind::Monophasic) description = PulseTypeText("20612::Monophasic");
    if (report.Kind == PulseKind::Biphasic && report.TypeCode == 2) description = PulseTypeText("20613::Biphasic");
    if (report.Kind == PulseKind::Biphasic && report.TypeCode == 3)
        description = PulseTypeText("20614::Pulsed Biphasic");
    com::IgnoreErrors([&] {
        auto type = measurements.Find("TYPE");
        if (!type) return;
        type->Initialize("TYPE", description.empty() ? type->DescriptionText() : description, "", ervText);
        type->SetValue(com::Variant(std::string()));
    });
}

bool StoreDischargeEnergy(MeasurementCollection& measurements, const DischargeReport& report) {
    if (!report.OutOfRange(1) && report.Has(1)) {
        StoreDischargeField(measurements, report, 1, "ENGY");
        return false;
    }
    com::IgnoreErrors([&] {
        ui::MsgBox(TranslateText("20190::The discharge energy was outside the range of the instrument."),
                   ui::vbCritical, TranslateText(kResponseTitle));
    });
    // Out of range is not a measured value: no number is stored, and judging fails it.
    com::IgnoreErrors([&] {
        if (auto measurement = measurements.Find("ENGY")) measurement->SetValue(com::Variant());
    });
    return true;
}

}  // namespace vandrel
