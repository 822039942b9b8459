// libFuzzer target: the replies each test type reads from the analyzer, one target for all of
// them. The first byte chooses the reader, the rest is what the analyzer sent: the discharge
// reports of the charge-time, synchronisation, battery-capacity and pulse-repetition tests,
// the pacemaker's pulse readings and its refractory and sensitivity replies, and the
// acknowledgements that every run (the ECG simulations among them) reads command by command,
// and with them the operator-judged pacemaker tests (interactive, demand and asynchronous mode)
// whose verdict a refused command leaves untaken.
// A measured reply is stored in the type's result and judged without any limit enabled and
// against a standard whose every limit is enabled: every value stored as measured is finite and
// is a number of a field of the reply, and a result holding a value not measured never passes
// (its record says "F"). The judged result is saved and loaded into a fresh result that must
// reach the same status.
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
#include "model/CMeasurement.h"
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
#include "testtypes/pacer/demandasync/CConfigPacerRamp.h"
#include "testtypes/pacer/demandasync/CResultPacerRamp.h"
#include "testtypes/pacer/interactive/CConfigPacerInt.h"
#include "testtypes/pacer/interactive/CResultPacerInt.h"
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

// Saves the judged result and loads it into a fresh one: the same status again.
template <class Result>
void SaveLoad(const std::shared_ptr<Result>& result, const std::function<std::shared_ptr<Result>()>& fresh,
              std::string_view reply, const char* what) {
    auto document = tessig::CreateXmlDocument();
    com::IgnoreErrors([&] {
        if (auto saved = result->Save(document)) {
            auto again = fresh();
            again->Load(saved, nullptr);
            if (again->Status() != result->Status())
                fuzz::Fail(std::string(what) + ": the saved result loads with another status", reply);
        }
    });
}

// Judges the stored result (checking what it stored of the reply), saves it and loads it into a
// fresh one.
template <class Result>
void JudgeSaveLoad(const Bench& bench, const std::shared_ptr<Result>& result,
                   const std::function<std::shared_ptr<Result>()>& fresh, std::string_view reply, const char* what) {
    fuzz::JudgeAndCheck(bench, *result, reply, what);
    SaveLoad(result, fresh, reply, what);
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
    JudgeSaveLoad<vandrel::CResultCharge>(bench, result, make, reply, "charge time (200)");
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
    JudgeSaveLoad<vandrel::CResultSync>(bench, result, make, reply, "sync time (300)");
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
    JudgeSaveLoad<vandrel::CResultBatCap>(bench, result, make, reply, "battery capacity (1500)");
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
    JudgeSaveLoad<vandrel::CResultDefib>(bench, result, make, reply, "pulse repetition (1600)");
}

// The pacemaker's three measured replies, read by their parser and stored by their result.
template <class Result>
void Pacer(const char* progId, int32_t testId, std::string reply, const char* what) {
    static const Bench bench = fuzz::MakeJudgingBench(progId, testId);
    auto config = ConfigOf<vandrel::CConfigPacerMeasure>(bench);
    auto make = [&] {
        auto result = std::make_shared<Result>();
        result->Initialize(config);
        return result;
    };
    auto result = make();
    result->StoreResult(reply);
    JudgeSaveLoad<Result>(bench, result, make, reply, what);
}

void PulseReading(std::string reply) {
    std::string cut = reply;
    if (auto reading = vandrel::ParsePulseReading(cut); reading && cut.size() > vandrel::kPulseReadingLength)
        std::abort();
    Pacer<vandrel::CResultPacerPar>("TessigVandrelK40Test.CTestPacerPar", 900, reply, "pulse parameters (900)");
}

void Refractory(const std::string& reply) {
    (void)vandrel::ParseRefractoryReply(reply);
    Pacer<vandrel::CResultPacerRef>("TessigVandrelK40Test.CTestPacerRef", 1000, reply, "refractory period (1000)");
}

void Sensitivity(const std::string& reply) {
    (void)vandrel::ParseSensitivityReply(reply);
    Pacer<vandrel::CResultPacerSen>("TessigVandrelK40Test.CTestPacerSen", 1100, reply, "sensitivity (1100)");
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

// The operator-judged pacemaker tests: the reply to the command that starts the simulation; only
// an accepted one lets the operator judge. verdict: 0 none taken, 1 passed, 2 failed, 3 marked
// not applicable. A result without a verdict never passes.
template <class Config, class Result>
void Verdict(const char* progId, int32_t testId, const std::string& reply, int verdict, const char* what) {
    static const Bench bench = fuzz::MakeJudgingBench(progId, testId);
    auto config = ConfigOf<Config>(bench);
    auto make = [&] {
        auto result = std::make_shared<Result>();
        result->Initialize(config);
        return result;
    };
    auto result = make();
    if (!vandrel::IsAcceptedReply(reply) && verdict != 3) verdict = 0;
    if (verdict == 1 || verdict == 2) {
        for (const auto& measurement : result->Measurements()) {
            measurement->SetStatus(verdict == 1 ? vandrel::emsPassed : vandrel::emsFailed);
            measurement->SetValue(com::Variant(std::string(verdict == 1 ? "Pass" : "Fail")));
        }
    }
    result->UpdateStatus(bench.Element, verdict == 3);
    int32_t expected = verdict == 0 ? vandrel::CResultFrame::kNotTested
                       : verdict == 1 ? vandrel::CResultFrame::kPassed
                       : verdict == 2 ? vandrel::CResultFrame::kFailed
                                      : vandrel::CResultFrame::kNotApplicable;
    if (result->Status() != expected)
        fuzz::Fail(std::string(what) + ": the verdict " + std::to_string(verdict) + " gives the status " +
                       std::to_string(result->Status()),
                   reply);
    SaveLoad<Result>(result, make, reply, what);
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
        case 7:
            Acknowledgement(reply);
            // The high bits: which operator-judged test reads the reply (none, 800, 1300, 1400)
            // and the operator's verdict.
            switch ((data[0] >> 4) & 3) {
                case 1:
                    Verdict<vandrel::CConfigPacerInt, vandrel::CResultPacerInt>(
                        "TessigVandrelK40Test.CTestPacerInt", 800, reply, data[0] >> 6, "interactive pacing (800)");
                    break;
                case 2:
                    Verdict<vandrel::CConfigPacerRamp, vandrel::CResultPacerDem>(
                        "TessigVandrelK40Test.CTestPacerDem", 1300, reply, data[0] >> 6, "demand mode (1300)");
                    break;
                case 3:
                    Verdict<vandrel::CConfigPacerRamp, vandrel::CResultPacerAsync>(
                        "TessigVandrelK40Test.CTestPacerAsync", 1400, reply, data[0] >> 6, "asynchronous mode (1400)");
                    break;
            }
            break;
    }
    fuzz::ClearRecords();
    return 0;
}
