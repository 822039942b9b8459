/*
 * Turns an arrhythmia configuration into the analyzer's command text and report rows, and declares
 * which stored children are read and written. Every builder looks up the code held in the
 * arrhythmia tables on each call. Setting ArrType therefore changes the wave command, the pacing
 * commands, the names and which pulse settings apply, all at once. GenerateCommand selects a
 * builder by one of the four numbers declared in the header.
 */
#include "testtypes/ecg/arrhythmia/CConfigArr.h"

#include <limits>

#include "model/ValueFormat.h"
#include "testtypes/frame/PlugInTexts.h"
#include "platform/com/Variant.h"
#include "testtypes/ecg/arrhythmia/ArrhythmiaCodes.h"

namespace vandrel {
namespace {

// "1.0,+010": the width with one decimal, the polarity's sign, the amplitude in three digits.
// Numbers on the wire never take the user's decimal separator.
std::string PulseValue(float width, bool positive, float amplitude) {
    // For example, width 0.5, negative polarity and amplitude 5 give "0.5,-005".
    return FormatNumber(width, "0.0") + "," + (positive ? "+" : "-") + FormatNumber(amplitude, "000");
}

// The value, a space, then the unit translated into the current language.
std::string UnitText(const std::string& value, const char* unitId) { return value + " " + TranslateText(unitId); }

}  // namespace

CConfigArr::CConfigArr() : CConfigEcgFrame("CConfigArr", "XArrConfig") {}

// Both lookups use the same code. A code can have a group without having a table entry.
std::string CConfigArr::GenerateWaveCommand() const {
    const ArrhythmiaGroup* group = GroupOfCode(mArrType);
    const Arrhythmia* arrhythmia = FindArrhythmia(mArrType);
    // For example, 109 gives the bare "SPVWAVE" with no "=", and 170 gives the empty text.
    if (!arrhythmia) return group ? group->CommandWord : "";
    // The test `*arrhythmia->CommandWord` treats an empty word as "use the group's". For codes in
    // the table the group is always found, because every table code's second digit is 0 to 5.
    std::string command = *arrhythmia->CommandWord ? arrhythmia->CommandWord : (group ? group->CommandWord : "");
    command += "=";
    switch (arrhythmia->Kind) {
        case Arrhythmia::ValueKind::Fixed: command += arrhythmia->Value; break;
        // For example, code 129 with mRate 120 gives "MONOVTACH=120".
        case Arrhythmia::ValueKind::Rate: command += std::to_string(mRate); break;
        // For example, code 130 with mPolyCode 1 gives "POLYVTACH=1".
        case Arrhythmia::ValueKind::PolyCode: command += std::to_string(mPolyCode); break;
    }
    return command;
}

std::string CConfigArr::ArrTypeName() const {
    const Arrhythmia* arrhythmia = FindArrhythmia(mArrType);
    return arrhythmia ? TranslateText(arrhythmia->Name) : std::string();
}

std::string CConfigArr::ArrGroupText() const {
    const ArrhythmiaGroup* group = GroupOfCode(mArrType);
    return group ? group->TextId : "";
}

bool CConfigArr::UsesAtrialPulse() const {
    const Arrhythmia* arrhythmia = FindArrhythmia(mArrType);
    // AV sequential counts as atrial here and as ventricular below, so code 154 answers true to
    // both.
    return arrhythmia && (arrhythmia->Pacing == ArrPacing::Atrial || arrhythmia->Pacing == ArrPacing::AtrioVentricular);
}

bool CConfigArr::UsesVentricularPulse() const {
    const Arrhythmia* arrhythmia = FindArrhythmia(mArrType);
    return arrhythmia &&
           (arrhythmia->Pacing == ArrPacing::Ventricular || arrhythmia->Pacing == ArrPacing::AtrioVentricular);
}

std::string CConfigArr::PacingCommand() const {
    // The atrial pulse comes first for AV sequential; the run asks for the ventricular one after it.
    if (UsesAtrialPulse()) return "ATRPACE=" + PulseValue(mAtrWidth, mAtrPolarity, mAtrAmplitude);
    // This branch is reached only for codes with no atrial pulse: 151 to 153, 155 and 156.
    if (UsesVentricularPulse()) return VentricularPacingCommand();
    // Codes without pacing, and unknown codes, give the empty text.
    return {};
}

std::string CConfigArr::VentricularPacingCommand() const {
    return "VENTPACE=" + PulseValue(mVentWidth, mVentPolarity, mVentAmplitude);
}

std::string CConfigArr::EcgAmplitudeCommand() const { return AmplitudeCommand(mECGAmplitude); }

std::string CConfigArr::GenerateCommand(int32_t index) const {
    switch (index) {
        case kWave: return GenerateWaveCommand();
        case kPacing: return PacingCommand();
        case kAmplitude: return EcgAmplitudeCommand();
        case kVentricularPacing: return VentricularPacingCommand();
        default: return {};
    }
}

std::shared_ptr<CConfigFrame> CConfigArr::NewInstance() const { return std::make_shared<CConfigArr>(); }

namespace {

// These predicates serve only CConfigArr's settings table, so each configuration they receive is
// taken to be a CConfigArr.
const CConfigArr& Arr(const CConfigFrame& config) { return static_cast<const CConfigArr&>(config); }
// 129 and 130 are the Mono VTach and Poly VTach codes in the arrhythmia table. The Rate and
// PolyCode children therefore count only while one of those codes is held.
bool IsRateCode(const CConfigFrame& config) { return Arr(config).ArrType() == 129; }
bool IsPolyCode(const CConfigFrame& config) { return Arr(config).ArrType() == 130; }
bool AtrialPulse(const CConfigFrame& config) { return Arr(config).UsesAtrialPulse(); }
bool VentricularPulse(const CConfigFrame& config) { return Arr(config).UsesVentricularPulse(); }

// "ATRPACE="/"VENTPACE=": the width with one decimal, the amplitude in three digits.
constexpr SettingRange kPulseWidth{0, 999.9};
constexpr SettingRange kPulseAmplitude{0, 999};

}  // namespace

// Only the children of the code held are stored and read: a document may carry others from an
// earlier code. An unknown code is kept (it simulates its group's wave, or nothing).
const SettingsTable& CConfigArr::Settings() const {
    // Built once and shared by every instance: Bind ties each entry to a member rather than to an
    // object. ArrType accepts the whole int32 range, so an unknown code survives a save and a
    // load. The Applies predicates read the ArrType currently held. Pulse children apply by pacing
    // kind, so a code with only ventricular pacing skips every atrial child.
    static const SettingsTable table = {
        DurationSetting(Bind(&CConfigArr::mDuration)),
        AmplitudeSetting(Bind(&CConfigArr::mECGAmplitude)),
        {.Child = "ArrType", .Member = Bind(&CConfigArr::mArrType), .Read = Reading::Whole,
         .Range = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}},
        {.Child = "Rate", .Member = Bind(&CConfigArr::mRate), .Read = Reading::Whole, .Range = {0, 999},
         .Applies = IsRateCode},
        {.Child = "PolyCode", .Member = Bind(&CConfigArr::mPolyCode), .Read = Reading::Whole, .Range = {0, 999},
         .Applies = IsPolyCode},
        {.Child = "AtrAmplitude", .Member = Bind(&CConfigArr::mAtrAmplitude), .Read = Reading::Real,
         .Range = kPulseAmplitude, .Applies = AtrialPulse},
        {.Child = "AtrWidth", .Member = Bind(&CConfigArr::mAtrWidth), .Read = Reading::Real, .Range = kPulseWidth,
         .Applies = AtrialPulse},
        {.Child = "AtrPolarity", .Member = Bind(&CConfigArr::mAtrPolarity), .Read = Reading::Flag, .Applies = AtrialPulse},
        {.Child = "VentAmplitude", .Member = Bind(&CConfigArr::mVentAmplitude), .Read = Reading::Real,
         .Range = kPulseAmplitude, .Applies = VentricularPulse},
        {.Child = "VentWidth", .Member = Bind(&CConfigArr::mVentWidth), .Read = Reading::Real, .Range = kPulseWidth,
         .Applies = VentricularPulse},
        {.Child = "VentPolarity", .Member = Bind(&CConfigArr::mVentPolarity), .Read = Reading::Flag,
         .Applies = VentricularPulse},
    };
    return table;
}

std::string CConfigArr::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    std::string rows;
    // Unlike the wire commands, the report formats numbers for the user's locale with FormatLocal
    // and LocalSingleText. The duration, however, is written as a whole number.
    rows += ReportRow("20089::Duration", UnitText(FormatNumber(mDuration, "0"), "20201::s"));
    rows += ReportRow("20082::ECG Amplitude", UnitText(FormatLocal(mECGAmplitude, "0.00"), "20203::mV"));
    // The names come from the code held now, so a loaded or edited configuration prints what
    // it will simulate.
    std::string group = ArrGroupText();
    // An unknown code that has a group prints the group with an empty type. A code with no group
    // prints both as empty.
    rows += ReportRow("20091::Arrhythmia", group.empty() ? "" : TranslateText(group));
    rows += ReportRow("20092::Arrhythmia Type", ArrTypeName());
    // For example, a rate of 120 prints as "120" followed by the translated BPM unit.
    if (mArrType == 129) rows += ReportRow("20086::Rate", UnitText(std::to_string(mRate), "20211::BPM"));
    if (mArrType == 130) rows += ReportRow("20085::Poly VTach Type", std::to_string(mPolyCode));
    if (UsesAtrialPulse()) {
        rows += ReportRow("20576::Atrial Width", UnitText(LocalSingleText(mAtrWidth), "20202::ms"));
        // The polarity becomes a leading sign on the amplitude, so false prints a "-" before the
        // number.
        rows += ReportRow("20575::Atrial Amplitude",
                          UnitText((mAtrPolarity ? "+" : "-") + LocalSingleText(mAtrAmplitude), "20203::mV"));
    }
    // AV sequential passes both checks, so it prints the atrial rows and then the ventricular
    // rows.
    if (UsesVentricularPulse()) {
        rows += ReportRow("20562::Ventricular Width", UnitText(LocalSingleText(mVentWidth), "20202::ms"));
        rows += ReportRow("20561::Ventricular Amplitude",
                          UnitText((mVentPolarity ? "+" : "-") + LocalSingleText(mVentAmplitude), "20203::mV"));
    }
    return rows;
}

}  // namespace vandrel
