#pragma once
// The settings of a measuring pacemaker test: the analyzer's pacemaker input (jacks, load,
// brand) and the rate and amplitude the operator sets on the pacemaker. The pulse-parameter
// test (900) uses it as it stands; the refractory-period test (1000) prints two more report rows;
// the sensitivity test (1100) adds the wave it sends to the pacemaker's sensing input.
#include <cstdint>
#include <string>

#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

class CConfigPacerPar : public CConfigFrame {
public:
    CConfigPacerPar();

    // 0 the input jacks, 1 the load, 2 the brand; any other number, or a name that matches no
    // current list entry, gives the empty text.
    virtual std::string GenerateCommand(int32_t lSelected) const;

    float Amplitude() const { return mAmplitude; }
    void SetAmplitude(float value) { mAmplitude = value; }
    float Rate() const { return mRate; }
    void SetRate(float value) { mRate = value; }
    const std::string& Brand() const { return mBrand; }
    void SetBrand(const std::string& value) { mBrand = value; }
    const std::string& Jacks() const { return mJacks; }
    void SetJacks(const std::string& value) { mJacks = value; }
    int32_t PacerLoad() const { return mPacerLoad; }
    void SetPacerLoad(int32_t value) { mPacerLoad = value; }

    std::string ReportRows(const std::shared_ptr<tessig::IReport>& report) override;

protected:
    explicit CConfigPacerPar(ConfigTraits traits);
    std::shared_ptr<CConfigFrame> NewInstance() const override;
    const SettingsTable& Settings() const override;

    // The pacemaker input and the operator's settings, in the order the pulse test stores them.
    static const SettingsTable& PacerSettings();

private:
    float mAmplitude = 50.0f;
    float mRate = 60.0f;
    std::string mBrand;
    std::string mJacks;
    int32_t mPacerLoad = 50;
};

}  // namespace vandrel
