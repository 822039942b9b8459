#pragma once
// The settings of the arrhythmia wave test: the arrhythmia (a code of the arrhythmia table),
// the ECG amplitude and the simulation time, and for the arrhythmias that take them the Mono
// VTach rate, the Poly VTach type and the atrial and ventricular pacing pulses. Builds the
// analyzer's wave, pacing and ECG amplitude commands.
#include <cstdint>
#include <string>

#include "testtypes/ecg/common/CConfigEcgFrame.h"

namespace vandrel {

class CConfigArr : public CConfigEcgFrame, public IEcgDuration {
public:
    // GenerateCommand's numbers.
    static constexpr int32_t kWave = 0;
    static constexpr int32_t kPacing = 1;
    static constexpr int32_t kAmplitude = 2;
    static constexpr int32_t kVentricularPacing = 3;

    CConfigArr();

    // kWave GenerateWaveCommand, kPacing PacingCommand, kAmplitude EcgAmplitudeCommand,
    // kVentricularPacing VentricularPacingCommand; any other number the empty text.
    std::string GenerateCommand(int32_t index) const;
    // The arrhythmia's pacing pulse ("ATRPACE=..." first for AV sequential, "VENTPACE=..."):
    // empty when it takes none.
    std::string PacingCommand() const;
    // The ventricular pacing pulse whatever the code.
    std::string VentricularPacingCommand() const;
    // "ECGAMPL=1.00", "." in every locale.
    std::string EcgAmplitudeCommand() const;
    // "AFIB=COARSE", "SPVWAVE=AFL", "MONOVTACH=120". A code outside the table gives its group's
    // bare command word, or nothing without a group: the run refuses such a code before it sends.
    std::string GenerateWaveCommand() const;
    // The arrhythmia's translated name and its group's text id, from the code held now.
    std::string ArrTypeName() const;
    std::string ArrGroupText() const;

    int32_t Duration() const override { return mDuration; }
    void SetDuration(int32_t value) override { mDuration = value; }
    int32_t ArrType() const { return mArrType; }
    void SetArrType(int32_t value) { mArrType = value; }
    int32_t Rate() const { return mRate; }
    void SetRate(int32_t value) { mRate = value; }
    int32_t PolyCode() const { return mPolyCode; }
    void SetPolyCode(int32_t value) { mPolyCode = value; }
    float AtrAmplitude() const { return mAtrAmplitude; }
    void SetAtrAmplitude(float value) { mAtrAmplitude = value; }
    float AtrWidth() const { return mAtrWidth; }
    void SetAtrWidth(float value) { mAtrWidth = value; }
    bool AtrPolarity() const { return mAtrPolarity; }
    void SetAtrPolarity(bool value) { mAtrPolarity = value; }
    float VentAmplitude() const { return mVentAmplitude; }
    void SetVentAmplitude(float value) { mVentAmplitude = value; }
    float VentWidth() const { return mVentWidth; }
    void SetVentWidth(float value) { mVentWidth = value; }
    bool VentPolarity() const { return mVentPolarity; }
    void SetVentPolarity(bool value) { mVentPolarity = value; }
    float ECGAmplitude() const { return mECGAmplitude; }
    void SetECGAmplitude(float value) { mECGAmplitude = value; }

    std::string ReportRows(const std::shared_ptr<tessig::IReport>& report) override;

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
    const SettingsTable& Settings() const override;

public:
    // The code held simulates an atrial (AV sequential: also a ventricular) pacing pulse.
    bool UsesAtrialPulse() const;
    bool UsesVentricularPulse() const;

private:

    int32_t mDuration = 7;
    int32_t mArrType = 100;
    int32_t mRate = 120;
    int32_t mPolyCode = 1;
    float mAtrAmplitude = 10.0f;
    float mAtrWidth = 1.0f;
    bool mAtrPolarity = true;
    float mVentAmplitude = 10.0f;
    float mVentWidth = 1.0f;
    bool mVentPolarity = true;
    float mECGAmplitude = 1.0f;
};

}  // namespace vandrel
