#include "testtypes/defib/batcap/CConfigBatCap.h"

#include <clocale>

#include "host/IXmlElement.h"
#include "model/ValueFormat.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Variant.h"

namespace vandrel {
namespace {

// A mask's number with the user's decimal separator, as the report shows numbers.
std::string LocalNumber(double value, const std::string& mask) {
    std::string text = FormatNumber(value, mask);
    const char* point = std::localeconv()->decimal_point;
    if (point && *point && std::string(point) != ".")
        for (size_t at = text.find('.'); at != std::string::npos; at = text.find('.', at + 1)) text.replace(at, 1, point);
    return text;
}

}  // namespace

CConfigBatCap::CConfigBatCap()
    : CConfigFrame({"TessigVandrelK40Test.CConfigBatCap", "TessigVandrelK40Test.XBatCapConfig", false, false}) {}

int32_t CConfigBatCap::ExternalLoad() const { return com::ToLongRounded(mExternalLoad); }

std::shared_ptr<CConfigFrame> CConfigBatCap::NewInstance() const { return std::make_shared<CConfigBatCap>(); }

void CConfigBatCap::CopySettingsFrom(const CConfigFrame& frame) {
    const auto* source = dynamic_cast<const CConfigBatCap*>(&frame);
    if (!source) return;
    mPresetEnergy = source->mPresetEnergy;
    mDiscPerMin = source->mDiscPerMin;
    mTotalDisc = source->mTotalDisc;
    mUseExternalLoad = source->mUseExternalLoad;
    SetExternalLoad(source->ExternalLoad());  // through the whole-number read
    // LoadCheckValue is not copied: the copy keeps 0 and still stores "1" through the flag.
}

void CConfigBatCap::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    std::string text;
    if (ReadChild(ixeIn, "PresetEnergy", text)) mPresetEnergy = static_cast<float>(com::Val(text));
    if (ReadChild(ixeIn, "DiscPerMin", text)) mDiscPerMin = com::ToLongRounded(com::Val(text));
    if (ReadChild(ixeIn, "TotalDisc", text)) mTotalDisc = com::ToLongRounded(com::Val(text));
    if (ReadChild(ixeIn, "LoadCheckValue", text)) {
        StoredFlag flag = ReadStoredFlag(text);
        mLoadCheckValue = flag.Value;
        mUseExternalLoad = flag.Flag;
    }
    if (mUseExternalLoad && ReadChild(ixeIn, "ExternalLoad", text)) mExternalLoad = static_cast<float>(com::Val(text));
}

void CConfigBatCap::SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) {
    AddNumber(element, "PresetEnergy", com::Variant(mPresetEnergy));
    AddNumber(element, "DiscPerMin", com::Variant(mDiscPerMin));
    AddNumber(element, "TotalDisc", com::Variant(mTotalDisc));
    element->AddTextElement("LoadCheckValue", (mLoadCheckValue == 1 || mUseExternalLoad) ? "1" : "0");
    if (mUseExternalLoad) AddNumber(element, "ExternalLoad", com::Variant(mExternalLoad));
}

std::string CConfigBatCap::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    std::string rows;
    com::IgnoreErrors([&] {
        rows += ReportRow("20081::Preset Energy", LocalNumber(mPresetEnergy, "0.0") + " " + TranslateText("20200::J"));
    });
    com::IgnoreErrors([&] { rows += ReportRow("20571::Discharges/Minute", std::to_string(mDiscPerMin)); });
    com::IgnoreErrors([&] { rows += ReportRow("20570::Total Discharges", std::to_string(mTotalDisc)); });
    if (mUseExternalLoad)
        com::IgnoreErrors([&] {
            rows += ReportRow("20610::External Load", LocalNumber(mExternalLoad, "") + " " + TranslateText("20210::Ohms"));
        });
    else
        com::IgnoreErrors([&] { rows += ReportRow("20611::Internal Load", "50 " + TranslateText("20210::Ohms")); });
    return rows;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigBatCap", vandrel::CConfigBatCap)
