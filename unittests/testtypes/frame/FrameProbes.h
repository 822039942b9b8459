/*
 * Defines probe test types used to exercise the shared frames. ProbeTable supplies one static
 * measurement table, which feeds both the result probe's measurements and the test probe's traits.
 * CTestProbe builds on either frame variant and makes a CConfigProbe as its configuration. It also
 * makes a CResultProbe whose voltage preset comes from that configuration's Level. XProbeConfig
 * edits the same Level through one text box, writing it on each "Change" edit. Failure flags on
 * the configuration and result probes make chosen report parts throw.
 */
#pragma once
// Two small test types on the frames, one of each variant, with a configuration of one setting,
// a result built from a measurement table and an editor of one text box: the frames' behaviour
// is tested once against them, so each real test type tests only its own parts.
#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "host/IXmlElement.h"
#include "model/CMeasurement.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/ui/TextBox.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/CMeasuringTestFrame.h"
#include "testtypes/frame/COperatorVerdictTestFrame.h"
#include "testtypes/frame/CResultFrame.h"
#include "testtypes/frame/XConfigEditorFrame.h"

namespace vandrel::probes {

inline const MeasurementTable& ProbeTable() {
    using D = MeasurementDef;
    // Built once as a function-local static and returned by reference, so the pointer stored in
    // Traits().Measurements stays valid for the program's lifetime.
    static const MeasurementTable table = {
        {"KIND", "Kind", "", ervText, "", D::NoLimit, D::kBothSets, false},
        {"VOLT", "Voltage", "V", ervMeasured, "0", D::FormulaLimit, D::kBothSets, true},
        {"ONEA", "One A", "ms", ervMeasured, "0.0", D::FixedLimit, D::kFirstSet, true},
        {"ONEB", "One B", "ms", ervMeasured, "0.0", D::FixedLimit, D::kFirstSet, false},
        {"TWOA", "Two A", "ms", ervMeasured, "0.0", D::FixedLimit, D::kSecondSet, false},
    };
    return table;
}

class CConfigProbe : public CConfigFrame {
public:
    explicit CConfigProbe(bool writesVersion = false)
        : CConfigFrame({"CConfigProbe", "TessigVandrelK40Test.XProbeConfig", writesVersion, false}) {}
    int32_t Level = 5;
    bool RowFails = false;  // a row whose value cannot be made
    // With RowFails set, this throws a type-mismatch error instead of returning the single "Level"
    // row.
    std::string ReportRows(const std::shared_ptr<tessig::IReport>&) override {
        if (RowFails) throw com::Error(com::errors::eeTypeMismatch, "CConfigProbe", "Type mismatch");
        return ReportRow("Level", std::to_string(Level));
    }

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override { return std::make_shared<CConfigProbe>(); }
    // The reference dynamic_cast throws std::bad_cast if the source is not a CConfigProbe.
    void CopySettingsFrom(const CConfigFrame& source) override {
        Level = dynamic_cast<const CConfigProbe&>(source).Level;
    }
    // A missing "Level" child leaves Level unchanged. The text is read with com::Val and then
    // truncated to an integer.
    void LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) override {
        std::string text;
        if (ReadChild(ixeIn, "Level", text)) Level = static_cast<int32_t>(com::Val(text));
    }
    void SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) override {
        element->AddTextElement("Level", std::to_string(Level));
    }
};

class CResultProbe : public CResultFrame {
public:
    explicit CResultProbe(ResultTraits::HeaderForm form = ResultTraits::HeaderForm::M)
        : CResultFrame({"CResultProbe", "Loading probe", form}) {
        // The measurements come from ProbeTable(), the same table the test traits point at.
        BuildMeasurements(ProbeTable());
    }
    // Parts of its report that cannot be made: before its table, and after it.
    bool BeforePrintFails = false;
    bool AfterTableFails = false;

protected:
    // With BeforePrintFails set, the report fails before the measurement table is written.
    void BeforePrint() override {
        if (BeforePrintFails) throw com::Error(com::errors::eeTypeMismatch, "CResultProbe", "Type mismatch");
    }
    void AfterTable(const std::shared_ptr<tessig::IReport>&) override {
        if (AfterTableFails) throw com::Error(com::errors::eeInvalidArgument, "CResultProbe", "No curve");
    }
    // Adds an "Own" child holding "1", so a saved result shows whether the subclass's children
    // were written.
    void SaveOwnChildren(const std::shared_ptr<tessig::IXmlDocument>&,
                         const std::shared_ptr<tessig::IXmlElement>& element) override {
        element->AddTextElement("Own", "1");
    }
};

template <class Frame>
class CTestProbe : public Frame {
public:
    // True only for CMeasuringTestFrame; every other frame gets the verdict variant's ID, source
    // and J header form.
    static constexpr bool kMeasuring = std::is_same_v<Frame, CMeasuringTestFrame>;
    CTestProbe() : Frame(Traits()) {}
    static TestTraits Traits() {
        TestTraits traits;
        traits.TestID = kMeasuring ? 9100 : 9400;
        traits.Source = kMeasuring ? "TessigVandrelK40Test.CTestProbe" : "CTestProbe";
        traits.Measurements = &ProbeTable();
        return traits;
    }
    // The run the test wants (none: nothing is sent).
    std::function<void(CTestProbe&)> Run;

    // The verbs, opened for the tests.
    using Frame::EndRunWithMessage;
    using Frame::IsStopped;
    using Frame::RunCountdown;

protected:
    std::shared_ptr<CTestElementFrame> NewInstance() const override { return std::make_shared<CTestProbe>(); }
    std::shared_ptr<tessig::IConfigData> NewConfiguration() override { return std::make_shared<CConfigProbe>(); }
    // Made from the configuration, as a type's Initialize makes it: the voltage's preset is the
    // configured level.
    std::shared_ptr<CResultFrame> NewResult() override {
        auto result =
            std::make_shared<CResultProbe>(kMeasuring ? ResultTraits::HeaderForm::M : ResultTraits::HeaderForm::J);
        // Without a CConfigProbe configuration, the VOLT preset is left as the table made it.
        // Find("VOLT") relies on ProbeTable containing that row.
        if (auto config = this->template ConfigAs<CConfigProbe>())
            result->Measurements().Find("VOLT")->SetPresetValue(com::Variant(config->Level));
        return result;
    }
    std::vector<std::string> GetInstructions() override { return {"1. Start", "2. Wait"}; }
    // With no Run set, the test body does nothing, so nothing is sent.
    void RunTest() override {
        if (Run) Run(*this);
    }
};

using CMeasuringProbe = CTestProbe<CMeasuringTestFrame>;
using CVerdictProbe = CTestProbe<COperatorVerdictTestFrame>;

// Construct is called once the object is owned by a shared_ptr. A probe made with plain
// make_shared skips this step.
template <class T>
std::shared_ptr<T> NewProbe() {
    auto probe = std::make_shared<T>();
    probe->Construct();
    return probe;
}

// An editor of the probe configuration's one setting.
class XProbeConfig : public XConfigEditorFrame {
public:
    XProbeConfig() : XConfigEditorFrame(6000, 3000, 1500) {}
    std::shared_ptr<ui::TextBox> txtLevel;
    std::shared_ptr<CConfigProbe> mConfig;

protected:
    void CreateEditorControls() override {
        txtLevel = Place<ui::TextBox>(Controls(), "txtLevel", 100, 100, 1000, 300);
        // The text is converted with com::Val and truncated to an integer on each "Change" edit.
        // This requires mConfig to be set before any edit.
        OnEdit(txtLevel, {"Change"}, [this] { mConfig->Level = static_cast<int32_t>(com::Val(txtLevel->Text())); });
        AddTestGuideSettings(Controls(), 3000, 0, 2655, 2000);
        AddHelpText(Controls(), "Help", 2300, 600);
        // The frame is looked up by name, so it must already have been added by
        // AddTestGuideSettings above.
        SetLayoutFrames({Controls().Item("fraTestGuideSettings")});
    }
    // Returns false when the variant does not hold a CConfigProbe, leaving mConfig null.
    bool TakeConfiguration(const com::Variant& vInData) override {
        mConfig = vInData.As<CConfigProbe>();
        return mConfig != nullptr;
    }
    // Relies on TakeConfiguration having succeeded; mConfig is dereferenced without a check.
    void FillControls() override { txtLevel->SetText(std::to_string(mConfig->Level)); }
    std::vector<std::shared_ptr<ui::Control>> Inputs() override { return {txtLevel}; }
    std::shared_ptr<CConfigFrame> EditedConfiguration() const override { return mConfig; }
};

}  // namespace vandrel::probes
