#include "model/CMeasurement.h"

#include "model/PlugInIds.h"
#include "model/ReportErrors.h"
#include "platform/com/Text.h"

#include <cctype>
#include <cmath>

#include "host/IErrorService.h"
#include "host/IFormulaLimit.h"
#include "host/ILimit.h"
#include "host/ILimitData.h"
#include "host/IProtocol.h"
#include "host/IReport.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITranslator.h"
#include "host/IUtility.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/IXmlHelper.h"
#include "host/Services.h"
#include "model/TestLibraryState.h"
#include "model/ValueFormat.h"
#include "platform/com/ErrorNumbers.h"

namespace vandrel {
namespace {

constexpr const char* kSource = "TessigVandrelK40Test.CMeasurement";

using com::EqualsNoCase;

std::string TrimBlanks(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

[[noreturn]] void NoObject(const char* what) {
    throw com::Error(com::errors::eeInvalidArgument, kSource, std::string("No ") + what + " was given");
}

bool IsNoSync(const com::Variant& value) {
    return value.Type() == com::VarType::String && value.ToString() == kNoSync;
}

// A bound shown in a report cell: empty for exactly 0 (also when no bound is enabled).
std::string BoundCell(float value) { return value == 0.0f ? std::string() : LocalSingleText(value); }

}  // namespace

bool IsNotANumber(const com::Variant& value) {
    switch (value.Type()) {
        case com::VarType::Boolean:
        case com::VarType::Integer:
        case com::VarType::Long:
            return false;
        case com::VarType::Single:
        case com::VarType::Double:
            return !std::isfinite(value.ToDouble());
        case com::VarType::String: {
            double number;
            return !com::TryParseNumber(value.ToString(), number);
        }
        default:
            return true;
    }
}

void CMeasurement::Initialize(const std::string& sKey, const std::string& sDesc, const std::string& sUnit,
                              int32_t ervValType) {
    mKey = sKey;
    mDescription = sDesc;
    mUnit = sUnit;
    mValueType = ervValType;
}

std::string CMeasurement::Description() { return tessig::Translator()->Translate(kSection, mDescription, {}); }

// ---- Judging -------------------------------------------------------------------------------

bool CMeasurement::NotMeasured() const {
    return (mValueType == ervMeasured || mValueType == ervNumber) && (mValue.IsEmpty() || mValue.IsNull());
}

void CMeasurement::EvaluateStatus(const std::shared_ptr<tessig::ILimitData>& limitData,
                                  const std::shared_ptr<tessig::IStandardCollection>& selected) {
    // A value the analyzer did not measure (a field its reply did not carry, or carried no
    // finite number in) passes nothing, and neither does one it gave as a text ("NO SYNC"): it
    // fails whatever limits are enabled, none included. A number the operator has not typed yet
    // stays not judged unless a selected standard limits it.
    if (mValueType == ervMeasured && IsNotANumber(mValue)) {
        mStatus = emsFailed;
        return;
    }
    mStatus = NotMeasured() ? emsNotJudged : emsPassed;
    if (!limitData) return;  // no limits: nothing to fail
    try {
        auto self = std::static_pointer_cast<tessig::IMeasurement>(shared_from_this());
        auto failed = limitData->FindFailedStandards(self, selected);
        if (failed && failed->Count() > 0) mStatus = emsFailed;
    } catch (const com::Error&) {
        // A measurement that could not be judged must not be reported as passing.
        mStatus = emsFailed;
    }
}

void CMeasurement::FindStrictestLimit(int32_t bound, const std::shared_ptr<tessig::IStandard>& standard, bool compute,
                                      bool& found, float& value, std::string& unit) {
    if (!standard) NoObject("standard");
    const std::string key4 = LimitKey4();
    for (const auto& limit : standard->Limits()) {
        if (!limit || limit->Key() != key4 || !limit->BoundEnabled(bound)) continue;
        float x;
        std::string u;
        auto formula = com::QueryInterface<tessig::IFormulaLimit>(limit);
        if (compute && formula) {
            x = formula->Calculate(mPresetValue.ToSingle(), bound);
            u = mUnit;
        } else {
            x = limit->BoundValue(bound);
            // The stored bound of a percentage formula is a percentage, not a value in the unit.
            u = limit->Formula(0).find('%') != std::string::npos ? "%" : mUnit;
        }
        if (!found || (bound == tessig::ILimit::lbHigh && x < value) || (bound == tessig::ILimit::lbLow && x > value)) {
            value = x;
            unit = u;
            found = true;
        }
    }
}

float CMeasurement::LimitValue(const std::shared_ptr<tessig::ILimit>& ilm, int32_t elvHiLo) {
    if (!ilm) NoObject("limit");
    if (auto formula = com::QueryInterface<tessig::IFormulaLimit>(ilm))
        return formula->Calculate(mPresetValue.ToSingle(), elvHiLo);
    return ilm->BoundValue(elvHiLo);
}

float CMeasurement::CalculateLimitValue(const std::shared_ptr<tessig::ILimit>& ilm, int32_t elvHiLo) {
    float result = 0.0f;
    // The host asks for a bound to show: one that cannot be computed (no limit, a formula that
    // gives no number, a preset that is no number) is 0.
    com::IgnoreErrors([&] { result = LimitValue(ilm, elvHiLo); });
    return result;
}

int32_t CMeasurement::CheckLimit(const std::shared_ptr<tessig::ILimit>& limit) {
    if (!limit) NoObject("limit");
    bool highEnabled = limit->BoundEnabled(tessig::ILimit::lbHigh);
    bool lowEnabled = limit->BoundEnabled(tessig::ILimit::lbLow);
    // A value that is no number ("NO SYNC") cannot meet any bound.
    if (IsNotANumber(mValue)) return highEnabled || lowEnabled ? emsFailed : 0;
    float v = mValue.ToSingle();
    // A bound that cannot be computed throws: judged against 0 it would pass or fail by chance.
    float high = highEnabled ? LimitValue(limit, tessig::ILimit::lbHigh) : 0.0f;
    float low = lowEnabled ? LimitValue(limit, tessig::ILimit::lbLow) : 0.0f;
    if ((highEnabled && v > high) || (lowEnabled && v < low)) return emsFailed;
    return 0;
}

int32_t CMeasurement::ValidateLimits(const std::shared_ptr<tessig::IStandard>& ist) {
    if (!ist) return 0;
    int32_t result = 0;
    bool completed = ReportErrors(kSource, [&] {
        for (const auto& limit : ist->Limits()) {
            if (!limit || limit->Key() != mKey) continue;
            result = CheckLimit(limit);
            if (result == emsFailed) break;
        }
    });
    // A value that could not be checked against a limit has not met it.
    return completed ? result : emsFailed;
}

bool CMeasurement::SupportsLimit(int32_t) { return mValueType == ervMeasured || mValueType == ervNumber; }

com::Variant CMeasurement::GetLimitValue(const std::shared_ptr<tessig::IStandard>& ist, int32_t elvHiLo,
                                         int32_t effFormat) {
    com::Variant result;
    if (!ist) return result;
    ReportErrors(kSource, [&] {
        bool found = false;
        float value = 0.0f;
        std::string unit;
        FindStrictestLimit(elvHiLo, ist, (effFormat & effCalculate) != 0, found, value, unit);
        if (!found) return;
        if (effFormat & effText) {
            std::string text = FormatLocalVariant(com::Variant(value), mValueFormat);
            if (effFormat & effUnit) text += " " + unit;
            result = text;
        } else {
            result = value;
        }
    });
    return result;
}

// ---- Values as text ------------------------------------------------------------------------

com::Variant CMeasurement::GetResultValue(int32_t effFormat) {
    TestLibrary().ResultValueRequested = true;
    if (!(effFormat & effText)) return mValue;
    com::Variant result;
    ReportErrors("CMeasurement", [&] {
        std::string text = FormatValue(mValue);
        if ((effFormat & effUnit) && !mUnit.empty()) text += " " + mUnit;
        result = text;
    });
    return result;
}

std::string CMeasurement::FormatValue(const com::Variant& v) {
    if (v.IsEmpty() || v.IsNull()) return "";
    if (mKey == "CHTI") {
        // The analyzer writes the charge time with a point whatever the locale is; the user
        // reads it in theirs.
        return FormatLocal(com::Val(v.ToString()), mValueFormat);
    }
    return FormatLocalVariant(v, mValueFormat);
}

void CMeasurement::GetValueText(std::string& text, int32_t& status) {
    text.clear();
    // A value without a text (Null, an object) shows none; its status still tells the verdict.
    com::IgnoreErrors([&] {
        switch (mValueType) {
            case ervMeasured:
            case ervNumber:
                text = tessig::Utility()->NumberToText(mValue);
                break;
            case ervYesNo: {
                bool verdict = false;
                // A verdict that is no Boolean is read as text below.
                if (com::IgnoreErrors([&] { verdict = mValue.ToBool(); })) {
                    text = verdict ? "True" : "False";
                    break;
                }
                // A verdict stored as text: the English or the translated "Pass" and "Fail";
                // anything else takes the verdict from the status.
                std::string value = mValue.IsNull() ? std::string() : TrimBlanks(mValue.ToString());
                auto translator = tessig::Translator();
                const std::string pass = translator->Translate(kSection, "20595::Pass", {});
                const std::string fail = translator->Translate(kSection, "20596::Fail", {});
                if (EqualsNoCase(value, "Pass") || EqualsNoCase(value, pass)) text = "True";
                else if (EqualsNoCase(value, "Fail") || EqualsNoCase(value, fail)) text = "False";
                else if (mStatus == emsPassed) text = "True";
                else if (mStatus == emsFailed) text = "False";
                break;
            }
            default:
                text = mValue.ToString();
                break;
        }
    });
    status = mStatus;
}

// ---- Report rows ---------------------------------------------------------------------------

std::string CMeasurement::GetReportRow(const std::shared_ptr<tessig::IReport>& report) {
    int32_t options = 0, mode = 0;
    if (report) {
        options = report->Options();
        mode = report->Mode();
    }
    if ((options & tessig::IReport::roFailedOnly) && mStatus != emsFailed) return "";

    std::string name = "      ", preset, value, unit = mUnit;
    if (report) name += report->Translate(kSection, mDescription, {});
    // A value that cannot be shown leaves its cell empty; the row is printed all the same.
    ReportErrors(kSource, [&] { preset = FormatValue(mPresetValue); });
    ReportErrors(kSource, [&] { value = FormatValue(mValue); });
    const std::string shortRow = "|" + name + "|" + preset + "|" + value + "|" + mUnit + ";";

    const auto& standards = TestLibrary().ReportStandards;
    bool limitColumns = (options & tessig::IReport::roLimits) && !standards.empty() && mode != 2;
    if (!limitColumns || mKey.find("TYPE") != std::string::npos) return shortRow;

    const std::string key4 = LimitKey4();
    std::string rows;
    bool first = true;
    for (const auto& standard : standards) {
        if (!standard) continue;
        bool contributes = false;
        for (const auto& limit : standard->Limits())
            if (limit && limit->Key() == key4) contributes = true;
        if (!contributes) continue;
        bool found = false;
        float high = 0.0f, low = 0.0f;
        // A bound that cannot be computed is an empty cell; the standard keeps its row.
        ReportErrors(kSource, [&] { FindStrictestLimit(tessig::ILimit::lbHigh, standard, true, found, high, unit); });
        found = false;
        ReportErrors(kSource, [&] { FindStrictestLimit(tessig::ILimit::lbLow, standard, true, found, low, unit); });
        std::string limitCells = BoundCell(high) + "|" + BoundCell(low) + "|" + standard->CompleteName() + ";";
        if (first) rows += "|" + name + "|" + preset + "|" + value + "|" + unit + "|" + limitCells;
        else rows += "|||||" + limitCells;
        first = false;
    }
    // A measurement that no printed standard limits (an operator's verdict) still prints its
    // row, without limit cells.
    return rows.empty() ? shortRow : rows;
}

// ---- Stored form ---------------------------------------------------------------------------

void CMeasurement::ReadStoredValue(const std::shared_ptr<tessig::IXmlElement>& child,
                                   const std::shared_ptr<tessig::IProtocol>& iprLog, int32_t group) {
    com::Variant value;
    int32_t valueType = mValueType;
    std::string problem;
    try {
        tessig::XmlHelper()->ReadValue(child, value, valueType);
    } catch (const com::Error& error) {
        problem = error.Description();
        // A type that is no number either keeps the measurement's own.
        com::IgnoreErrors([&] { valueType = com::ToLongRounded(com::Val(child->GetAttribute("Type"))); });
    }
    if (IsNoSync(value)) valueType = ervMeasured;
    const bool number = valueType == ervMeasured || valueType == ervNumber;
    // An empty text is no value (the normal-sinus rate that the operator left out), not one that
    // cannot be read.
    bool emptyText = value.Type() == com::VarType::String && value.ToString().empty();
    if (problem.empty() && number && !value.IsEmpty() && !value.IsNull() && !emptyText && !IsNoSync(value) &&
        IsNotANumber(value))
        problem = "\"" + child->Text() + "\" is not a number";
    mValueType = valueType;
    if (problem.empty()) {
        mValue = value;
        return;
    }
    // Kept without a value and judged as failed; the log tells which measurement and why.
    mValue = com::Variant();
    mValueUnreadable = true;
    const std::string text = "The stored value of the measurement \"" + mKey + "\" cannot be read: " + problem;
    if (group != 0 && iprLog) iprLog->Message(com::errors::eeMeasurementLoad, 2, text, {});
    tessig::ErrorService()->Report(com::Error(com::errors::eeMeasurementLoad, kSource, text), kSource);
}

void CMeasurement::Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn,
                        const std::shared_ptr<tessig::IProtocol>& iprLog) {
    int32_t group = 0;
    mValueUnreadable = false;
    try {
        if (iprLog) group = iprLog->OpenGroup(kSection, "");
        if (!ixeIn || ixeIn->Name() != "Measurement")
            tessig::ErrorService()->Raise(kSection, com::errors::eeMeasurementLoad, kSource, 4);
        mKey = ixeIn->GetAttribute("Key");
        if (mKey.empty()) {
            if (group != 0)
                iprLog->Message(com::errors::eeMeasurementLoad, 2,
                                "Can not load a measurement because its key is missing", {});
            tessig::ErrorService()->Raise(kSection, com::errors::eeMeasurementLoad, kSource, 2);
        }
        auto children = ixeIn->Children();
        int32_t count = children->Count();
        for (int32_t i = 0; i < count; ++i) {
            auto child = children->Item(i);
            std::string name = child->Name();
            // An empty description or unit is one that Save leaves out: the measurement's own
            // stays, so what is loaded saves and loads again alike.
            if (name == "Description") {
                if (!child->Text().empty()) mDescription = child->Text();
            } else if (name == "Value") {
                ReadStoredValue(child, iprLog, group);
            } else if (name == "Unit") {
                if (!child->Text().empty()) mUnit = child->Text();
            } else if (name == "Status") {
                tessig::XmlHelper()->ReadStatus(child, mStatus, mStatusNote);
            }
        }
        // A stored value that is no number was not a measurement that passed, whatever its
        // stored status says.
        if (mValueUnreadable) mStatus = emsFailed;
        if (group != 0) iprLog->CloseGroup(group);
    } catch (const com::Error& error) {
        if (group != 0) iprLog->CloseGroup(group);
        if (error.Number() == com::errors::eeMeasurementLoad) tessig::ErrorService()->Raise("", 0, "", 1);
        tessig::ErrorService()->Report(error, kSource);
    }
}

std::shared_ptr<tessig::IXmlElement> CMeasurement::Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner) {
    if (mKey.empty()) return nullptr;
    try {
        if (!ixdOwner) NoObject("document");
        auto element = ixdOwner->CreateElement("Measurement");
        if (!element) tessig::ErrorService()->Raise(kSection, com::errors::eeMeasurementCreate, kSource, 4);
        element->SetAttribute("Key", mKey);
        if (!mDescription.empty()) element->AddTextElement("Description", mDescription);
        // "NO SYNC" is stored as text; a reader turns it back into a measured value.
        if (IsNoSync(mValue)) mValueType = ervText;
        if (auto value = tessig::XmlHelper()->WriteValue(ixdOwner, mValue, mValueType)) element->AppendChild(value);
        if (!mUnit.empty()) element->AddTextElement("Unit", mUnit);
        if (auto status = tessig::XmlHelper()->WriteStatus(ixdOwner, mStatus, mStatusNote))
            element->AppendChild(status);
        return element;
    } catch (const com::Error& error) {
        if (error.Number() == com::errors::eeMeasurementCreate) tessig::ErrorService()->Raise("", 0, "", 1);
        tessig::ErrorService()->Report(error, kSource);
        return nullptr;
    }
}

}  // namespace vandrel

#include "platform/com/ClassTable.h"

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CMeasurement", vandrel::CMeasurement)
