#pragma once
// The frame that the result of every test type follows: status, comment, service record,
// analyzer id and the keyed measurements; the two status rules (M: judged against the limits
// of the selected standards; J: from the operator's verdicts that the measurements carry); the
// stored "ResultItem" element and the result table of the report. A test type adds its
// measurement set, the parsing of its analyzer reply and its own stored children through the
// hooks below.
#include <cstdint>
#include <memory>
#include <string>

#include "host/IResultData.h"
#include "model/MeasurementTable.h"
#include "testtypes/frame/MeasurementCollection.h"

namespace tessig {
class IFilter;
class IStandardCollection;
class ITestElement;
}  // namespace tessig

namespace vandrel {

struct ResultTraits {
    // M: the measuring table (result, preset value, value, unit, and the limit columns); J: the
    // verdict table (result and value). MUntitledPreset: as M, the preset column without a title
    // (measurements that have no preset value).
    enum class HeaderForm { M, J, MUntitledPreset };
    // Source of the error reports: the bare class name or "TessigVandrelK40Test." and the name.
    std::string Source;
    // Title of the load's group in the host's message log (a text id).
    std::string LoadTitleId;
    HeaderForm Header = HeaderForm::M;
    // The view that the result's dialog hosts.
    std::string DialogProgId = "TessigVandrelK40Test.XDetailedResult";
};

class CResultFrame : public virtual tessig::IResultData, public std::enable_shared_from_this<CResultFrame> {
public:
    static constexpr int32_t kNotTested = 0;
    static constexpr int32_t kPassed = 1;
    static constexpr int32_t kFailed = 2;
    static constexpr int32_t kNotApplicable = 3;

    explicit CResultFrame(ResultTraits traits);
    ~CResultFrame() override;

    // IResultData
    std::string Comment() override { return mComment; }
    void SetComment(const std::string& sComment) override { mComment = sComment; }
    bool HasDialog() override;
    int32_t Status() override { return mStatus; }
    std::shared_ptr<tessig::IMeasurement> Measurement(const com::Variant& vKey) override;
    int32_t MeasurementCount() override { return mMeasurements.Count(); }
    std::shared_ptr<tessig::IServiceRecord> ServiceRecord() override { return mServiceRecord; }
    int32_t MTIID() override { return mMTIID; }
    std::shared_ptr<tessig::IDialog> CreateDialog() override;
    void Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn, const std::shared_ptr<tessig::IProtocol>& iprLog) override;
    std::shared_ptr<tessig::IXmlElement> Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner) override;
    void PrintReport(const std::shared_ptr<tessig::IReport>& iarReport,
                     const std::shared_ptr<tessig::ITestSetup>& itsSetup) override;

    void SetMTIID(int32_t id) { mMTIID = id; }
    // The operator-verdict results set their status directly.
    void SetStatus(int32_t status) { mStatus = status; }
    const std::string& StatusNote() const { return mStatusNote; }
    MeasurementCollection& Measurements() { return mMeasurements; }

    // Rule M: judged against the owner's limits and the selected standards.
    virtual void UpdateStatus(const std::shared_ptr<tessig::ITestElement>& iteOwner,
                              const std::shared_ptr<tessig::IStandardCollection>& iscSelected, bool fNA);
    // Rule J: from the statuses the measurements already carry (the operator's verdicts).
    virtual void UpdateStatus(const std::shared_ptr<tessig::ITestElement>& iteOwner, bool fNA);
    void UpdateServiceRecord(const std::shared_ptr<tessig::IFilter>& filter);

    // The result table of the report: layout and header (a hook: a type with its own columns
    // overrides it), and the measurements' rows.
    virtual void ReportHeader(const std::shared_ptr<tessig::IReport>& report, std::string& layout, std::string& header);
    std::string ReportRows(const std::shared_ptr<tessig::IReport>& report);

    // A measured run has read the analyzer's identity (the energy result keeps its firmware).
    virtual void AnalyzerIdentified() {}

    // A measurement made from its table row: key, translated description and unit, value type
    // and display format.
    static std::shared_ptr<CMeasurement> MakeMeasurement(const MeasurementDef& def);
    // Replaces the measurements by the table's rows of the given set, in table order.
    void BuildMeasurements(const MeasurementTable& table, uint8_t set = MeasurementDef::kFirstSet);
    // Changes to another set by key: the measurements of no set in `set` go, those of the set
    // that are missing are added (in table order after those that stay), those of both stay
    // with their values.
    void SwitchMeasurements(const MeasurementTable& table, uint8_t set);

protected:
    // Hooks of the test types; the defaults do nothing.
    // Resets the type's own values at the start of a load.
    virtual void ResetForLoad() {}
    // The measurement that a stored "Measurement" child with this key loads into; none ends
    // the load as a failure.
    virtual std::shared_ptr<CMeasurement> MeasurementForLoad(const std::string& key);
    virtual void MeasurementLoaded(const std::shared_ptr<CMeasurement>&) {}
    // A child of the type's own; true when it was taken.
    virtual bool LoadOwnChild(const std::shared_ptr<tessig::IXmlElement>&, const std::shared_ptr<tessig::IProtocol>&) {
        return false;
    }
    virtual void LoadFinished() {}
    // Appends the type's own children after the measurements (status 1 or 2 only).
    virtual void SaveOwnChildren(const std::shared_ptr<tessig::IXmlDocument>&, const std::shared_ptr<tessig::IXmlElement>&) {}
    // Before anything is printed (also without a report), and after the table.
    virtual void BeforePrint() {}
    virtual void AfterTable(const std::shared_ptr<tessig::IReport>&) {}
    // After rule M has judged every measurement, before the service record is built.
    virtual void AfterJudging() {}

    const ResultTraits& Traits() const { return mTraits; }
    void SetStatusValue(int32_t status) { mStatus = status; }
    // A verdict taken back: the service record made of it goes with it.
    void DropServiceRecord() { mServiceRecord.reset(); }

private:
    ResultTraits mTraits;
    MeasurementCollection mMeasurements;
    int32_t mStatus = kNotTested;
    std::string mStatusNote;
    std::string mComment;
    std::shared_ptr<tessig::IServiceRecord> mServiceRecord;
    int32_t mMTIID = 0;
};

}  // namespace vandrel
