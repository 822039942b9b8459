#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "host/CErrorService.h"
#include "host/ILimit.h"
#include "host/ILimitData.h"
#include "host/IStandard.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/MessageBoxes.h"

// The dialog container is built into both plug-in libraries (each hands out its own), so a
// process that loads both holds its class twice by design: not a fault to stop on.
extern "C" const char* __asan_default_options() { return "detect_odr_violation=0"; }

namespace fuzz {

namespace {
std::shared_ptr<tessig::CErrorService>& Errors() {
    static std::shared_ptr<tessig::CErrorService> errors;
    return errors;
}
}  // namespace

void SetUpProcess(const char* programPath) {
    std::string registry = "/tmp/tessig_fuzz_registry_" + std::to_string(::getpid()) + ".xml";
    ::setenv("TESSIG_REGISTRY", registry.c_str(), 1);
    ::unsetenv("TESSIG_CONNECTOR");
    if (programPath && !std::getenv("TESSIG_PLUGIN_DIR")) {
        std::error_code ec;
        auto program = std::filesystem::canonical(programPath, ec);
        if (!ec) ::setenv("TESSIG_PLUGIN_DIR", (program.parent_path().parent_path() / "lib").c_str(), 1);
    }
    tessig::ResetServices();
    Errors() = std::make_shared<tessig::CErrorService>();
    tessig::SetErrorService(Errors());
    ui::MessageBoxes::Instance().SetResponder([](const ui::MessageBox& box) { return box.DefaultAnswer(); });
}

void ClearRecords() {
    ui::MessageBoxes::Instance().ClearRecord();
    if (Errors()) Errors()->Clear();
}

JudgingBench MakeJudgingBench(const char* progId, int32_t testId) {
    JudgingBench bench;
    bench.Element = com::CreateObjectAs<tessig::ITestElement>(progId);
    bench.Element->Initialize("VandrelK40", testId, testId);
    auto standard = bench.Element->Limits()->CreateStandard("FUZZ", "Every limit enabled");
    for (const auto& limit : standard->Limits()) {
        limit->SetFormula(0, "");
        limit->SetFormula(1, "");
        limit->SetBoundEnabled(0, true);
        limit->SetBoundValue(0, 1000);
        limit->SetBoundEnabled(1, true);
        limit->SetBoundValue(1, -1000);
    }
    bench.Selected = tessig::CreateStandardCollection();
    bench.Selected->Add(standard);
    return bench;
}

}  // namespace fuzz
