#pragma once
// One keyed measurement of a test result (an energy, a charge time, an operator's verdict):
// its value, preset, unit, display format and pass/fail status, judged against the limits of
// the selected standards. Limits are found by the first four characters of the key, so the
// per-discharge keys ("CHTI3", "ENGY12") share the limit of their base key.
#include <cstdint>
#include <memory>
#include <string>

#include "host/IMeasurement.h"
#include "host/IMeasurement2.h"

namespace tessig {
class ILimitData;
class IReport;
class IStandardCollection;
}  // namespace tessig

namespace vandrel {

// Value types of the host.
enum MeasurementValueType : int32_t {
    ervNone = 0,
    ervMeasured = 1,  // a measured number
    ervNumber = 2,    // a number the operator types in
    ervYesNo = 3,
    ervText = 5,
};

// Status of a measurement.
enum MeasurementStatus : int32_t { emsNotJudged = 0, emsPassed = 1, emsFailed = 2 };

// Format flags of GetLimitValue and GetResultValue.
enum FormatFlags : int32_t {
    effCalculate = 1,  // compute formula limits from the preset value
    effText = 2,       // text in the display format
    effUnit = 4,       // with a blank and the unit
};

// The sync time the analyzer reports when the defibrillator never synchronised.
inline constexpr const char* kNoSync = "NO SYNC";

class CMeasurement : public tessig::IMeasurement,
                     public tessig::IMeasurement2,
                     public std::enable_shared_from_this<CMeasurement> {
public:
    void Initialize(const std::string& sKey, const std::string& sDesc, const std::string& sUnit, int32_t ervValType);

    void SetKey(const std::string& value) { mKey = value; }
    void SetValue(const com::Variant& value) { mValue = value; }
    void SetValueFormat(const std::string& value) { mValueFormat = value; }
    void SetPresetValue(const com::Variant& value) { mPresetValue = value; }
    void SetStatus(int32_t value) { mStatus = value; }
    // The description as stored (a text id or a text), untranslated.
    const std::string& DescriptionText() const { return mDescription; }
    const std::string& StatusNote() const { return mStatusNote; }

    // A measured or typed number that holds no value: nothing was measured.
    bool NotMeasured() const;
    // Judges the value against the standards selected for the run: 1 passed, 2 failed. A measured
    // value that holds no number (not measured, or the analyzer's "NO SYNC") is 2 whatever the
    // limits; a typed number not given is 0 (not judged) unless a selected standard limits it.
    void EvaluateStatus(const std::shared_ptr<tessig::ILimitData>& limitData,
                        const std::shared_ptr<tessig::IStandardCollection>& selected);
    // The value as service-record text and the status.
    void GetValueText(std::string& text, int32_t& status);
    // The measurement's rows of the result table; empty for no row.
    std::string GetReportRow(const std::shared_ptr<tessig::IReport>& report);
    // The strictest enabled bound (0 high, 1 low) of the standard for this key: the smallest
    // high or the largest low bound. The caller starts with found false and value 0.
    void FindStrictestLimit(int32_t bound, const std::shared_ptr<tessig::IStandard>& standard, bool compute,
                            bool& found, float& value, std::string& unit);
    // 2 when the value violates the limit, else 0; a value equal to a bound passes.
    int32_t CheckLimit(const std::shared_ptr<tessig::ILimit>& limit);
    std::string FormatValue(const com::Variant& v);

    // IMeasurement
    std::string Description() override;
    std::string Key() override { return mKey; }
    std::string LimitKey() override { return mKey; }
    int32_t Status() override { return mStatus; }
    std::string Unit() override { return mUnit; }
    com::Variant Value() override { return mValue; }
    com::Variant PresetValue() override { return mPresetValue; }
    int32_t ValueType() override { return mValueType; }
    std::string ValueFormat() override { return mValueFormat; }
    int32_t Flags() override { return 0; }
    std::string ToolTipText() override { return ""; }
    void Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn, const std::shared_ptr<tessig::IProtocol>& iprLog) override;
    std::shared_ptr<tessig::IXmlElement> Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner) override;

    // IMeasurement2
    com::Variant GetLimitValue(const std::shared_ptr<tessig::IStandard>& ist, int32_t elvHiLo, int32_t effFormat) override;
    com::Variant GetResultValue(int32_t effFormat) override;
    bool SupportsLimit(int32_t elvHiLo) override;
    float CalculateLimitValue(const std::shared_ptr<tessig::ILimit>& ilm, int32_t elvHiLo) override;
    int32_t ValidateLimits(const std::shared_ptr<tessig::IStandard>& ist) override;

    // The last Load found a stored value that is no number (logged, and judged as failed).
    bool ValueUnreadable() const { return mValueUnreadable; }

private:
    std::string LimitKey4() const { return mKey.substr(0, 4); }
    // The bound of a limit, computed from the preset for a formula; throws when it cannot be.
    float LimitValue(const std::shared_ptr<tessig::ILimit>& ilm, int32_t elvHiLo);
    void ReadStoredValue(const std::shared_ptr<tessig::IXmlElement>& child,
                         const std::shared_ptr<tessig::IProtocol>& iprLog, int32_t group);
    bool mValueUnreadable = false;

    std::string mKey;
    std::string mDescription;  // text id such as "20120::Energy", translated when shown
    int32_t mValueType = ervNone;
    int32_t mStatus = emsNotJudged;
    com::Variant mValue;
    com::Variant mPresetValue;
    std::string mUnit;
    std::string mStatusNote;   // the host's text beside the status, written back as read
    std::string mValueFormat;  // display mask; empty: general format
};

// True for a value of a numeric measurement that cannot be read as a number ("NO SYNC", no
// value at all, a number that is not finite).
bool IsNotANumber(const com::Variant& value);

}  // namespace vandrel
