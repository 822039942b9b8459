#pragma once
// The settings every measuring pacemaker test (pulse parameters, refractory period,
// sensitivity) holds: the analyzer's pacemaker input (jacks, load, brand) and the rate and
// amplitude the operator sets on the pacemaker. A type gives its class name, editor and, where
// it stores more or in another order, its own settings table.
#include <cstdint>
#include <string>

#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

class CConfigPacerMeasure : public CConfigFrame {
public:
    // The pacemaker input: the jacks, the load and the brand; empty for a name that matches no
    // current list entry.
    std::string JacksCommand() const;
    std::string LoadCommand() const;
    std::string BrandCommand() const;
    // By number: 0 the jacks, 1 the load, 2 the brand; any other number gives the empty text.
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

protected:
    explicit CConfigPacerMeasure(ConfigTraits traits);
    // By default the pacemaker settings as they stand below.
    const SettingsTable& Settings() const override;

    // The pacemaker input and the operator's settings, in the order the pulse-parameter and
    // refractory-period tests store them: "Jacks", "Load", "Rate", "Amplitude", "Brand".
    static const SettingsTable& PacerSettings();

private:
    float mAmplitude = 50.0f;
    float mRate = 60.0f;
    std::string mBrand;
    std::string mJacks;
    int32_t mPacerLoad = 50;
};

}  // namespace vandrel
