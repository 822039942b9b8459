/*
 * Implements the load settings that the defibrillator configurations share: the load command's
 * value, the rows of the settings table for the stored children, the report row, and a guard that
 * puts the internal load in place for one run. The table's callbacks receive a CConfigFrame and
 * reach these settings through Part, so every configuration they are given must derive from both
 * classes.
 */
#include "testtypes/defib/common/ExternalLoadSettings.h"

#include "model/MMiscUtils.h"
#include "model/ValueFormat.h"
#include "platform/com/Variant.h"
#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {
namespace {

// A dynamic_cast to a reference throws std::bad_cast when the frame does not derive from
// ExternalLoadSettings; it never yields null.
const ExternalLoadSettings& Part(const CConfigFrame& config) { return dynamic_cast<const ExternalLoadSettings&>(config); }

bool ExternalLoadUsed(const CConfigFrame& config) { return Part(config).UseExternalLoad(); }

// The analyzer's field ("DEFLOAD=") holds three digits.
constexpr SettingRange kThreeDigits{0, 999};

}  // namespace

int32_t ExternalLoadSettings::ExternalLoad() const { return com::ToLongRounded(mExternalLoad); }

// Examples: the internal load gives "050" whatever ohms are passed; 75 external ohms give "075";
// 150 give "150". Only a two-digit number gets the leading zero.
std::string ExternalLoadSettings::LoadValue(bool externalLoad, int32_t ohms) {
    if (!externalLoad) return "050";
    std::string load = std::to_string(ohms);
    if (load.size() == 2) load = "0" + load;
    return load;
}

// The report shows the stored float through FormatLocal when the type asks for it, else the
// rounded whole ohms that a run uses.
std::string ExternalLoadSettings::ExternalLoadShown(const CConfigFrame& config) {
    const auto& part = Part(config);
    return part.PrintsLoadAsStored() ? FormatLocal(part.mExternalLoad, "") : std::to_string(part.ExternalLoad());
}

// A null settings pointer makes both the constructor and the destructor do nothing.
ExternalLoadSettings::InternalLoadOfRun::InternalLoadOfRun(ExternalLoadSettings* settings) : mSettings(settings) {
    if (!mSettings) return;
    // The operator's flag and value are kept, then replaced by a default-constructed StoredFlag
    // while the guard lives.
    mOperatorsChoice = mSettings->mLoadCheck;
    mSettings->mLoadCheck = StoredFlag{};
}

ExternalLoadSettings::InternalLoadOfRun::~InternalLoadOfRun() {
    // Puts back exactly what the constructor saved, so later runs see the operator's load again.
    if (mSettings) mSettings->mLoadCheck = mOperatorsChoice;
}

const SettingsTable& ExternalLoadSettings::LoadSettingsRows() {
    // Built once on first use; ExternalLoad's row applies only while ExternalLoadUsed holds, so an
    // internal-load configuration neither edits nor shows the ohms.
    static const SettingsTable table = {
        {.Child = "LoadCheckValue", .Member = Bind(&ExternalLoadSettings::mLoadCheck)},
        // Ohms, kept as stored and used rounded.
        {.Child = "ExternalLoad", .Member = Bind(&ExternalLoadSettings::mExternalLoad), .Read = Reading::Whole,
         .Range = kThreeDigits, .Label = "20610::External Load", .Unit = "20210::Ohms", .Applies = ExternalLoadUsed,
         .Shown = ExternalLoadShown},
    };
    return table;
}

std::string ExternalLoadSettings::LoadReportRows(CConfigFrame& config) const {
    // The external load reports through the table's rows; the internal load is a single fixed row
    // of 50 ohms.
    if (UseExternalLoad()) return SettingsReportRows(LoadSettingsRows(), config);
    return CConfigFrame::ReportRow("20611::Internal Load", "50 " + TranslateText("20210::Ohms"));
}

}  // namespace vandrel
