/*
 * Judges a test result for the report and turns a status number into words. JudgeResult walks the
 * result's measurements from 1 to its count. It counts each measurement that was held against an
 * enabled bound or given a verdict. It also collects the translated descriptions of number-valued
 * measurements that have no value. StatusWord and StatusText turn the stored status into text,
 * adding the no-limits note only to a pass. IsSimulatorSerial compares a serial with the
 * simulator's.
 */
#include "host/CReportJudgement.h"

#include "host/ILimit.h"
#include "host/IMeasurement.h"
#include "host/IResultData.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "platform/com/Error.h"

namespace tessig {
namespace {

// The value types of a measurement: a measured or typed number takes limits; a yes/no or a
// text holds an operator's verdict or a plain fact (the pulse type).
constexpr int32_t kMeasured = 1, kTyped = 2, kYesNo = 3, kText = 5;

// A value is present unless it is empty or null; any non-string counts, zero included, while a
// string needs one character other than a space, so "  " is no value and " 3" is one.
bool HasValue(const com::Variant& value) {
    if (value.IsEmpty() || value.IsNull()) return false;
    if (value.Type() != com::VarType::String) return true;
    return value.ToString().find_first_not_of(' ') != std::string::npos;
}

// True when any standard holds a limit with this key that has its high or its low bound enabled; a
// null collection gives false, and standards are read by 1-based position.
bool BoundEnabledFor(const std::shared_ptr<IStandardCollection>& standards, const std::string& limitKey) {
    // Only the first four characters of the measurement's limit key are compared with a limit's
    // key; a shorter key is kept whole, since substr stops at the end.
    std::string key = limitKey.substr(0, 4);
    for (int32_t i = 1; standards && i <= standards->Count(); ++i) {
        auto standard = standards->Item(i);
        if (!standard) continue;
        for (const auto& limit : standard->Limits())
            if (limit && limit->Key() == key && (limit->BoundEnabled(ILimit::lbHigh) || limit->BoundEnabled(ILimit::lbLow)))
                return true;
    }
    return false;
}

// A verdict the operator gave: "Pass" or "Fail", in English or translated.
bool IsVerdictText(const std::string& text, const std::string& section) {
    // The English words are accepted without asking the translator.
    if (text == "Pass" || text == "Fail") return true;
    return text == Translator()->Translate(section, "20595::Pass") || text == Translator()->Translate(section, "20596::Fail");
}

}  // namespace

Judgement JudgeResult(const std::shared_ptr<IResultData>& result, const std::shared_ptr<IStandardCollection>& standards,
                      const std::string& section) {
    Judgement judgement;
    // A null result gives status 0 and nothing judged, so NoLimits() is false for it.
    if (!result) return judgement;
    judgement.Status = result->Status();
    const int32_t count = result->MeasurementCount();
    for (int32_t i = 1; i <= count; ++i) {
        // Measurements are fetched by a 1-based number wrapped in a Variant; a null one is
        // skipped.
        auto measurement = result->Measurement(com::Variant(i));
        if (!measurement) continue;
        int32_t type = measurement->ValueType(), status = measurement->Status();
        com::Variant value = measurement->Value();
        bool measured = HasValue(value);
        // Number-valued measurements: without a value they go into NotMeasured and are not
        // counted; with one, a failed status counts even where no bound is enabled.
        if (type == kMeasured || type == kTyped) {
            if (!measured) {
                judgement.NotMeasured.push_back(Translator()->Translate(section, measurement->Description()));
            } else if (status == 2 || BoundEnabledFor(standards, measurement->LimitKey())) {
                ++judgement.Judged;
            }
        } else if (status == 2 || (type == kYesNo && (status == 1 || status == 2)) ||
                   (type == kText && status == 1 && measured && value.Type() == com::VarType::String &&
                    IsVerdictText(value.ToString(), section))) {
            // Other types count when failed, a yes/no when passed or failed, and a text only when
            // it passed and its string is a verdict word; a text "Pass" with status 0 is not
            // counted.
            ++judgement.Judged;
        }
    }
    return judgement;
}

// Any number outside 1 to 3, negatives included, reads "not tested".
std::string StatusWord(int32_t status) {
    switch (status) {
        case 1: return "passed";
        case 2: return "failed";
        case 3: return "not applicable";
        default: return "not tested";
    }
}

std::string StatusText(int32_t status, bool noLimits) {
    // For example, StatusText(1, true) gives "passed — no limits enabled", while StatusText(2,
    // true) gives just "failed".
    return StatusWord(status) + (status == 1 && noLimits ? std::string(" \u2014 ") + kNoLimitsNote : std::string());
}

// An exact, case-sensitive comparison.
bool IsSimulatorSerial(const std::string& serial) { return serial == kSimulatorSerial; }

}  // namespace tessig
