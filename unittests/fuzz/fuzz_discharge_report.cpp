// libFuzzer target: the analyzer's discharge report (its reply to "DREADY"). Any reply parses
// into fields or into nothing; the energy result stores it, and judges it without any limit
// enabled and against a standard with every bound enabled: each value stored as measured is
// finite and a number of a field of the report, and a result holding a value not measured
// never passes. The judged result saves and loads into a fresh result with the same status;
// none of this crashes or hangs.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "host/ILimit.h"
#include "host/ILimitData.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITestElement.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "model/MMiscUtils.h"
#include "platform/com/ClassTable.h"
#include "testtypes/defib/energy/CConfigEnergy.h"
#include "testtypes/defib/energy/CResultEnergy.h"
#include "testtypes/defib/common/DischargeReport.h"

namespace {

using Bench = fuzz::JudgingBench;

Bench& Setup() {
    static Bench bench = fuzz::MakeJudgingBench("TessigVandrelK40Test.CTestEnergy", 100);
    return bench;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    fuzz::SetUpProcess((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string reply(reinterpret_cast<const char*>(data), size);

    vandrel::DischargeReport report = vandrel::ParseDischargeReport(reply);
    for (size_t i = 0; i < report.Fields.size() && i < 64; ++i) {
        (void)report.Measured(i);
        (void)report.OutOfRange(i);
    }
    // Only a reply that is nothing but its line end is no report at all.
    if (vandrel::StripLineEnd(reply).empty() != (report.Kind == vandrel::PulseKind::Empty)) std::abort();

    auto& bench = Setup();
    auto config = std::dynamic_pointer_cast<vandrel::CConfigEnergy>(bench.Element->Configuration());
    auto result = std::make_shared<vandrel::CResultEnergy>();
    result->Initialize(config);
    vandrel::PulseKind kind = result->StoreResult(reply);
    if (kind != report.Kind) std::abort();
    fuzz::JudgeAndCheck(bench, *result, reply, "energy (100)");

    auto document = tessig::CreateXmlDocument();
    com::IgnoreErrors([&] {
        if (auto saved = result->Save(document)) {
            auto again = std::make_shared<vandrel::CResultEnergy>();
            again->Initialize(config);
            again->Load(saved, nullptr);
            if (again->Status() != result->Status())
                fuzz::Fail("energy (100): the saved result loads with another status", reply);
        }
    });
    fuzz::ClearRecords();
    return 0;
}
