#pragma once
// The result of the energy test: the measurements of one defibrillator discharge (a
// monophasic set, or the per-phase set of a biphasic pulse), parsed from the analyzer's
// discharge report, with the discharge curve and the firmware version of the analyzer.
#include <memory>
#include <string>

#include "model/IVandrelK40Test.h"
#include "testtypes/defib/common/CResultDischarge.h"

namespace vandrel {

class IWaveform;

class CResultEnergy : public CResultDischarge, public IVandrelK40WaveformResult {
public:
    CResultEnergy();

    // The energy test's measurements: the pulse type, then the discharge rows.
    static const MeasurementTable& Table();

    // Stores the discharge report (the reply to "DREADY") and returns its pulse kind; an
    // unknown kind stores nothing.
    PulseKind StoreResult(const std::string& sResultData);
    // The same, from the report the run has parsed already.
    PulseKind StoreResult(const DischargeReport& report);
    // The run has read the analyzer's identity: its firmware version is the result's.
    void AnalyzerIdentified() override;
    using CResultFrame::UpdateStatus;
    void StoreWaveForm(const com::Variant& vData);
    void StoreFWVersion(const std::string& sFWVersion) { mFWVersion = sFWVersion; }
    const std::string& RetrieveFWVersion() const { return mFWVersion; }
    bool TypeOfPulse() const { return mMonophasic; }
    float RetrievePulseWidth() const { return mTotalPulseWidth; }
    std::shared_ptr<IWaveform> Waveform() const override { return mWaveform; }
    float Energy() const { return mEnergy; }

    // IResultData additions
    bool HasDialog() override;
    std::shared_ptr<tessig::IDialog> CreateDialog() override;

protected:
    void ResetForLoad() override;
    void MeasurementLoaded(const std::shared_ptr<CMeasurement>& measurement) override;
    bool LoadOwnChild(const std::shared_ptr<tessig::IXmlElement>& child,
                      const std::shared_ptr<tessig::IProtocol>& iprLog) override;
    void LoadFinished() override;
    void SaveOwnChildren(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner,
                         const std::shared_ptr<tessig::IXmlElement>& element) override;
    void BeforePrint() override;
    void AfterTable(const std::shared_ptr<tessig::IReport>& report) override;

private:
    void PublishPulseValues() const;
    // The energy field: a value out of the analyzer's range is shown to the operator and kept
    // as not measured, so that the result fails.
    void StoreEnergy(const DischargeReport& report) override;
    double ValueOf(const char* key) const;

    std::shared_ptr<IWaveform> mWaveform;
    std::string mFWVersion;
    float mTotalPulseWidth = 0.0f;
    float mEnergy = 0.0f;
    bool mMonophasic = false;
    bool mLoadedMeasurements = false;
};

}  // namespace vandrel
