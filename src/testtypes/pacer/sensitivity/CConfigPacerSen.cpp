#include "testtypes/pacer/sensitivity/CConfigPacerSen.h"

#include "host/IXmlElement.h"
#include "model/ValueFormat.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Variant.h"

namespace vandrel {
namespace {

constexpr const char* kTriangle = "20540::Triangle";
constexpr const char* kSine = "20541::Sine";
constexpr const char* kSquare = "20542::Square";

}  // namespace

const std::vector<PacerEntry>& CConfigPacerSen::WaveEntries() {
    static const std::vector<PacerEntry> entries = {{kSquare, "SQR"}, {kTriangle, "TRI"}, {kSine, "SIN"}};
    return entries;
}

std::vector<std::string> CConfigPacerSen::WaveTypeNames() {
    return {TranslateText(kTriangle), TranslateText(kSine), TranslateText(kSquare)};
}

std::vector<int32_t> CConfigPacerSen::WaveWidths() {
    std::vector<int32_t> widths;
    for (int32_t width = 1; width <= 19; ++width) widths.push_back(width);
    for (int32_t width = 20; width <= 90; width += 5) widths.push_back(width);
    for (int32_t width = 100; width <= 300; width += 25) widths.push_back(width);
    return widths;
}

CConfigPacerSen::CConfigPacerSen()
    : CConfigPacerPar({"TessigVandrelK40Test.CConfigPacerSen", "TessigVandrelK40Test.XPacerSenConfig"}),
      mWaveType(TranslateText(kTriangle)) {}

std::string CConfigPacerSen::GenerateCommand(int32_t lSelected) const {
    if (lSelected != 3) return CConfigPacerPar::GenerateCommand(lSelected);
    for (const auto& entry : WaveEntries()) {
        if (mWaveType != TranslateText(entry.Text)) continue;
        return std::string("PASRWAVE=") + entry.Word + "," + FormatNumber(mWaveWidth, "000") + "," +
               (mPolarity ? "0" : "1");
    }
    // A shape name of another language: a command without its shape would be no command.
    return {};
}

std::shared_ptr<CConfigFrame> CConfigPacerSen::NewInstance() const { return std::make_shared<CConfigPacerSen>(); }

void CConfigPacerSen::CopySettingsFrom(const CConfigFrame& frame) {
    CConfigPacerPar::CopySettingsFrom(frame);
    const auto* source = dynamic_cast<const CConfigPacerSen*>(&frame);
    if (!source) return;
    mPolarity = source->mPolarity;
    mWaveWidth = source->mWaveWidth;
    mWaveType = source->mWaveType;
}

void CConfigPacerSen::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    LoadJacks(ixeIn);
    LoadBrand(ixeIn);
    LoadPacerLoad(ixeIn);
    LoadRateAndAmplitude(ixeIn);
    std::string text;
    if (ReadChild(ixeIn, "WaveType", text)) mWaveType = text;
    if (ReadChild(ixeIn, "WaveWidth", text)) mWaveWidth = ReadStoredWholeNumber(text);
    // "True"/"False" in any case, or a number; any other text fails the load here.
    if (ReadChild(ixeIn, "Polarity", text)) mPolarity = com::Variant(text).ToBool();
}

void CConfigPacerSen::SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) {
    element->AddTextElement("Jacks", Jacks());
    element->AddTextElement("Brand", Brand());
    AddNumber(element, "Load", com::Variant(PacerLoad()));
    SaveRateAndAmplitude(element);
    element->AddTextElement("WaveType", mWaveType);
    AddNumber(element, "WaveWidth", com::Variant(mWaveWidth));
    element->AddTextElement("Polarity", mPolarity ? "True" : "False");
}

std::string CConfigPacerSen::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    std::string rows;
    for (auto row : {&CConfigPacerSen::JacksRow, &CConfigPacerSen::BrandRow, &CConfigPacerSen::LoadRow,
                     &CConfigPacerSen::RateRow, &CConfigPacerSen::AmplitudeRow})
        com::IgnoreErrors([&] { rows += (this->*row)(); });
    com::IgnoreErrors([&] { rows += ReportRow(kWaveTypeLabel, mWaveType); });
    com::IgnoreErrors([&] {
        rows += ReportRow("20565::Wave Width", std::to_string(mWaveWidth) + " " + TranslateText("20202::ms"));
    });
    com::IgnoreErrors([&] {
        rows += ReportRow("20097::Polarity", TranslateText(mPolarity ? "20098::Positive" : "20099::Negative"));
    });
    return rows;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigPacerSen", vandrel::CConfigPacerSen)
