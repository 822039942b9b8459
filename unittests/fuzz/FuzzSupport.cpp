#include "FuzzSupport.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>

#include "host/CErrorService.h"
#include "host/ILimit.h"
#include "host/ILimitData.h"
#include "host/IStandard.h"
#include "host/Services.h"
#include "host/IServiceRecord.h"
#include "model/CMeasurement.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Variant.h"
#include "platform/ui/MessageBoxes.h"
#include "testtypes/defib/common/DischargeReport.h"
#include "testtypes/defib/sync/CResultSync.h"
#include "testtypes/frame/CResultFrame.h"

// The dialog container is built into both plug-in libraries (each hands out its own), so a
// process that loads both holds its class twice by design: not a fault to stop on.
extern "C" const char* __asan_default_options() { return "detect_odr_violation=0"; }

namespace fuzz {

namespace {
std::shared_ptr<tessig::CErrorService>& Errors() {
    static std::shared_ptr<tessig::CErrorService> errors;
    return errors;
}

std::string& Folder() {
    static std::string folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    if (!Folder().empty()) std::filesystem::remove_all(Folder(), ignored);
}

// A child process that waits for the end of a pipe only this process can write to, which comes
// when this process ends, however it ends; it then removes the folder. It keeps to its own
// session, so that a Ctrl-C meant for the fuzzer does not end it first, and does nothing but
// read and exec between fork and its end (the fuzzer may run threads by then).
void WatchForTheEnd(const std::string& folder) {
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    pid_t watcher = ::fork();
    if (watcher == 0) {
        ::setsid();
        // Only the pipe is kept: the fuzzer's output and its pseudo-terminals end with it.
        ::dup2(ends[0], STDIN_FILENO);
        int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::syscall(SYS_close_range, 3u, ~0u, 0u);
        char byte = 0;
        while (::read(STDIN_FILENO, &byte, 1) < 0 && errno == EINTR) {
        }
        const char* argv[] = {"rm", "-rf", "--", folder.c_str(), nullptr};
        ::execv("/bin/rm", const_cast<char* const*>(argv));
        ::_exit(0);
    }
    ::close(ends[0]);
    if (watcher < 0) ::close(ends[1]);
    // Otherwise the writing end stays open, unwritten, for as long as this process lives.
}
}  // namespace

const std::string& TemporaryFolder() {
    if (Folder().empty()) {
        std::error_code ec;
        std::string base = std::filesystem::temp_directory_path(ec).string();
        if (ec || base.empty()) base = "/tmp";
        std::string pattern = base + "/tessig_fuzz_XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror(("fuzz: cannot make a temporary folder in " + base).c_str());
            std::abort();
        }
        Folder() = pattern;
        std::atexit(RemoveFolder);
        WatchForTheEnd(Folder());
    }
    return Folder();
}

void SetUpProcess(const char* programPath) {
    std::string registry = TemporaryFolder() + "/registry.xml";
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

    auto unlimited = bench.Element->Limits()->CreateStandard("FUZZ-OPEN", "No limit enabled");
    for (const auto& limit : unlimited->Limits()) {
        limit->SetFormula(0, "");
        limit->SetFormula(1, "");
        limit->SetBoundEnabled(0, false);
        limit->SetBoundEnabled(1, false);
    }
    bench.Unlimited = tessig::CreateStandardCollection();
    bench.Unlimited->Add(unlimited);
    return bench;
}

int32_t StoredTestId(const std::shared_ptr<tessig::IXmlElement>& stored) {
    double id = 0;
    com::IgnoreErrors([&] { id = com::Val(stored->GetAttribute("TestID")); });
    // NaN fails both tests too.
    if (!(id >= 1 && id <= std::numeric_limits<int32_t>::max())) return 0;
    return static_cast<int32_t>(id);
}

void Fail(const std::string& what, std::string_view input) {
    std::string shown;
    for (unsigned char c : input.substr(0, 600)) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        }
    }
    std::fprintf(stderr, "\n%s\ninput: \"%s\"%s\n", what.c_str(), shown.c_str(), input.size() > 600 ? "..." : "");
    std::abort();
}

namespace {

bool IsNumberChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }

// The number that starts at `at` as a reader of replies reads it, without turning an overflow
// into anything finite; none when no digit comes. Read here on its own rather than with the
// readers it checks, so that a fault of theirs cannot hide itself. `blanksInside`: blanks
// within the number are passed over (as the general text-to-number reading does), else a blank
// ends it (as a reply's field ends).
bool ReadNumberAt(std::string_view text, size_t at, bool blanksInside, double& value) {
    size_t i = at;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else if ((c != ' ' && c != '\t') || !blanksInside) {
            break;
        }
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
        size_t start = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) exponent += text[j++];
        if (j > start) number += exponent;
    }
    value = std::strtod(number.c_str(), nullptr);  // an overflow is infinite here, never 0
    return true;
}

bool IsNumberOf(double value, const std::vector<double>& numbers) {
    for (double number : numbers) {
        if (!std::isfinite(number)) continue;
        // As the field gives it or in the next unit (the pacemaker's energy comes in microjoules
        // and is kept in millijoules), stored as a single or a double: the same number within a
        // single's precision.
        for (double scaled : {number, number / 1000, number * 1000}) {
            if (value == scaled) return true;
            if (std::fabs(value - scaled) <= 1e-6 * std::fabs(scaled)) return true;
        }
    }
    return false;
}

std::string Describe(const char* what, const std::shared_ptr<vandrel::CMeasurement>& measurement, const char* fault) {
    std::string value;
    com::IgnoreErrors([&] { value = measurement->Value().ToString(); });
    return std::string(what) + ": " + measurement->Key() + " = \"" + value + "\" " + fault;
}

}  // namespace

std::vector<double> NumbersOfReply(std::string_view reply) {
    std::vector<double> numbers;
    for (size_t at = 0; at < reply.size(); ++at) {
        if (at > 0 && IsNumberChar(reply[at - 1])) continue;
        for (bool blanksInside : {true, false}) {
            double value = 0;
            if (ReadNumberAt(reply, at, blanksInside, value)) numbers.push_back(value);
        }
    }
    return numbers;
}

namespace {

// Whether the reply tells of a shock that never synchronised: an "X" in it, or a monophasic
// discharge report that ends before its sync field.
bool StatesNoSync(std::string_view reply) {
    if (reply.find('X') != std::string_view::npos) return true;
    vandrel::DischargeReport report = vandrel::ParseDischargeReport(reply);
    size_t field = 0;
    return report.Kind == vandrel::PulseKind::Monophasic && vandrel::CResultSync::SyncField(report, field) &&
           !report.Has(field);
}

}  // namespace

void CheckMeasuredValues(vandrel::CResultFrame& result, std::string_view reply, const char* what) {
    std::vector<double> numbers = NumbersOfReply(reply);
    for (const auto& measurement : result.Measurements()) {
        int32_t type = measurement->ValueType();
        if (type != vandrel::ervMeasured && type != vandrel::ervNumber) continue;
        if (measurement->NotMeasured()) continue;
        com::Variant value = measurement->Value();
        if (value.Type() == com::VarType::String) {
            double number = 0;
            std::string text = value.ToString();
            if (!com::TryParseNumber(text, number)) {
                // The one fact a reply states instead of a number: the shock never synchronised,
                // which the analyzer marks with "X", or a monophasic report ends before its sync
                // field.
                if (text != vandrel::kNoSync || !StatesNoSync(reply))
                    Fail(Describe(what, measurement, "is a text where the reply gives no such fact"), reply);
                continue;
            }
            value = com::Variant(number);
        }
        double number = 0;
        if (!com::IgnoreErrors([&] { number = value.ToDouble(); }))
            Fail(Describe(what, measurement, "is no number"), reply);
        if (!std::isfinite(number)) Fail(Describe(what, measurement, "is stored as measured but is not finite"), reply);
        if (!IsNumberOf(number, numbers))
            Fail(Describe(what, measurement, "is stored as measured but no field of the reply holds it"), reply);
    }
}

void CheckNothingUnmeasuredPasses(vandrel::CResultFrame& result, std::string_view reply, const char* what) {
    int32_t status = result.Status();
    if (status == vandrel::CResultFrame::kNotApplicable) return;
    for (const auto& measurement : result.Measurements()) {
        int32_t type = measurement->ValueType();
        if (type != vandrel::ervMeasured && type != vandrel::ervNumber) continue;
        // Nothing measured, or a shock that never synchronised ("NO SYNC").
        if (!measurement->NotMeasured() && !vandrel::IsNotANumber(measurement->Value())) continue;
        if (status == vandrel::CResultFrame::kPassed)
            Fail(std::string(what) + ": the result passed although " + measurement->Key() + " was not measured", reply);
        break;
    }
    if (status == vandrel::CResultFrame::kFailed) {
        auto record = result.ServiceRecord();
        if (record && record->Code() != "F")
            Fail(std::string(what) + ": a failed result's service record has the code \"" + record->Code() +
                     "\", not \"F\"",
                 reply);
    }
}

void JudgeAndCheck(const JudgingBench& bench, vandrel::CResultFrame& result, std::string_view reply,
                   const char* what) {
    CheckMeasuredValues(result, reply, what);
    result.UpdateStatus(bench.Element, bench.Unlimited, false);
    CheckNothingUnmeasuredPasses(result, reply, what);
    result.UpdateStatus(bench.Element, bench.Selected, false);
    CheckNothingUnmeasuredPasses(result, reply, what);
}

}  // namespace fuzz
