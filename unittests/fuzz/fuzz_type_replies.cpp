// libFuzzer target: the replies each test type reads from the analyzer, one target for all of
// them. The first byte chooses the reader, the rest is what the analyzer sent: the discharge
// reports of the charge-time, synchronisation, battery-capacity and pulse-repetition tests,
// the pacemaker's pulse readings and its refractory and sensitivity replies, and the
// acknowledgements that every run (the ECG simulations among them) reads command by command.
// A measured reply is stored in the type's result, judged against a standard whose every limit
// is enabled, saved, and loaded into a fresh result that must reach the same status.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "host/ILimit.h"
#include "host/ILimitData.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITestElement.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "testtypes/defib/batcap/CConfigBatCap.h"
#include "testtypes/defib/batcap/CResultBatCap.h"
#include "testtypes/defib/charge/CConfigCharge.h"
#include "testtypes/defib/charge/CResultCharge.h"
#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/defib/pulserep/CConfigDefib.h"
#include "testtypes/defib/pulserep/CResultDefib.h"
#include "testtypes/defib/sync/CConfigSync.h"
#include "testtypes/defib/sync/CResultSync.h"
#include "testtypes/frame/ReplyFrame.h"
#include "testtypes/pacer/common/CConfigPacerMeasure.h"
#include "testtypes/pacer/common/PacerSetupChain.h"
#include "testtypes/pacer/pulse/CResultPacerPar.h"
#include "testtypes/pacer/pulse/PulseReading.h"
#include "testtypes/pacer/refractory/CResultPacerRef.h"
#include "testtypes/pacer/refractory/RefractoryReply.h"
#include "testtypes/pacer/sensitivity/CResultPacerSen.h"
#include "testtypes/pacer/sensitivity/SensitivityReply.h"

namespace {

// A test element of the type with a standard whose limits are all enabled and wide apart.
using Bench = fuzz::JudgingBench;

// The type's configuration as its result takes it; a type whose classes no longer fit is a
// fault of the target, found at its first input.
template <class Config>
std::shared_ptr<Config> ConfigOf(const Bench& bench) {
    auto config = std::dynamic_pointer_cast<Config>(bench.Element->Configuration());
    if (!config) std::abort();
    return config;
}

// Judges the stored result, saves it and loads it into a fresh one: the same status again.
template <class Result>
void JudgeSaveLoad(const Bench& bench, const std::shared_ptr<Result>& result,
                   const std::function<std::shared_ptr<Result>()>& fresh) {
    result->UpdateStatus(bench.Element, bench.Selected, false);
    auto document = tessig::CreateXmlDocument();
    com::IgnoreErrors([&] {
        if (auto saved = result->Save(document)) {
            auto again = fresh();
            again->Load(saved, nullptr);
            if (again->Status() != result->Status()) std::abort();
        }
    });
}

// A reply of several lines (the battery windows' and the pulse train's discharge reports).
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty() && lines.size() < 64) {
        size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

void Charge(const std::string& reply) {
    static const Bench bench = fuzz::MakeJudgingBench("TessigVandrelK40Test.CTestCharge", 200);
    auto config = ConfigOf<vandrel::CConfigCharge>(bench);
    auto make = [&] {
        auto result = std::make_shared<vandrel::CResultCharge>();
        result->Initialize(config);
        return result;
    };
    auto result = make();
    result->StoreResult(reply);
    JudgeSaveLoad<vandrel::CResultCharge>(bench, result, make);
}

void Sync(const std::string& reply) {
    static const Bench bench = fuzz::MakeJudgingBench("TessigVandrelK40Test.CTestSync", 300);
    auto config = ConfigOf<vandrel::CConfigSync>(bench);
    auto make = [&] {
        auto result = std::make_shared<vandrel::CResultSync>();
        result->Initialize(config);
        return result;
    };
    auto result = make();
    if (result->StoreResult(reply) != vandrel::ParseDischargeReport(reply).Kind) std::abort();
    JudgeSaveLoad<vandrel::CResultSync>(bench, result, make);
}

void Battery(const std::string& reply, int32_t discharges) {
    static const Bench bench = fuzz::MakeJudgingBench("TessigVandrelK40Test.CTestBatCap", 1500);
    auto config = ConfigOf<vandrel::CConfigBatCap>(bench);
    auto make = [&] {
        auto result = std::make_shared<vandrel::CResultBatCap>();
        result->Initialize(config);
        return result;
    };
    auto result = make();
    result->StoreResult(Lines(reply), discharges);
    JudgeSaveLoad<vandrel::CResultBatCap>(bench, result, make);
}

void PulseRepetition(const std::string& reply, int32_t pulses) {
    static const Bench bench = fuzz::MakeJudgingBench("TessigVandrelK40Test.CTestDefib", 1600);
    auto config = ConfigOf<vandrel::CConfigDefib>(bench);
    auto make = [&] {
        auto result = std::make_shared<vandrel::CResultDefib>();
        result->Initialize(config);
        return result;
    };
    auto result = make();
    result->StoreResult(Lines(reply), pulses);
    JudgeSaveLoad<vandrel::CResultDefib>(bench, result, make);
}

// The pacemaker's three measured replies, read by their parser and stored by their result.
template <class Result>
void Pacer(const char* progId, int32_t testId, std::string reply) {
    static const Bench bench = fuzz::MakeJudgingBench(progId, testId);
    auto config = ConfigOf<vandrel::CConfigPacerMeasure>(bench);
    auto make = [&] {
        auto result = std::make_shared<Result>();
        result->Initialize(config);
        return result;
    };
    auto result = make();
    result->StoreResult(reply);
    JudgeSaveLoad<Result>(bench, result, make);
}

void PulseReading(std::string reply) {
    std::string cut = reply;
    if (auto reading = vandrel::ParsePulseReading(cut); reading && cut.size() > vandrel::kPulseReadingLength)
        std::abort();
    Pacer<vandrel::CResultPacerPar>("TessigVandrelK40Test.CTestPacerPar", 900, reply);
}

void Refractory(const std::string& reply) {
    (void)vandrel::ParseRefractoryReply(reply);
    Pacer<vandrel::CResultPacerRef>("TessigVandrelK40Test.CTestPacerRef", 1000, reply);
}

void Sensitivity(const std::string& reply) {
    (void)vandrel::ParseSensitivityReply(reply);
    Pacer<vandrel::CResultPacerSen>("TessigVandrelK40Test.CTestPacerSen", 1100, reply);
}

// What every run reads of a command's reply: accepted, an error with its code, the analyzer
// model that its identity names.
void Acknowledgement(const std::string& reply) {
    bool accepted = vandrel::IsAcceptedReply(reply);
    bool error = vandrel::IsErrorReply(reply);
    if (accepted && error) std::abort();
    if (error) (void)vandrel::IsCommunicationErrorCode(vandrel::ErrorReplyCode(reply));
    (void)vandrel::IsSmallerModelIdent(reply);
    (void)vandrel::StripLineEnd(reply);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    fuzz::SetUpProcess((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    std::string reply(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The high bits of the first byte: how many discharges or pulses a train expects (0 to 15).
    int32_t count = data[0] >> 4;
    switch (data[0] % 8) {
        case 0: Charge(reply); break;
        case 1: Sync(reply); break;
        case 2: Battery(reply, count); break;
        case 3: PulseRepetition(reply, count); break;
        case 4: PulseReading(reply); break;
        case 5: Refractory(reply); break;
        case 6: Sensitivity(reply); break;
        case 7: Acknowledgement(reply); break;
    }
    fuzz::ClearRecords();
    return 0;
}
