/*
 * Stores and restores an energy test's result: the discharge measurements plus a pulse-type row,
 * the firmware version and an optional waveform. A discharge report goes through StoreResult,
 * which derives the total pulse width, the energy and the pulse kind and publishes them to the
 * shared library state; a load rebuilds the same values from each loaded measurement and from the
 * measurement set. Before a dialog or a printout, PublishPulseValues and SetFirmwareVersion push
 * this result's values again, because by then the shared state may hold another result's.
 */
#include "testtypes/defib/energy/CResultEnergy.h"

#include "guide/CWaveform.h"
#include "host/IReport.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "model/CMeasurement.h"
#include "model/MMiscUtils.h"
#include "model/TestLibraryState.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/defib/common/DischargeMeasurements.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {

const MeasurementTable& CResultEnergy::Table() {
    // The shared discharge measurements plus a text-valued TYPE row with no limits.
    static const MeasurementTable table = WithDischargeMeasurements({
        {"TYPE", "20615::Type", "", ervText, "", MeasurementDef::NoLimit, MeasurementDef::kBothSets, false},
    });
    return table;
}

CResultEnergy::CResultEnergy()
    : CResultDischarge({.Source = "CResultEnergy",
                        .LoadTitleId = "20235::Loading Energy Test result data",
                        .DialogProgId = "TessigVandrelK40Test.XDischargeWaveform"},
                       Table()) {}

// Read when the analyzer is identified and saved as the FWVersion child.
void CResultEnergy::AnalyzerIdentified() { mFWVersion = GetFirmwareVersion(); }

double CResultEnergy::ValueOf(const char* key) const {
    // A missing or non-numeric measurement reads as 0, so an energy stored without a value counts
    // as 0 J.
    auto measurement = const_cast<CResultEnergy*>(this)->Measurements().Find(key);
    return measurement && measurement->Value().IsNumeric() ? measurement->Value().ToDouble() : 0.0;
}

void CResultEnergy::StoreEnergy(const DischargeReport& report) {
    // A report without an energy field measured no energy; unlike the other defibrillator tests,
    // the energy test does not tell it as one out of range.
    if (report.Has(1)) StoreDischargeEnergy(Measurements(), report);
    else StoreDischargeField(Measurements(), report, 1, "ENGY");
}

PulseKind CResultEnergy::StoreResult(const std::string& sResultData) {
    return StoreResult(ParseDischargeReport(sResultData));
}

PulseKind CResultEnergy::StoreResult(const DischargeReport& report) {
    // Width and energy are cleared first, so a report that StoreDischarge rejects leaves zeros;
    // mMonophasic keeps its earlier value then.
    mTotalPulseWidth = 0.0f;
    mEnergy = 0.0f;
    if (!StoreDischarge(report)) return report.Kind;
    auto& state = TestLibrary();
    mMonophasic = report.Kind == PulseKind::Monophasic;
    // Monophasic: width = PULI + PULH and the energy comes from ENGY. Any other kind: width = P1PW
    // + P2PW, e.g. 6 and 4 give 10, and the energy stays 0 and is not published.
    if (mMonophasic) {
        mEnergy = static_cast<float>(ValueOf("ENGY"));
        state.DischargeEnergy = mEnergy;
        mTotalPulseWidth = static_cast<float>(ValueOf("PULI")) + static_cast<float>(ValueOf("PULH"));
    } else {
        mTotalPulseWidth = static_cast<float>(ValueOf("P2PW")) + static_cast<float>(ValueOf("P1PW"));
    }
    state.PulseWidth = mTotalPulseWidth;
    state.PulseMonophasic = mMonophasic;
    return report.Kind;
}

void CResultEnergy::StoreWaveForm(const com::Variant& vData) {
    auto waveform = std::make_shared<CWaveform>();
    // A new waveform replaces any earlier one and is marked for inclusion in the report.
    mWaveform = waveform;
    waveform->SetIncludeInReport(true);
    waveform->Initialize(vData);  // a garbled curve keeps what it could read
}

void CResultEnergy::PublishPulseValues() const {
    auto& state = TestLibrary();
    state.PulseWidth = mTotalPulseWidth;
    state.DischargeEnergy = mEnergy;
    state.PulseMonophasic = mMonophasic;
}

// A dialog is offered when there is a comment or a waveform.
bool CResultEnergy::HasDialog() { return !Comment().empty() || mWaveform != nullptr; }

std::shared_ptr<tessig::IDialog> CResultEnergy::CreateDialog() {
    SetFirmwareVersion(mFWVersion);
    PublishPulseValues();
    return CResultFrame::CreateDialog();
}

void CResultEnergy::ResetForLoad() {
    CResultDischarge::ResetForLoad();
    // Cleared so that MeasurementLoaded can accumulate from zero for the element being loaded.
    mTotalPulseWidth = 0.0f;
    mEnergy = 0.0f;
    mLoadedMeasurements = false;
}

void CResultEnergy::MeasurementLoaded(const std::shared_ptr<CMeasurement>& measurement) {
    mLoadedMeasurements = true;
    std::string key = measurement->Key();
    double value = measurement->Value().IsNumeric() ? measurement->Value().ToDouble() : 0.0;
    // PULI, PULH and P2PW add to the running width; P1PW sets the total to its own value instead
    // of adding.
    if (key == "PULI" || key == "PULH" || key == "P2PW") mTotalPulseWidth = mTotalPulseWidth + static_cast<float>(value);
    if (key == "P1PW") mTotalPulseWidth = static_cast<float>(value);
    if (key == "ENGY") {
        mEnergy = static_cast<float>(value);
        // The energy is published to the shared state as soon as it loads.
        TestLibrary().DischargeEnergy = mEnergy;
    }
}

void CResultEnergy::LoadFinished() {
    // The pulse type follows from the measurement set, whatever language the stored
    // descriptions were written in.
    if (mLoadedMeasurements) mMonophasic = !Measurements().Contains("P1PW");
}

bool CResultEnergy::LoadOwnChild(const std::shared_ptr<tessig::IXmlElement>& child,
                                 const std::shared_ptr<tessig::IProtocol>& iprLog) {
    std::string name = child->Name();
    // A stored waveform replaces the current one, even when the stored curve is empty.
    if (name == "Waveform") {
        auto waveform = std::make_shared<CWaveform>();
        mWaveform = waveform;
        waveform->Load(child, iprLog);
        return true;
    }
    if (name == "FWVersion") {
        mFWVersion = child->Text();
        // The version goes to the shared state as well, so a dialog opened straight after loading
        // shows it.
        SetFirmwareVersion(mFWVersion);
        return true;
    }
    // Every other child goes to the discharge base.
    return CResultDischarge::LoadOwnChild(child, iprLog);
}

void CResultEnergy::SaveOwnChildren(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner,
                                    const std::shared_ptr<tessig::IXmlElement>& element) {
    // An empty waveform is not saved; FWVersion is written every time, even when empty.
    if (mWaveform && mWaveform->ValueCount() > 0)
        if (auto stored = mWaveform->Save(ixdOwner)) element->AppendChild(stored);
    element->AddTextElement("FWVersion", mFWVersion);
    CResultDischarge::SaveOwnChildren(ixdOwner, element);
}

void CResultEnergy::BeforePrint() {
    PublishPulseValues();
    SetFirmwareVersion(mFWVersion);
}

void CResultEnergy::AfterTable(const std::shared_ptr<tessig::IReport>& report) {
    // The waveform prints only in report mode 3 with the option bit of value 8 set, and only when
    // a waveform exists.
    if (report->Mode() == 3 && (report->Options() & 8) != 0 && mWaveform) mWaveform->PrintReport(report);
}

}  // namespace vandrel
