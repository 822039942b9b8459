// libFuzzer target: the analyzer's waveform sample list (its reply to "DWAVEDATA"). Any reply
// gives samples or none; the waveform saves and loads back to the same samples, and its chart
// (of lists up to 4 KB) is drawn on a report for old and new firmware and ends inside its box,
// whatever the values.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "guide/CWaveform.h"
#include "host/CReport.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "model/TestLibraryState.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    fuzz::SetUpProcess((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte chooses what the printer reads of the last discharge; the rest is the reply.
    uint8_t choice = data[0];
    std::string reply(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto& state = vandrel::TestLibrary();
    state.FirmwareVersion = (choice & 1) ? "1.02A" : "1.01";
    state.PulseMonophasic = (choice & 2) != 0;
    state.PulseWidth = static_cast<float>(choice >> 2) * 0.7f;
    state.DischargeEnergy = (choice & 0x80) ? 450.0f : 150.0f;

    auto waveform = std::make_shared<vandrel::CWaveform>();
    waveform->Initialize(com::Variant(reply));
    auto samples = waveform->Values();
    if (waveform->ValueCount() >= 0 && samples.size() != static_cast<size_t>(waveform->ValueCount()) + 1) std::abort();

    auto document = tessig::CreateXmlDocument();
    if (auto saved = waveform->Save(document)) {
        auto again = std::make_shared<vandrel::CWaveform>();
        again->Load(saved, nullptr);
        auto back = again->Values();
        if (back.size() != samples.size()) std::abort();
        for (size_t i = 0; i < back.size(); ++i)
            if (std::isfinite(samples[i]) && back[i] != samples[i]) std::abort();
    }

    // The chart of a long list draws thousands of segments; its scaling and axes are the same
    // for a short one, so long inputs are not printed (the fuzzer stays fast).
    if (size > 4096) {
        fuzz::ClearRecords();
        return 0;
    }
    waveform->SetIncludeInReport(true);
    auto report = std::make_shared<tessig::CReport>();
    int32_t start = report->CurrentY();
    waveform->PrintReport(report);
    // A fresh report has room for the chart: the report goes on below its box.
    if (report->CurrentY() != start + 3640) std::abort();

    fuzz::ClearRecords();
    return 0;
}
