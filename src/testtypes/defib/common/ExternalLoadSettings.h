#pragma once
// The load that receives the discharges of a defibrillator test: the analyzer's 50-ohm internal
// load, or an external load of so many ohms. Its stored children ("LoadCheckValue",
// "ExternalLoad"), their rows of the settings table and its report row are written once here; a
// configuration derives from it beside CConfigFrame (through DefibSettings, or on its own).
#include <cstdint>
#include <string>

#include "testtypes/frame/SettingsTable.h"

namespace vandrel {

class ExternalLoadSettings {
public:
    virtual ~ExternalLoadSettings() = default;

    bool UseExternalLoad() const { return mLoadCheck.Flag; }
    void SetUseExternalLoad(bool value) { mLoadCheck.Flag = value; }
    int16_t LoadCheckValue() const { return mLoadCheck.Value; }
    void SetLoadCheckValue(int16_t value) { mLoadCheck.Value = value; }
    // Ohms, read as a whole number (halves to even); the stored value may hold a fraction.
    int32_t ExternalLoad() const;
    void SetExternalLoad(int32_t value) { mExternalLoad = static_cast<float>(value); }
    // The load command's value: "050" for the internal load, else the ohms with three digits.
    static std::string LoadValue(bool externalLoad, int32_t ohms);

    // For as long as it lives, the settings name the internal load the performed run used in
    // place of the external one they hold (the smaller model has none): what the run's report
    // prints and its element saves. The operator's load is back afterwards, for later runs.
    class InternalLoadOfRun {
    public:
        explicit InternalLoadOfRun(ExternalLoadSettings* settings);
        ~InternalLoadOfRun();
        InternalLoadOfRun(const InternalLoadOfRun&) = delete;
        InternalLoadOfRun& operator=(const InternalLoadOfRun&) = delete;

    private:
        ExternalLoadSettings* mSettings;
        StoredFlag mOperatorsChoice;
    };

protected:
    // "LoadCheckValue", then "ExternalLoad" while the external load is used.
    static const SettingsTable& LoadSettingsRows();
    // "External Load" with its ohms, or "Internal Load" with 50 ohms.
    std::string LoadReportRows(CConfigFrame& config) const;
    // How the report shows the external load's ohms: whole, as a run uses them; a type that
    // prints them as stored (with their fraction) says so.
    virtual bool PrintsLoadAsStored() const { return false; }

private:
    StoredFlag mLoadCheck;
    float mExternalLoad = 50.0f;

    static std::string ExternalLoadShown(const CConfigFrame& config);
};

}  // namespace vandrel
