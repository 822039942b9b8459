#pragma once
// The settings of the asynchronous-mode (1400) and demand-mode (1300) pacemaker tests: the
// rate and amplitude the operator sets on the pacemaker, the analyzer's pacemaker input and the
// ramp of simulated heart rates (start, end, step, seconds per step). The two tests are one
// design; they differ only in how the load is held (text or whole number), which the two
// classes at the end of this header supply.
#include <cstdint>
#include <string>

#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

class CConfigPacerRamp : public CConfigFrame {
public:
    // The pacemaker input: the jacks, the load and the brand; empty for a name that matches no
    // current list entry.
    std::string JacksCommand() const;
    std::string LoadCommand() const;
    std::string BrandCommand() const;
    // The ramp's first rate (and its restart), then each next rate; empty text for a rate past
    // the end rate.
    std::string FirstRateCommand();
    std::string NextRateCommand();
    // By number: 0 the input jacks, 1 the load, 2 the brand, 6 the first rate, 7 the next
    // rate; empty text for every other number.
    std::string GenerateCommand(int32_t lSelected);

    const std::string& InputJacks() const { return mInputJacks; }
    void SetInputJacks(const std::string& value) { mInputJacks = value; }
    const std::string& Brand() const { return mBrand; }
    void SetBrand(const std::string& value) { mBrand = value; }
    float Rate() const { return mRate; }
    void SetRate(float value) { mRate = value; }
    float Amplitude() const { return mAmplitude; }
    void SetAmplitude(float value) { mAmplitude = value; }
    int32_t StartRate() const { return mStartRate; }
    void SetStartRate(int32_t value) { mStartRate = value; }
    int32_t EndRate() const { return mEndRate; }
    void SetEndRate(int32_t value) { mEndRate = value; }
    int32_t DurStep() const { return mDurStep; }
    void SetDurStep(int32_t value) { mDurStep = value; }
    int32_t AutoIncDec() const { return mAutoIncDec; }
    void SetAutoIncDec(int32_t value) { mAutoIncDec = value; }

    // The load as the editor's list shows it (plain decimal text), and the load taken from
    // the text of a list entry.
    virtual std::string LoadEntryText() const = 0;
    virtual void SetLoadFromEntry(const std::string& entry) = 0;

    std::string ReportRows(const std::shared_ptr<tessig::IReport>& report) override;

protected:
    explicit CConfigPacerRamp(ConfigTraits traits);

    // The ramp's settings around the load, which each mode stores its own way.
    static SettingsTable RampSettings(const Setting& load);
    // The table's reads, then the ramp's length: refused when it could not end within a day.
    void LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) override;

    // The load's number for the command, its stored text in a "Load" child and its report text.
    virtual double LoadNumber() const = 0;
    virtual void ReadLoad(const std::string& text) = 0;

private:
    int32_t NextRate(int32_t rate) const;

    std::string mInputJacks;
    std::string mBrand;
    float mRate = 60.0f;
    float mAmplitude = 50.0f;
    int32_t mStartRate = 60;
    int32_t mEndRate = 120;
    int32_t mDurStep = 7;
    int32_t mAutoIncDec = 5;
    // The ramp's current rate: restarted by index 6, moved by index 7. Neither stored nor copied.
    int32_t mlStepRate = 0;
};

// Asynchronous mode: the load is held as text.
class CConfigPacerAsync : public CConfigPacerRamp {
public:
    CConfigPacerAsync();
    using CConfigFrame::Load;  // the stored element's load; the setting below is the ohms
    const std::string& Load() const { return mLoad; }
    void SetLoad(const std::string& value) { mLoad = value; }
    std::string LoadEntryText() const override { return mLoad; }
    void SetLoadFromEntry(const std::string& entry) override;

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
    double LoadNumber() const override;
    void ReadLoad(const std::string& text) override;
    const SettingsTable& Settings() const override;

private:
    static void LoadRead(CConfigFrame& config);
    std::string mLoad = "50";
};

// Demand mode: the load is held as a whole number.
class CConfigPacerDem : public CConfigPacerRamp {
public:
    CConfigPacerDem();
    using CConfigFrame::Load;
    int32_t Load() const { return mLoad; }
    void SetLoad(int32_t value) { mLoad = value; }
    std::string LoadEntryText() const override { return std::to_string(mLoad); }
    void SetLoadFromEntry(const std::string& entry) override;

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
    double LoadNumber() const override { return mLoad; }
    void ReadLoad(const std::string& text) override;
    const SettingsTable& Settings() const override;

private:
    int32_t mLoad = 50;
};

}  // namespace vandrel
