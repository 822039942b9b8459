#include "testtypes/pacer/demandasync/CConfigPacerRamp.h"

#include "host/IXmlElement.h"
#include "model/ValueFormat.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Variant.h"
#include "testtypes/pacer/common/PacerSettings.h"

namespace vandrel {
namespace {

// "NSR=060": the rate with at least three digits.
std::string RateCommand(int32_t rate) { return "NSR=" + FormatNumber(rate, "000"); }

std::string Whole(int32_t value) { return std::to_string(value); }

}  // namespace

CConfigPacerRamp::CConfigPacerRamp(ConfigTraits traits) : CConfigFrame(std::move(traits)) {
    mInputJacks = DefaultPacerJacks();
    mBrand = DefaultPacerBrand();
}

int32_t CConfigPacerRamp::NextRate(int32_t rate) const {
    // The direction is taken afresh from the two settings: equal rates count as rising.
    int32_t next = 0;
    bool overflow = mStartRate <= mEndRate ? __builtin_add_overflow(rate, mAutoIncDec, &next)
                                           : __builtin_sub_overflow(rate, mAutoIncDec, &next);
    if (overflow) throw com::Error(6, Traits().Source, "Overflow");
    return next;
}

std::string CConfigPacerRamp::GenerateCommand(int32_t lSelected) {
    switch (lSelected) {
        case 0: return PacerJacksCommand(mInputJacks);
        case 1: return PacerLoadCommand(LoadNumber());
        case 2: return PacerBrandCommand(mBrand);
        case 6:
            mlStepRate = mStartRate;
            return RateCommand(mStartRate);
        case 7: {
            bool rising = mStartRate <= mEndRate;
            mlStepRate = NextRate(mlStepRate);
            // Past the end the ramp stays past it: every later call gives empty text too.
            if ((rising && mlStepRate > mEndRate) || (!rising && mlStepRate < mEndRate)) return {};
            return RateCommand(mlStepRate);
        }
        default: return {};
    }
}

void CConfigPacerRamp::CopySettingsFrom(const CConfigFrame& frame) {
    const auto* source = dynamic_cast<const CConfigPacerRamp*>(&frame);
    if (!source) return;
    mAutoIncDec = source->mAutoIncDec;
    mDurStep = source->mDurStep;
    mStartRate = source->mStartRate;
    mEndRate = source->mEndRate;
    mAmplitude = source->mAmplitude;
    mRate = source->mRate;
    mInputJacks = source->mInputJacks;
    CopyLoadFrom(*source);
    mBrand = source->mBrand;
}

void CConfigPacerRamp::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    std::string text;
    if (ReadChild(ixeIn, "InputJacks", text)) mInputJacks = text;
    if (ReadChild(ixeIn, "Load", text)) ReadLoad(text);
    if (ReadChild(ixeIn, "Brand", text)) mBrand = text;
    if (ReadChild(ixeIn, "Rate", text)) mRate = static_cast<float>(com::Val(text));
    if (ReadChild(ixeIn, "StartRate", text)) mStartRate = com::ToLongRounded(com::Val(text));
    if (ReadChild(ixeIn, "Amplitude", text)) mAmplitude = static_cast<float>(com::Val(text));
    if (ReadChild(ixeIn, "EndRate", text)) mEndRate = com::ToLongRounded(com::Val(text));
    if (ReadChild(ixeIn, "DurStep", text)) mDurStep = com::ToLongRounded(com::Val(text));
    if (ReadChild(ixeIn, "AutoIncDec", text)) mAutoIncDec = com::ToLongRounded(com::Val(text));
}

void CConfigPacerRamp::SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) {
    element->AddTextElement("InputJacks", mInputJacks);
    AddNumber(element, "Load", StoredLoad());
    element->AddTextElement("Brand", mBrand);
    AddNumber(element, "Rate", com::Variant(mRate));
    AddNumber(element, "Amplitude", com::Variant(mAmplitude));
    AddNumber(element, "StartRate", com::Variant(mStartRate));
    AddNumber(element, "EndRate", com::Variant(mEndRate));
    AddNumber(element, "DurStep", com::Variant(mDurStep));
    AddNumber(element, "AutoIncDec", com::Variant(mAutoIncDec));
}

std::string CConfigPacerRamp::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    std::string rows;
    std::string bpm = " " + TranslateText("20211::BPM");
    com::IgnoreErrors([&] { rows += ReportRow(kPacerJacksLabel, mInputJacks); });
    com::IgnoreErrors([&] { rows += ReportRow(kPacerBrandLabel, mBrand); });
    com::IgnoreErrors([&] { rows += ReportRow(kPacerLoadLabel, PacerLoadValue(LoadEntryText())); });
    com::IgnoreErrors([&] { rows += ReportRow(kPacerRateLabel, PacerRateValue(mRate)); });
    com::IgnoreErrors([&] { rows += ReportRow(kPacerAmplitudeLabel, PacerAmplitudeValue(mAmplitude)); });
    com::IgnoreErrors([&] { rows += ReportRow("20115::Starting rate", Whole(mStartRate) + bpm); });
    com::IgnoreErrors([&] { rows += ReportRow("20116::Ending rate", Whole(mEndRate) + bpm); });
    com::IgnoreErrors([&] {
        rows += ReportRow("20573::Duration per step", Whole(mDurStep) + " " + TranslateText("20201::s"));
    });
    com::IgnoreErrors([&] { rows += ReportRow("20118::Auto increment/ decrement amount", Whole(mAutoIncDec) + bpm); });
    return rows;
}

// ---- Asynchronous mode ------------------------------------------------------------------------

CConfigPacerAsync::CConfigPacerAsync()
    : CConfigPacerRamp({"TessigVandrelK40Test.CConfigPacerAsync", "TessigVandrelK40Test.XPacerAsyncConfig", true,
                        false}) {}

std::shared_ptr<CConfigFrame> CConfigPacerAsync::NewInstance() const { return std::make_shared<CConfigPacerAsync>(); }

double CConfigPacerAsync::LoadNumber() const { return com::Val(mLoad); }

// The text's number as plain decimal text: "0050" is kept as "50".
void CConfigPacerAsync::ReadLoad(const std::string& text) { mLoad = com::NumberText(com::Val(text)); }

void CConfigPacerAsync::SetLoadFromEntry(const std::string& entry) { ReadLoad(entry); }

void CConfigPacerAsync::CopyLoadFrom(const CConfigPacerRamp& source) {
    if (const auto* async = dynamic_cast<const CConfigPacerAsync*>(&source)) mLoad = async->mLoad;
}

// ---- Demand mode ------------------------------------------------------------------------------

CConfigPacerDem::CConfigPacerDem()
    : CConfigPacerRamp({"TessigVandrelK40Test.CConfigPacerDem", "TessigVandrelK40Test.XPacerDemConfig", true,
                        false}) {}

std::shared_ptr<CConfigFrame> CConfigPacerDem::NewInstance() const { return std::make_shared<CConfigPacerDem>(); }

void CConfigPacerDem::ReadLoad(const std::string& text) { mLoad = com::ToLongRounded(com::Val(text)); }

void CConfigPacerDem::SetLoadFromEntry(const std::string& entry) { ReadLoad(entry); }

void CConfigPacerDem::CopyLoadFrom(const CConfigPacerRamp& source) {
    if (const auto* demand = dynamic_cast<const CConfigPacerDem*>(&source)) mLoad = demand->mLoad;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigPacerAsync", vandrel::CConfigPacerAsync)
TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CConfigPacerDem", vandrel::CConfigPacerDem)
