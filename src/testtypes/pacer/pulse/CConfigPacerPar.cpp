#include "testtypes/pacer/pulse/CConfigPacerPar.h"

#include "host/IXmlElement.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Variant.h"
#include "testtypes/pacer/common/PacerSettings.h"

namespace vandrel {

int32_t ReadStoredWholeNumber(const std::string& text) { return com::ToLongRounded(com::Val(text)); }

CConfigPacerPar::CConfigPacerPar()
    : CConfigPacerPar({"TessigVandrelK40Test.CConfigPacerPar", "TessigVandrelK40Test.XPacerParConfig"}) {}

CConfigPacerPar::CConfigPacerPar(ConfigTraits traits)
    : CConfigFrame(std::move(traits)), mBrand(DefaultPacerBrand()), mJacks(DefaultPacerJacks()) {}

std::string CConfigPacerPar::GenerateCommand(int32_t lSelected) const {
    switch (lSelected) {
        case 0: return PacerJacksCommand(mJacks);
        case 1: return PacerLoadCommand(mPacerLoad);
        case 2: return PacerBrandCommand(mBrand);
        default: return {};
    }
}

std::shared_ptr<CConfigFrame> CConfigPacerPar::NewInstance() const { return std::make_shared<CConfigPacerPar>(); }

void CConfigPacerPar::CopySettingsFrom(const CConfigFrame& frame) {
    const auto* source = dynamic_cast<const CConfigPacerPar*>(&frame);
    if (!source) return;
    mAmplitude = source->mAmplitude;
    mRate = source->mRate;
    mJacks = source->mJacks;
    mPacerLoad = source->mPacerLoad;
    mBrand = source->mBrand;
}

void CConfigPacerPar::LoadJacks(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    std::string text;
    if (ReadChild(ixeIn, "Jacks", text)) mJacks = text;
}

void CConfigPacerPar::LoadBrand(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    std::string text;
    if (ReadChild(ixeIn, "Brand", text)) mBrand = text;
}

void CConfigPacerPar::LoadPacerLoad(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    std::string text;
    if (ReadChild(ixeIn, "Load", text)) mPacerLoad = ReadStoredWholeNumber(text);
}

void CConfigPacerPar::LoadRateAndAmplitude(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    std::string text;
    if (ReadChild(ixeIn, "Rate", text)) mRate = static_cast<float>(com::Val(text));
    if (ReadChild(ixeIn, "Amplitude", text)) mAmplitude = static_cast<float>(com::Val(text));
}

void CConfigPacerPar::SaveRateAndAmplitude(const std::shared_ptr<tessig::IXmlElement>& element) {
    AddNumber(element, "Rate", com::Variant(mRate));
    AddNumber(element, "Amplitude", com::Variant(mAmplitude));
}

void CConfigPacerPar::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    LoadJacks(ixeIn);
    LoadPacerLoad(ixeIn);
    LoadRateAndAmplitude(ixeIn);
    LoadBrand(ixeIn);
}

void CConfigPacerPar::SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) {
    element->AddTextElement("Jacks", mJacks);
    AddNumber(element, "Load", com::Variant(mPacerLoad));
    SaveRateAndAmplitude(element);
    element->AddTextElement("Brand", mBrand);
}

std::string CConfigPacerPar::JacksRow() const { return ReportRow(kPacerJacksLabel, mJacks); }
std::string CConfigPacerPar::LoadRow() const {
    return ReportRow(kPacerLoadLabel, PacerLoadValue(std::to_string(mPacerLoad)));
}
std::string CConfigPacerPar::BrandRow() const { return ReportRow(kPacerBrandLabel, mBrand); }
std::string CConfigPacerPar::RateRow() const { return ReportRow(kPacerRateLabel, PacerRateValue(mRate)); }
std::string CConfigPacerPar::AmplitudeRow() const {
    return ReportRow(kPacerAmplitudeLabel, PacerAmplitudeValue(mAmplitude));
}

std::string CConfigPacerPar::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    std::string rows;
    for (auto row : {&CConfigPacerPar::JacksRow, &CConfigPacerPar::LoadRow, &CConfigPacerPar::BrandRow})
        com::IgnoreErrors([&] { rows += (this->*row)(); });
    return rows;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigPacerPar", vandrel::CConfigPacerPar)
