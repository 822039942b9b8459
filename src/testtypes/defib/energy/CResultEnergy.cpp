#include "testtypes/defib/energy/CResultEnergy.h"

#include "guide/CWaveform.h"
#include "host/IReport.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "model/CMeasurement.h"
#include "model/MMiscUtils.h"
#include "model/TestLibraryState.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/defib/energy/CConfigEnergy.h"
#include "testtypes/defib/common/DischargeMeasurements.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {
namespace {

constexpr int32_t kText = ervText;

std::string PulseTypeText(const char* kindId) {
    return TranslateText("20615::Type") + " = " + TranslateText(kindId);
}

}  // namespace

const MeasurementTable& CResultEnergy::Table() {
    static const MeasurementTable table = WithDischargeMeasurements({
        {"TYPE", "20615::Type", "", ervText, "", MeasurementDef::NoLimit, MeasurementDef::kBothSets, false},
    });
    return table;
}

CResultEnergy::CResultEnergy()
    : CResultFrame({.Source = "CResultEnergy",
                    .LoadTitleId = "20235::Loading Energy Test result data",
                    .DialogProgId = "TessigVandrelK40Test.XDischargeWaveform"}) {}

void CResultEnergy::Initialize(const std::shared_ptr<CConfigEnergy>& cceConfig) {
    BuildMeasurements(Table(), MeasurementDef::kFirstSet);
    if (cceConfig)
        com::IgnoreErrors([&] {
            if (auto energy = Measurements().Find("ENGY")) energy->SetPresetValue(com::Variant(cceConfig->PresetEnergy()));
        });
}

void CResultEnergy::SetBiphasicMeasurements() { SwitchMeasurements(Table(), MeasurementDef::kSecondSet); }

void CResultEnergy::AnalyzerIdentified() { mFWVersion = GetFirmwareVersion(); }

double CResultEnergy::ValueOf(const char* key) const {
    double value = 0.0;
    com::IgnoreErrors([&] {
        auto measurement = const_cast<CResultEnergy*>(this)->Measurements().Find(key);
        if (measurement && measurement->Value().IsNumeric()) value = measurement->Value().ToDouble();
    });
    return value;
}

void CResultEnergy::StoreField(const DischargeReport& report, size_t field, const char* key) {
    if (!report.Has(field)) return;
    com::IgnoreErrors([&] {
        if (auto measurement = Measurements().Find(key)) measurement->SetValue(com::Variant(report.Value(field)));
    });
}

void CResultEnergy::StoreEnergy(const DischargeReport& report) {
    if (!report.Has(1)) return;
    if (!report.OutOfRange(1)) {
        StoreField(report, 1, "ENGY");
        mOutOfRange.erase("ENGY");
        return;
    }
    com::IgnoreErrors([&] {
        ui::MsgBox(TranslateText("20190::The discharge energy was outside the range of the instrument."),
                   ui::vbCritical, TranslateText(kResponseTitle));
    });
    // Out of range is not a measured value: no number is stored, and judging fails it.
    com::IgnoreErrors([&] {
        if (auto measurement = Measurements().Find("ENGY")) measurement->SetValue(com::Variant());
    });
    mOutOfRange.insert("ENGY");
}

PulseKind CResultEnergy::StoreResult(const std::string& sResultData) {
    return StoreResult(ParseDischargeReport(sResultData));
}

PulseKind CResultEnergy::StoreResult(const DischargeReport& report) {
    mTotalPulseWidth = 0.0f;
    mEnergy = 0.0f;
    auto setType = [&](const std::string* description) {
        com::IgnoreErrors([&] {
            auto type = Measurements().Find("TYPE");
            if (!type) return;
            // Initialize sets exactly the description, unit and value type.
            type->Initialize("TYPE", description ? *description : type->DescriptionText(), "", kText);
            type->SetValue(com::Variant(std::string()));
        });
    };
    auto& state = TestLibrary();
    switch (report.Kind) {
        case PulseKind::Empty:
        case PulseKind::Unknown:
            break;
        case PulseKind::Monophasic: {
            std::string description = PulseTypeText("20612::Monophasic");
            setType(&description);
            StoreEnergy(report);
            mEnergy = static_cast<float>(ValueOf("ENGY"));
            state.DischargeEnergy = mEnergy;
            StoreField(report, 2, "PAVE");
            StoreField(report, 3, "PACT");
            StoreField(report, 4, "PULI");
            mTotalPulseWidth = static_cast<float>(ValueOf("PULI"));
            StoreField(report, 5, "PULH");
            mTotalPulseWidth = mTotalPulseWidth + static_cast<float>(ValueOf("PULH"));
            state.PulseWidth = mTotalPulseWidth;
            state.PulseMonophasic = true;
            mMonophasic = true;
            break;
        }
        case PulseKind::Biphasic: {
            std::string description;
            if (report.TypeCode == 2) description = PulseTypeText("20613::Biphasic");
            if (report.TypeCode == 3) description = PulseTypeText("20614::Pulsed Biphasic");
            setType(description.empty() ? nullptr : &description);
            SetBiphasicMeasurements();
            StoreEnergy(report);
            const char* phase1[] = {"P1PV", "P1AV", "P1PC", "P1AC", "P1PW"};
            const char* phase2[] = {"P2PV", "P2AV", "P2PC", "P2AC", "P2PW"};
            for (size_t i = 0; i < 5; ++i) StoreField(report, 2 + i, phase1[i]);
            mTotalPulseWidth = static_cast<float>(ValueOf("P1PW"));
            for (size_t i = 0; i < 5; ++i) StoreField(report, 7 + i, phase2[i]);
            mTotalPulseWidth = static_cast<float>(ValueOf("P2PW")) + mTotalPulseWidth;
            state.PulseWidth = mTotalPulseWidth;
            state.PulseMonophasic = false;
            mMonophasic = false;
            break;
        }
    }
    return report.Kind;
}

void CResultEnergy::AfterJudging() {
    for (const auto& key : mOutOfRange) {
        if (auto measurement = Measurements().Find(key)) {
            measurement->SetStatus(kFailed);
            SetStatusValue(kFailed);
        }
    }
}

void CResultEnergy::StoreWaveForm(const com::Variant& vData) {
    com::IgnoreErrors([&] {
        auto waveform = std::make_shared<CWaveform>();
        mWaveform = waveform;
        waveform->SetIncludeInReport(true);
        waveform->Initialize(vData);
    });
}

void CResultEnergy::PublishPulseValues() const {
    auto& state = TestLibrary();
    state.PulseWidth = mTotalPulseWidth;
    state.DischargeEnergy = mEnergy;
    state.PulseMonophasic = mMonophasic;
}

bool CResultEnergy::HasDialog() { return !Comment().empty() || mWaveform != nullptr; }

std::shared_ptr<tessig::IDialog> CResultEnergy::CreateDialog() {
    com::IgnoreErrors([&] { SetFirmwareVersion(mFWVersion); });
    PublishPulseValues();
    return CResultFrame::CreateDialog();
}

void CResultEnergy::ResetForLoad() {
    mTotalPulseWidth = 0.0f;
    mEnergy = 0.0f;
    mOutOfRange.clear();
    mLoadedMeasurements = false;
}

std::shared_ptr<CMeasurement> CResultEnergy::MeasurementForLoad(const std::string& key) {
    auto measurement = Measurements().Find(key);
    if (!measurement) {
        SetBiphasicMeasurements();
        measurement = Measurements().Find(key);
    }
    return measurement;
}

void CResultEnergy::MeasurementLoaded(const std::shared_ptr<CMeasurement>& measurement) {
    mLoadedMeasurements = true;
    std::string key = measurement->Key();
    double value = 0.0;
    com::IgnoreErrors([&] {
        if (measurement->Value().IsNumeric()) value = measurement->Value().ToDouble();
    });
    if (key == "PULI" || key == "PULH" || key == "P2PW") mTotalPulseWidth = mTotalPulseWidth + static_cast<float>(value);
    if (key == "P1PW") mTotalPulseWidth = static_cast<float>(value);
    if (key == "ENGY") {
        mEnergy = static_cast<float>(value);
        TestLibrary().DischargeEnergy = mEnergy;
    }
    // A measured number stored failed without a value was out of the analyzer's range; it
    // stays failed when the result is judged again.
    if (measurement->ValueType() == ervMeasured && measurement->Value().IsEmpty() && measurement->Status() == kFailed)
        mOutOfRange.insert(key);
}

void CResultEnergy::LoadFinished() {
    // The pulse type follows from the measurement set, whatever language the stored
    // descriptions were written in.
    if (mLoadedMeasurements) mMonophasic = !Measurements().Contains("P1PW");
}

bool CResultEnergy::LoadOwnChild(const std::shared_ptr<tessig::IXmlElement>& child,
                                 const std::shared_ptr<tessig::IProtocol>& iprLog) {
    std::string name = child->Name();
    if (name == "Waveform") {
        auto waveform = std::make_shared<CWaveform>();
        mWaveform = waveform;
        waveform->Load(child, iprLog);
        return true;
    }
    if (name == "FWVersion") {
        mFWVersion = child->Text();
        SetFirmwareVersion(mFWVersion);
        return true;
    }
    return false;
}

void CResultEnergy::SaveOwnChildren(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner,
                                    const std::shared_ptr<tessig::IXmlElement>& element) {
    if (mWaveform && mWaveform->ValueCount() > 0)
        if (auto stored = mWaveform->Save(ixdOwner)) element->AppendChild(stored);
    element->AddTextElement("FWVersion", mFWVersion);
}

void CResultEnergy::BeforePrint() {
    PublishPulseValues();
    SetFirmwareVersion(mFWVersion);
}

void CResultEnergy::AfterTable(const std::shared_ptr<tessig::IReport>& report) {
    if (report->Mode() == 3 && (report->Options() & 8) != 0 && mWaveform) mWaveform->PrintReport(report);
}

}  // namespace vandrel
