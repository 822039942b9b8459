#include "testtypes/defib/pulserep/CConfigDefib.h"

#include <limits>

#include "host/IXmlElement.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Variant.h"

namespace vandrel {

CConfigDefib::CConfigDefib()
    : CConfigFrame({"TessigVandrelK40Test.CConfigDefib", "TessigVandrelK40Test.XDefibConfig", false, false}) {}

std::shared_ptr<CConfigFrame> CConfigDefib::NewInstance() const { return std::make_shared<CConfigDefib>(); }

void CConfigDefib::CopySettingsFrom(const CConfigFrame& frame) {
    const auto* source = dynamic_cast<const CConfigDefib*>(&frame);
    if (!source) return;
    mPresetEnergy = source->mPresetEnergy;
    mPulseCount = source->mPulseCount;
    mMinutes = source->mMinutes;
    CopyDefibSettingsFrom(*source);
}

void CConfigDefib::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    // The editor writes whole joules and counts from 1; a stored 0 is kept (the run refuses it
    // with a message), a negative number or one beyond its type is refused by name.
    ReadNumber(ixeIn, "PresetEnergy", 0.0, std::numeric_limits<double>::max(), mPresetEnergy);
    ReadNumber(ixeIn, "PulseCount", 0.0, std::numeric_limits<int32_t>::max(), mPulseCount);
    ReadNumber(ixeIn, "Minutes", 0.0, std::numeric_limits<int32_t>::max(), mMinutes);
    LoadLoadSettings(ixeIn);
}

void CConfigDefib::SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) {
    AddNumber(element, "PresetEnergy", com::Variant(mPresetEnergy));
    AddNumber(element, "PulseCount", com::Variant(mPulseCount));
    AddNumber(element, "Minutes", com::Variant(mMinutes));
    SaveLoadSettings(element);
}

std::string CConfigDefib::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    std::string rows;
    com::IgnoreErrors([&] { rows += ReportRow("20568::No. of Pulses", std::to_string(mPulseCount)); });
    com::IgnoreErrors([&] {
        rows += ReportRow("20569::No. of Minutes", std::to_string(mMinutes) + " " + TranslateText("20213::Mins"));
    });
    return rows + LoadReportRows();
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigDefib", vandrel::CConfigDefib)
