#include "guide/CWaveform.h"

#include "model/PlugInIds.h"
#include "model/ReportErrors.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "guide/CWaveformPrinter.h"
#include "host/Services.h"
#include "host/IErrorService.h"
#include "host/IProtocol.h"
#include "host/IUtility.h"
#include "host/IReport.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"

namespace vandrel {
namespace {

constexpr const char* kSource = "TessigVandrelK40Test.CWaveForm";

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

void RemoveCrLf(std::string& text) {
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 2);
}

// A sample is a current that a 32-bit float holds; a number beyond its range (a garbled field,
// a damaged document) is none, as it could not be stored and read back.
bool ToSample(double value, float& sample) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    sample = static_cast<float>(value);
    return true;
}

std::string TrimSpaces(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

void CWaveform::Initialize(const com::Variant& vWaveData) {
    std::string reply;
    // A reply that has no text (Null, an object) holds no samples: the samples stay as they were.
    if (!com::IgnoreErrors([&] { reply = vWaveData.ToString(); })) return;
    std::vector<std::string> fields = Split(reply, ',');
    // The analyzer ends its list with a separator: the last field is no sample.
    int32_t last = static_cast<int32_t>(fields.size()) - 1;
    mlValueCount = last - 1;
    if (last < 1) return;  // fewer than two fields: the samples stay as they were
    fields.pop_back();
    for (std::string& field : fields) {
        // The reply may carry line ends inside the list; twice, as a removal can join a CR
        // and an LF that were apart.
        RemoveCrLf(field);
        RemoveCrLf(field);
        field = TrimSpaces(field);
    }
    std::vector<float> samples(fields.size(), 0.0f);
    for (size_t i = 0; i < fields.size(); ++i) {
        // A sample is written with five or six characters ("12.50", "100.25"); a field of
        // another length is garbled on the line and takes the number of the field before it.
        // A number no sample can hold is garbled in the same way.
        bool rightLength = fields[i].size() == 5 || fields[i].size() == 6;
        if (!(rightLength && ToSample(com::Val(fields[i]), samples[i])) && i > 0)
            ToSample(com::Val(fields[i - 1]), samples[i]);
    }
    masValues = std::move(samples);
}

void CWaveform::Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn,
                     const std::shared_ptr<tessig::IProtocol>& iprLog) {
    int32_t group = iprLog ? iprLog->OpenGroup("", "") : 0;
    // A waveform that cannot be loaded is none, and the host hears why the curve is gone.
    bool loaded = ReportErrors(kSource, [&] {
        if (!ixeIn) throw com::Error(com::errors::eeInvalidArgument, kSource, "No waveform element to load.");
        std::vector<std::string> fields = Split(ixeIn->Text(), ',');
        std::vector<float> samples;
        samples.reserve(fields.size());
        for (const std::string& field : fields) {
            float sample = 0.0f;
            if (!ToSample(com::Val(field), sample))
                throw com::Error(com::errors::eeInvalidArgument, kSource,
                                 "The stored waveform holds a sample that is no current (\"" + field.substr(0, 40) + "\").");
            samples.push_back(sample);
        }
        if (auto child = ixeIn->FindChild("PrintWaveform", 0)) mfIncludeInReport = child->Text() == "True";
        masValues = std::move(samples);
        mlValueCount = static_cast<int32_t>(masValues.size()) - 1;
    });
    if (!loaded) mlValueCount = 0;
    if (iprLog) iprLog->CloseGroup(group);
}

std::shared_ptr<tessig::IXmlElement> CWaveform::Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner) {
    if (mlValueCount <= 0) return nullptr;
    try {
        std::shared_ptr<tessig::IXmlElement> element = ixdOwner ? ixdOwner->CreateElement("Waveform") : nullptr;
        if (!element) tessig::ErrorService()->Raise(kSection, com::errors::eeResultCreate, kSource, 3);
        auto utility = tessig::Utility();
        std::string text;
        int32_t last = std::min<int32_t>(mlValueCount, static_cast<int32_t>(masValues.size()) - 1);
        for (int32_t i = 0; i <= last; ++i) {
            if (i > 0) text += ',';
            text += utility->NumberToText(com::Variant(masValues[i]));
        }
        element->SetText(text);
        element->AddTextElement("PrintWaveform", mfIncludeInReport ? "True" : "False");
        return element;
    } catch (const com::Error& error) {
        // A document that makes no element fails the save; any other failure leaves the curve out
        // of the stored result, and the host hears why.
        if (error.Number() == com::errors::eeResultCreate) tessig::ErrorService()->Raise("", 0, "", 1);
        tessig::ErrorService()->Report(error, kSource);
        return nullptr;
    }
}

void CWaveform::PrintReport(const std::shared_ptr<tessig::IReport>& iarReport) {
    if (!mfIncludeInReport || !iarReport) return;
    std::string title = iarReport->Translate(kSection, "20600::Defibrillator Discharge Curve", {});
    auto printer = com::CreateObjectAs<CWaveformPrinter>("TessigVandrelK40Test.CWaveformPrinter");
    // The chart reports a part it cannot draw itself.
    printer->PrintCurve(shared_from_this(), title, iarReport);
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CWaveform", vandrel::CWaveform)
