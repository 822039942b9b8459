#pragma once
// The form of the measuring pacemaker editors (pulse parameters, refractory period,
// sensitivity): the input jacks (which decide the loads offered), the load, the brand, the rate
// and amplitude to set on the pacemaker and the test-guide settings. An editor gives its form's
// sizes and help text; the sensitivity editor adds its wave beside them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testtypes/pacer/common/XPacerEditorFrame.h"

namespace vandrel {

class XPacerMeasureFrame : public XPacerEditorFrame {
public:
    // What differs between the editors' forms.
    struct Form {
        float Width, Height;
        float SetupWidth;
        float OhmsWidth, LoadLabelWidth, mAWidth;
        const char* HelpText;
        float HelpTop;
    };

protected:
    explicit XPacerMeasureFrame(Form form);

    void CreateEditorControls() override;
    void FillControls() override;
    std::vector<std::shared_ptr<ui::Control>> Inputs() override;
    std::shared_ptr<ui::Control> FirstInput() override;

    // Fills the controls of the settings beyond the pacemaker input, between the load and the
    // amplitude (the sensitivity editor's wave).
    virtual void FillMoreControls() {}

    // The pacemaker input as the configuration holds it, and what each control writes.
    struct PacerInput {
        std::string Jacks;
        int32_t Load;
        std::string Brand;
        float Rate;
        float Amplitude;
    };
    virtual PacerInput StoredInput() const = 0;
    virtual void WriteJacks(const std::string& jacks) = 0;
    virtual void WriteLoad(int32_t ohms) = 0;
    virtual void WriteBrand(const std::string& brand) = 0;
    virtual void WriteRate(float rate) = 0;
    virtual void WriteAmplitude(float amplitude) = 0;

    std::shared_ptr<ui::Frame> fraSetup;

private:
    Form mForm;
};

// A measuring pacemaker editor of one configuration class.
template <class Config>
class XPacerMeasureEditor : public XConfigEditorOf<Config, XPacerMeasureFrame> {
protected:
    using XConfigEditorOf<Config, XPacerMeasureFrame>::XConfigEditorOf;
    using PacerInput = XPacerMeasureFrame::PacerInput;

    PacerInput StoredInput() const override {
        auto config = this->Configuration();
        return {.Jacks = config->Jacks(),
                .Load = config->PacerLoad(),
                .Brand = config->Brand(),
                .Rate = config->Rate(),
                .Amplitude = config->Amplitude()};
    }
    void WriteJacks(const std::string& jacks) override { this->Configuration()->SetJacks(jacks); }
    void WriteLoad(int32_t ohms) override { this->Configuration()->SetPacerLoad(ohms); }
    void WriteBrand(const std::string& brand) override { this->Configuration()->SetBrand(brand); }
    void WriteRate(float rate) override { this->Configuration()->SetRate(rate); }
    void WriteAmplitude(float amplitude) override { this->Configuration()->SetAmplitude(amplitude); }
};

}  // namespace vandrel
