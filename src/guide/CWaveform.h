/*
 * Holds one measurement's waveform samples, their count and whether the report includes it. The
 * accessors read these fields, and Resolution always answers the fixed kResolution, whatever was
 * loaded.
 */
#pragma once
// The discharge curve of one energy measurement, stored as a "Waveform" element.
#include "guide/IWaveform.h"

namespace vandrel {

class CWaveform : public IWaveform, public std::enable_shared_from_this<CWaveform> {
public:
    static constexpr int32_t kResolution = 250;

    int32_t Resolution() const override { return kResolution; }
    bool IncludeInReport() const override { return mfIncludeInReport; }
    void SetIncludeInReport(bool fIncludeInReport) override { mfIncludeInReport = fIncludeInReport; }
    // Answers the stored count, not the size of masValues.
    int32_t ValueCount() const override { return mlValueCount; }
    // Returns a copy, so callers cannot change the stored samples through it.
    std::vector<float> Values() const override { return masValues; }
    void Initialize(const com::Variant& vWaveData) override;
    void Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn,
              const std::shared_ptr<tessig::IProtocol>& iprLog) override;
    std::shared_ptr<tessig::IXmlElement> Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner) override;
    void PrintReport(const std::shared_ptr<tessig::IReport>& iarReport) override;

private:
    std::vector<float> masValues;
    int32_t mlValueCount = 0;
    bool mfIncludeInReport = false;
};

}  // namespace vandrel
