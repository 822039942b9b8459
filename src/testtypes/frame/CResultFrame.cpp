/*
 * Holds a test result: its status, comment, service record and a keyed collection of measurements
 * built from a measurement table. UpdateStatus judges the result, either against limits and
 * selected standards or from the measurements' own statuses, then rebuilds the service record from
 * the owner's filter. Load and Save move the result to and from a ResultItem XML element, catching
 * com::Error and reporting it to the error service. Hooks called at fixed points (ResetForLoad,
 * LoadOwnChild, LoadFinished, SaveOwnChildren, AfterJudging, BeforePrint, AfterTable) let derived
 * results add their own parts.
 */
#include "testtypes/frame/CResultFrame.h"

#include "model/PlugInIds.h"

#include "host/IDialog.h"
#include "host/IErrorService.h"
#include "host/IFilter.h"
#include "host/IProtocol.h"
#include "host/IReport.h"
#include "host/IServiceRecord.h"
#include "host/ITestElement.h"
#include "host/IUtility.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/IXmlHelper.h"
#include "host/Services.h"
#include "model/CMeasurement.h"
#include "model/IDialogContainer.h"
#include "model/ReportErrors.h"
#include "model/TestLibraryState.h"
#include "platform/com/ErrorNumbers.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/ReportTable.h"

namespace vandrel {
namespace {


// Each header cell is a "|" followed by the text in a group with italic and bold on, so
// Caption("Unit") gives |{\i\b Unit}.
std::string Caption(const std::string& text) { return "|{\\i\\b " + text + "}"; }

}  // namespace

CResultFrame::CResultFrame(ResultTraits traits) : mTraits(std::move(traits)) {}
CResultFrame::~CResultFrame() = default;

// Only a result that holds a comment offers a dialog.
bool CResultFrame::HasDialog() { return !mComment.empty(); }

std::shared_ptr<tessig::IMeasurement> CResultFrame::Measurement(const com::Variant& vKey) {
    std::shared_ptr<CMeasurement> found;
    // A key that is neither a name nor a number finds nothing.
    com::IgnoreErrors([&] {
        // A string key looks up by name; any other variant is converted with ToLong and looked up
        // by position. A failed conversion or lookup leaves found null.
        if (vKey.Type() == com::VarType::String) found = mMeasurements.Find(vKey.ToString());
        else found = mMeasurements.At(vKey.ToLong());
    });
    return found;
}

std::shared_ptr<tessig::IDialog> CResultFrame::CreateDialog() {
    std::shared_ptr<tessig::IDialog> dialog;
    // A view that cannot be made is none: the host hears why.
    ReportErrors(mTraits.Source, [&] {
        auto wrapper = NewDialogContainer();
        wrapper->CreateSetupCtrl(mTraits.DialogProgId);
        // The container is initialized with this result itself, wrapped as a com::Object variant.
        wrapper->Initialize(com::Variant(std::static_pointer_cast<com::Object>(shared_from_this())));
        // Assigned only after every step has succeeded, so a failure part-way returns null rather
        // than a half-made dialog.
        dialog = wrapper;
    });
    return dialog;
}

void CResultFrame::UpdateStatus(const std::shared_ptr<tessig::ITestElement>& iteOwner,
                                const std::shared_ptr<tessig::IStandardCollection>& iscSelected, bool fNA) {
    if (fNA) {
        mStatus = kNotApplicable;
    } else {
        // Starts at kPassed and every measurement is evaluated, with no early exit, so each one
        // gets its own status. A single failed measurement makes the whole result kFailed.
        mStatus = kPassed;
        auto limits = iteOwner->Limits();
        for (const auto& measurement : mMeasurements) {
            measurement->EvaluateStatus(limits, iscSelected);  // a measurement it cannot judge fails
            if (measurement->Status() == kFailed) mStatus = kFailed;
        }
        // AfterJudging runs only on a judged result, never on a not-applicable one.
        AfterJudging();
    }
    UpdateServiceRecord(iteOwner->Filter());
}

void CResultFrame::UpdateStatus(const std::shared_ptr<tessig::ITestElement>& iteOwner, bool fNA) {
    if (fNA) {
        mStatus = kNotApplicable;
        // Not applicable wipes each measurement's status and value, so nothing judged earlier
        // stays visible.
        for (const auto& measurement : mMeasurements) {
            measurement->SetStatus(0);
            measurement->SetValue(com::Variant());
        }
    } else {
        // Starts at kNotTested. A passed measurement raises it to kPassed, and the first failed
        // one sets kFailed and stops. For example, statuses {not tested, passed} give passed, and
        // {passed, failed, passed} give failed.
        mStatus = kNotTested;
        for (const auto& measurement : mMeasurements) {
            int32_t status = measurement->Status();
            if (status == kPassed) mStatus = kPassed;
            if (status == kFailed) {
                mStatus = kFailed;
                break;
            }
        }
    }
    UpdateServiceRecord(iteOwner->Filter());
}

void CResultFrame::UpdateServiceRecord(const std::shared_ptr<tessig::IFilter>& filter) {
    // With no filter, bit 1 of its flags clear, or a not-tested result, nothing is built and any
    // earlier service record stays as it was.
    if (!filter || (filter->Flags() & 1) == 0 || mStatus == kNotTested) return;
    std::string code, text;
    if (mStatus == kNotApplicable) {
        code = "NA";
    } else {
        // For a judged result, the code stays empty unless some measurement's value text reports
        // failed.
        for (const auto& measurement : mMeasurements) {
            std::string value;
            int32_t status = 0;
            measurement->GetValueText(value, status);
            if (status == kFailed) code = "F";
            // A measured value keeps its place, empty when nothing was measured, so that the
            // values after it stay in theirs.
            if (!value.empty() || measurement->ValueType() == ervMeasured) text += "/" + value;
        }
    }
    auto record = tessig::CreateServiceRecord();
    mServiceRecord = record;
    record->Initialize(filter, code, text);
}

std::shared_ptr<CMeasurement> CResultFrame::MakeMeasurement(const MeasurementDef& def) {
    auto measurement = std::make_shared<CMeasurement>();
    // A unit with no text stays empty instead of being translated.
    measurement->Initialize(def.Key, TranslateText(def.Description), def.Unit[0] ? TranslateText(def.Unit) : "",
                            def.ValueType);
    measurement->SetValueFormat(def.Format);
    return measurement;
}

void CResultFrame::BuildMeasurements(const MeasurementTable& table, uint8_t set) {
    mMeasurements.Clear();
    // Sets is a bit mask: a definition joins when it shares any bit with `set`.
    for (const auto& def : table)
        if (def.Sets & set) mMeasurements.Add(MakeMeasurement(def), def.Key);
}

void CResultFrame::SwitchMeasurements(const MeasurementTable& table, uint8_t set) {
    // Removing first and then adding only missing keys keeps the values of measurements that
    // belong to both sets.
    for (const auto& def : table)
        if (!(def.Sets & set)) mMeasurements.Remove(def.Key);
    for (const auto& def : table)
        if ((def.Sets & set) && !mMeasurements.Contains(def.Key)) mMeasurements.Add(MakeMeasurement(def), def.Key);
}

// Lookup by key only; a null result makes Load reject the stored measurement.
std::shared_ptr<CMeasurement> CResultFrame::MeasurementForLoad(const std::string& key) {
    return mMeasurements.Find(key);
}

void CResultFrame::Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn,
                        const std::shared_ptr<tessig::IProtocol>& iprLog) {
    int32_t group = 0;
    // Resetting group to 0 lets closeGroup be called on both the normal and the error path without
    // closing the group twice.
    auto closeGroup = [&] {
        if (group != 0 && iprLog) iprLog->CloseGroup(group);
        group = 0;
    };
    try {
        if (iprLog) group = iprLog->OpenGroup(TranslateText(mTraits.LoadTitleId), "");
        if (!ixeIn || ixeIn->Name() != "ResultItem") {
            closeGroup();
            tessig::ErrorService()->Raise(kSection, com::errors::eeNotResult, mTraits.Source, 4);
        }
        std::string mti = ixeIn->GetAttribute("MTI");
        // The MTI attribute is read only when present; otherwise the current mMTIID is kept.
        if (!mti.empty()) mMTIID = com::ToLongRounded(com::Val(mti));
        // State is reset before the children are read, so an element without Status or Comment
        // loads as not tested with no comment.
        mComment.clear();
        mStatusNote.clear();
        mStatus = kNotTested;
        ResetForLoad();
        bool unreadableValue = false;
        auto children = ixeIn->Children();
        int32_t count = children ? children->Count() : 0;
        for (int32_t i = 0; i < count; ++i) {
            auto child = children->Item(i);
            std::string name = child->Name();
            if (name == "Comment") {
                mComment = child->Text();
            } else if (name == "Status") {
                tessig::XmlHelper()->ReadStatus(child, mStatus, mStatusNote);
            } else if (name == "ServiceRecord") {
                auto record = tessig::CreateServiceRecord();
                mServiceRecord = record;
                record->Load(child, iprLog);
            } else if (name == "Measurement") {
                std::string key = child->GetAttribute("Key");
                auto measurement = MeasurementForLoad(key);
                // An unknown key throws, which stops reading the remaining children; measurements
                // already loaded keep their values.
                if (!measurement)
                    throw com::Error(com::errors::eeMeasurementLoad, mTraits.Source,
                                     "The stored measurement \"" + key + "\" does not belong to this result");
                measurement->Load(child, iprLog);
                if (measurement->ValueUnreadable()) unreadableValue = true;
                MeasurementLoaded(measurement);
            } else {
                // Any child whose name is not one of the four above goes to the derived result.
                LoadOwnChild(child, iprLog);
            }
        }
        // A result that holds a value that is no number did not pass.
        if (unreadableValue && mStatus == kPassed) mStatus = kFailed;
        LoadFinished();
        closeGroup();
    } catch (const com::Error& error) {
        closeGroup();
        // A wrong element raises a second, special error here before the report.
        if (error.Number() == com::errors::eeNotResult) tessig::ErrorService()->Raise("", 0, "", 1);
        // An error service that fails itself leaves no one to tell (so in Save).
        com::IgnoreErrors([&] { tessig::ErrorService()->Report(error, mTraits.Source); });
    }
}

std::shared_ptr<tessig::IXmlElement> CResultFrame::Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner) {
    try {
        std::shared_ptr<tessig::IXmlElement> element = ixdOwner ? ixdOwner->CreateElement("ResultItem") : nullptr;
        // A missing document or element raises eeResultCreate, which the catch below handles like
        // eeNotResult in Load.
        if (!element) tessig::ErrorService()->Raise(kSection, com::errors::eeResultCreate, mTraits.Source, 3);
        // The MTI is written only when it is positive.
        if (mMTIID > 0) element->SetAttribute("MTI", tessig::Utility()->NumberToText(com::Variant(mMTIID)));
        if (auto status = tessig::XmlHelper()->WriteStatus(ixdOwner, mStatus, mStatusNote)) element->AppendChild(status);
        if (!mComment.empty()) element->AddTextElement("Comment", mComment);
        if (mServiceRecord)
            if (auto record = mServiceRecord->Save(ixdOwner)) element->AppendChild(record);
        // Measurements and the derived children are stored only for a passed or failed result.
        // Other statuses save just the status, comment and service record.
        if (mStatus == kPassed || mStatus == kFailed) {
            for (const auto& measurement : mMeasurements)
                if (auto stored = measurement->Save(ixdOwner)) element->AppendChild(stored);
            SaveOwnChildren(ixdOwner, element);
        }
        return element;
    } catch (const com::Error& error) {
        if (error.Number() == com::errors::eeResultCreate) tessig::ErrorService()->Raise("", 0, "", 1);
        com::IgnoreErrors([&] { tessig::ErrorService()->Report(error, mTraits.Source); });
        return nullptr;
    }
}

void CResultFrame::ReportHeader(const std::shared_ptr<tessig::IReport>& report, std::string& layout,
                                std::string& header) {
    auto tr = [&](const char* text) { return report->Translate(kSection, text); };
    // If Metric(10) returns 9960, w = (9960 - 3360) / 6 - 50 = 1050, and the six value columns get
    // 1050, 850, 850, 900, 850 and 1550.
    int64_t w = (static_cast<int64_t>(report->Metric(10)) - 3360) / 6 - 50;
    auto n = [](int64_t value) { return std::to_string(value); };
    layout = "<+" + n(560) + "|<" + n(2240) + "|>+" + n(w) + "|>+" + n(w - 200) + "|>+" + n(w - 200) + "|>+" +
             n(w - 150) + "|>+" + n(w - 200) + "|>+" + n(w + 500) + "|<+!" + n(554) + "|<+" + n(560) + ";";
    std::string r = tr("312::Result:"), v = tr("231::Value");
    // The J form has just three cells: result, an empty one, and value.
    if (mTraits.Header == ResultTraits::HeaderForm::J) {
        header = Caption(r) + Caption("") + Caption(v) + ";";
        return;
    }
    std::string p = mTraits.Header == ResultTraits::HeaderForm::MUntitledPreset ? std::string() : tr("20591::Preset Value");
    std::string u = tr("234::Unit");
    // Limit columns need option bit 2, at least one report standard, and a report mode other than
    // 2.
    bool limitColumns =
        (report->Options() & 2) != 0 && !TestLibrary().ReportStandards.empty() && report->Mode() != 2;
    header = Caption(r) + Caption(p) + Caption(v) + Caption(u);
    if (limitColumns)
        header += Caption(tr("20592::High limit")) + Caption(tr("20593::Low limit")) + Caption(tr("20594::Standard"));
    header += ";";
}

std::string CResultFrame::ReportRows(const std::shared_ptr<tessig::IReport>& report) {
    std::string rows;
    // Rows follow the order of the measurement collection.
    for (const auto& measurement : mMeasurements) rows += measurement->GetReportRow(report);
    return rows;
}

void CResultFrame::PrintReport(const std::shared_ptr<tessig::IReport>& iarReport,
                               const std::shared_ptr<tessig::ITestSetup>&) {
    // BeforePrint runs even when there is no report.
    BeforePrint();
    if (!iarReport) return;
    // A failing row or table leaves its part out of the report: the host hears why.
    std::string layout, header, rows;
    ReportHeader(iarReport, layout, header);
    // If building the rows fails, rows stays empty and no table is printed, but AfterTable is
    // still called.
    ReportErrors(mTraits.Source, [&] { rows = ReportRows(iarReport); });
    if (!rows.empty()) PrintReportTable(iarReport, layout, header, rows);
    ReportErrors(mTraits.Source, [&] { AfterTable(iarReport); });
}

}  // namespace vandrel
