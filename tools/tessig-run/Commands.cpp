#include "tessig-run/Commands.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <memory>
#include <vector>

#include "host/CErrorService.h"
#include "host/CInstrumentService.h"
#include "host/CProtocol.h"
#include "host/CReport.h"
#include "host/CReportJudgement.h"
#include "host/CRegistry.h"
#include "host/CXmlDocument.h"
#include "host/IMeasurement2.h"
#include "host/CTestSetup.h"
#include "host/IConfigData.h"
#include "host/ILimitData.h"
#include "host/IMeasurement.h"
#include "host/IMtiList.h"
#include "host/IMtiRecord.h"
#include "host/IPlugIn.h"
#include "host/IRegistry.h"
#include "host/IResultData.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITessigZKVQuery.h"
#include "host/ITestElement.h"
#include "host/ITestElementInfo.h"
#include "host/ITestGroup.h"
#include "host/IXmlElement.h"
#include "host/IXmlElementList.h"
#include "host/ITranslator.h"
#include "host/IXmlFileDocument.h"
#include "host/HostErrors.h"
#include "model/TestTypeRecord.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/com/FileWrite.h"
#include "platform/ui/Beep.h"
#include "platform/ui/MessageBoxes.h"
#include "tessig-run/Configuration.h"
#include "tessig-run/InputFile.h"
#include "tessig-run/Interrupt.h"
#include "tessig-run/Operator.h"
#include "tessig-run/SimulatorPort.h"

namespace tessig_run {

std::string MeasurementValueText(const std::shared_ptr<tessig::IMeasurement>& measurement) {
    if (!measurement) return "";
    std::string value;
    // The display text comes from the plug-in, which knows the value's format; a value without a
    // text (an object) shows as none.
    com::IgnoreErrors([&] {
        auto display = com::QueryInterface<tessig::IMeasurement2>(measurement);
        com::Variant text = display ? display->GetResultValue(2) : measurement->Value();
        value = text.IsEmpty() || text.IsNull() ? std::string() : text.ToString();
    });
    if (value.find_first_not_of(' ') != std::string::npos) return value;
    const int32_t type = measurement->ValueType();
    return type == 1 || type == 2 ? tessig::kNotMeasured : "";
}

namespace {

constexpr const char* kPlugInProgId = "TessigVandrelK40.CVandrelK40PlugIn";
constexpr const char* kQueryProgId = "TessigVandrelK40VTI.CVandrelK40Query";
constexpr const char* kDocumentRoot = "TessigDocument";
constexpr const char* kAnalyzerList = "Analyzers";
// What a technician checks when no analyzer answered.
constexpr const char* kNoAnalyzerAdvice =
    "check that the analyzer is switched on, that its cable is plugged in, that it is on the port given "
    "(--port N; TESSIG_SERIAL_PORTS maps ports to devices) and that its remote setting lets it be controlled "
    "over the serial line";

// The plug-in's settings key, as its installation creates it; the plug-in fills in its values.
constexpr const char* kSettingsKey = "Software\\Marrick\\tessig\\VandrelK40";

void EnsureSettingsKey() {
    auto registry = tessig::CreateRegistry();
    bool present = true;
    // A registry that cannot be read is the plug-in's to report, naming what is wrong with it.
    com::IgnoreErrors([&] { present = registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, kSettingsKey); });
    if (present) return;
    try {
        registry->CreateKey(tessig::HKEY_LOCAL_MACHINE, kSettingsKey);
    } catch (const com::Error& e) {
        // Without its settings the plug-in would only find its catalogue missing.
        throw CommandError(exitPlugIn, "the plug-in's settings cannot be created: " + e.Description());
    }
}

std::shared_ptr<tessig::IPlugIn> LoadPlugIn(const std::shared_ptr<tessig::IProtocol>& log) {
    EnsureSettingsKey();
    std::shared_ptr<tessig::IPlugIn> plugIn;
    try {
        plugIn = com::CreateObjectAs<tessig::IPlugIn>(kPlugInProgId);
    } catch (const com::Error& e) {
        throw CommandError(exitPlugIn, "cannot load the plug-in: " + e.Description());
    }
    try {
        plugIn->Initialize(log);
    } catch (const com::Error& e) {
        throw CommandError(exitPlugIn, "the plug-in did not initialise: " + e.Description() + " (" +
                                           com::HexNumber(e.Number()) + ")");
    }
    return plugIn;
}

// A document named on the command line: read as every input file is (a file that cannot be read
// is refused with exit 9), then parsed (a malformed one is exit 5).
std::shared_ptr<tessig::IXmlFileDocument> ReadDocument(const std::string& path, const char* what) {
    auto document = std::make_shared<tessig::CXmlDocument>();
    try {
        document->LoadFileText(ReadInputFile(path, what), path);
    } catch (const com::Error& e) {
        throw CommandError(exitBadDocument, std::string("cannot read the ") + what + ": " + e.Description());
    }
    if (!document->DocumentElement()) throw CommandError(exitBadDocument, std::string("the ") + what + " " + path + " is empty");
    return document;
}

// Every error reported through the error service is shown on stderr as it comes; the host
// counts them to tell whether a load went wrong.
std::vector<tessig::CErrorService::Entry> gReported;

// Registry writes that failed during a run (the analyzer's record, the settings): the plug-in
// reports them to the host instead of failing the test. Shown as every reported error is, and
// counted so that a run that lost them does not end as a plain success.
int CountRegistryFailures() {
    int count = 0;
    for (const auto& entry : gReported) count += entry.Number == tessig::errors::eeRegStore;
    return count;
}

void ShowReportedErrors() {
    auto service = std::dynamic_pointer_cast<tessig::CErrorService>(tessig::ErrorService());
    if (!service) {
        service = std::make_shared<tessig::CErrorService>();
        tessig::SetErrorService(service);
    }
    service->SetListener([](const tessig::CErrorService::Entry& entry) {
        gReported.push_back(entry);
        std::fprintf(stderr, "tessig-run: error reported by %s: %s (%s)\n",
                     entry.ReportedBy.empty() ? entry.Source.c_str() : entry.ReportedBy.c_str(),
                     entry.Description.c_str(), com::HexNumber(entry.Number).c_str());
    });
}

// Every command reads the plug-in's settings from the registry, and a run keeps the analyzer's
// record there: without a place for it the command ends before the plug-in is loaded.
void RequireRegistryPlace() {
    try {
        tessig::CRegistry::RequirePlace();
    } catch (const com::Error& e) {
        throw CommandError(exitPlugIn, "the plug-in cannot be loaded: " + e.Description());
    }
}

// A command writes its registry changes as it ends; when another program holds the registry
// for a change of its own, the wait is told rather than left to look like a hang.
void TellRegistryWaits() {
    tessig::CRegistry::SetLockWaitListener([](const std::string& store) {
        std::fprintf(stderr,
                     "tessig-run: waiting for the registry %s, which another program holds for a change of its own; "
                     "this ends once it lets go\n",
                     store.c_str());
    });
}

// The messages of a load's log, on stderr, each under the groups it stands in; groups that hold
// no message (every element opens a few) are left out.
void ShowLog(const tessig::CProtocol& log, const std::string& what) {
    std::vector<const tessig::CProtocol::Line*> groups;  // the open groups above the next line
    std::vector<bool> shown;
    bool any = false;
    for (const auto& line : log.Lines()) {
        size_t depth = static_cast<size_t>(std::max(0, line.Depth));
        if (groups.size() > depth) {
            groups.resize(depth);
            shown.resize(depth);
        }
        if (line.IsGroup) {
            groups.push_back(&line);
            shown.push_back(false);
            continue;
        }
        if (!any) std::fprintf(stderr, "tessig-run: the message log of loading %s:\n", what.c_str());
        any = true;
        for (size_t i = 0; i < groups.size(); ++i) {
            if (shown[i]) continue;
            std::fprintf(stderr, "  %s[%s]\n", std::string(2 * i, ' ').c_str(), groups[i]->Text.c_str());
            shown[i] = true;
        }
        std::string number = line.Number ? com::HexNumber(line.Number) + " " : "";
        std::fprintf(stderr, "  %s(%d) %s%s\n", std::string(2 * depth, ' ').c_str(), line.Level, number.c_str(),
                     line.Text.c_str());
    }
}

// A time as the report and the stored document show it: "2024-05-02 10:15:00 +0200".
std::string TimeText(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local) ? text : "";
}

// The analyzer record of a result, from the analyzer list of the document or the run.
std::shared_ptr<tessig::IMtiRecord> AnalyzerOf(const std::shared_ptr<tessig::IMtiList>& list, const std::string& owner,
                                              int32_t id) {
    for (int32_t i = 1; list && id > 0 && i <= list->Count(); ++i) {
        auto record = list->Item(i);
        if (!record || record->ID() != id || (!owner.empty() && !record->Owner().empty() && record->Owner() != owner))
            continue;
        return record;
    }
    return nullptr;
}

std::string AnalyzerText(const std::shared_ptr<tessig::IMtiRecord>& record) {
    if (!record) return "";
    return record->MtiType() + ", serial " + record->SerialNo() + ", firmware " + record->FWVersion();
}

// What the host knows of an element for its heading in the report.
struct Performed {
    std::shared_ptr<tessig::ITestElement> Element;
    std::string When;  // empty when it was not performed (or the document does not say)
    bool Simulated = false;               // the document marks it as measured by the simulator
    std::vector<std::string> LoadErrors{};  // the errors reported while it was loaded
};

// Whether the analyzer simulator measured the element: its analyzer names itself so, or the
// document marked the element when it was saved.
bool MeasuredBySimulator(const Performed& item, const std::shared_ptr<tessig::IMtiList>& analyzers) {
    if (item.Simulated) return true;
    auto result = item.Element->Result();
    auto record = result ? AnalyzerOf(analyzers, item.Element->PlugInID(), result->MTIID()) : nullptr;
    return record && tessig::IsSimulatorSerial(record->SerialNo());
}

// The standards an element was judged against: those selected for the run, or the element's
// own when a document is loaded.
std::shared_ptr<tessig::IStandardCollection> StandardsOf(const std::shared_ptr<tessig::ITestElement>& element,
                                                         const std::shared_ptr<tessig::ITestSetup>& setup) {
    auto standards = setup ? setup->SelectedStandards() : nullptr;
    if (standards && standards->Count() > 0) return standards;
    auto limits = element->Limits();
    return limits ? limits->Standards() : nullptr;
}

tessig::Judgement JudgementOf(const std::shared_ptr<tessig::ITestElement>& element,
                              const std::shared_ptr<tessig::ITestSetup>& setup) {
    return tessig::JudgeResult(element->Result(), StandardsOf(element, setup), "VandrelK40");
}

tessig::CReport::ElementHeading HeadingOf(const Performed& item, const std::shared_ptr<tessig::ITestSetup>& setup) {
    tessig::CReport::ElementHeading heading;
    auto& element = item.Element;
    auto analyzers = setup->MtiList();
    if (auto info = element->Info()) heading.Name = tessig::Translator()->Translate(element->PlugInID(), info->Name());
    heading.TestType = element->TestID();
    if (auto result = element->Result()) {
        heading.Status = result->Status();
        heading.Comment = result->Comment();
        heading.Analyzer = AnalyzerText(AnalyzerOf(analyzers, element->PlugInID(), result->MTIID()));
    }
    tessig::Judgement judgement = JudgementOf(element, setup);
    heading.NoLimits = judgement.NoLimits();
    heading.NotMeasured = judgement.NotMeasured;
    heading.Simulated = MeasuredBySimulator(item, analyzers);
    heading.LoadErrors = item.LoadErrors;
    heading.Performed = item.When;
    return heading;
}

// The element's navigation request to the host, in words.
const char* NavigationText(int32_t code) {
    switch (code) {
        case tessig::ITestSetup::navNext: return "go on to the next element";
        case tessig::ITestSetup::navPrevious: return "go back to the previous element";
        case tessig::ITestSetup::navAbort: return "abort the test sequence";
        case tessig::ITestSetup::navSkip: return "skip this element";
        default: return "unknown request";
    }
}

// An output file is checked before anything is run, so that no measurement is made only to be
// lost at the end: it names a file (not a folder, a FIFO or a device, which the atomic save
// cannot replace), not marked read-only, in a folder that exists and takes a new file. The
// folder is tried with a file of the check's own, removed at once: nothing is left behind.
void RequireWritable(const std::string& path, const char* option) {
    if (path.empty()) return;
    auto refuse = [&](const std::string& why) {
        throw CommandError(exitError, std::string(option) + " " + path + ": " + why + "; nothing was run");
    };
    const std::string target = com::WriteTarget(path);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) refuse("it is a folder (name a file in it)");
        if (!S_ISREG(info.st_mode)) refuse("it is no plain file (a FIFO, a device or a socket cannot take a saved file)");
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) refuse("the file is read-only");
    } else if (errno != ENOENT) {
        refuse(std::string("it cannot be reached (") + std::strerror(errno) + ")");
    }
    std::string folder = std::filesystem::path(target).parent_path().string();
    if (folder.empty()) folder = ".";
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        refuse("the folder " + folder + " does not exist");
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) refuse("the folder " + folder + " is read-only");
    std::string probe = folder + "/.tessig-run-check-" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) refuse("the folder " + folder + " takes no new file (" + std::strerror(errno) + ")");
    ::close(fd);
    ::unlink(probe.c_str());
}

// The record of a test type, as its library declares it; none for an id no type has (left to
// the catalogue to refuse) or when the test library cannot be loaded (reported when the run
// creates its element).
const vandrel::TestTypeRecord* RecordOf(int32_t testId) {
    const vandrel::TestTypeRecord* record = nullptr;
    com::IgnoreErrors([&] { record = com::CreateObjectAs<vandrel::ITestTypes>(vandrel::kTestTypesProgId)->Find(testId); });
    return record;
}

// A test type whose run goes on until the operator's Stop cannot be ended by the built-in
// operator: the refusal says what the type needs from the operator, and the script that gives
// it. A type without measurements is judged by the operator's verdict.
void RefuseRunUntilStop(int32_t testId) {
    const vandrel::TestTypeRecord* record = RecordOf(testId);
    if (!record || !record->RunsUntilStop) return;
    const bool verdict = !record->Measurements;
    throw CommandError(exitUsage, "test type " + std::to_string(testId) + " runs until the operator's Stop" +
                                      (verdict ? " and takes the operator's verdict: give them" : ": give it") +
                                      " with --operator SCRIPT (press start, sleep MS, press stop, wait-result, " +
                                      (verdict ? "verdict pass|fail, " : "") +
                                      "press next) or --interactive; nothing was run");
}

void PrintResult(const Performed& item, const std::shared_ptr<tessig::ITestSetup>& setup) {
    auto& element = item.Element;
    auto info = element->Info();
    std::printf("%s (test type %d)\n", info ? tessig::Translator()->Translate("VandrelK40", info->Name()).c_str() : "test", element->TestID());
    auto result = element->Result();
    if (!result) {
        std::printf("  no result\n");
        return;
    }
    std::printf("  status: %s\n", tessig::StatusText(JudgementOf(element, setup)).c_str());
    // The key column is as wide as the longest key, so that keys such as "TYPE-M-0" keep their
    // rows in column.
    int keyWidth = 6;
    for (int32_t i = 1; i <= result->MeasurementCount(); ++i)
        if (auto m = result->Measurement(com::Variant(i)))
            keyWidth = std::max(keyWidth, static_cast<int>(m->Key().size()));
    for (int32_t i = 1; i <= result->MeasurementCount(); ++i) {
        auto m = result->Measurement(com::Variant(i));
        if (!m) continue;
        std::string value = MeasurementValueText(m);
        bool notMeasured = value == tessig::kNotMeasured;
        // A unit goes with a number: a text the analyzer gave instead ("NO SYNC") stands alone.
        size_t first = value.find_first_not_of(' ');
        bool number = first != std::string::npos &&
                      (std::isdigit(static_cast<unsigned char>(value[first])) ||
                       (first + 1 < value.size() && std::strchr("-+.,", value[first]) &&
                        std::isdigit(static_cast<unsigned char>(value[first + 1]))));
        std::printf("  %-*s %-32s %12s %-4s %s\n", keyWidth, m->Key().c_str(),
                    tessig::Translator()->Translate("VandrelK40", m->Description()).c_str(), notMeasured ? "" : value.c_str(),
                    number ? m->Unit().c_str() : "", notMeasured ? tessig::kNotMeasured : tessig::StatusWord(m->Status()).c_str());
    }
    if (MeasuredBySimulator(item, setup->MtiList())) std::printf("  measured by the %s\n", tessig::kSimulatedNote);
}

void WriteReport(const std::string& path, const std::vector<Performed>& elements,
                 const std::shared_ptr<tessig::ITestSetup>& setup, const std::string& subject) {
    auto report = std::make_shared<tessig::CReport>();
    report->SetMode(3);  // the full report, with the waveforms
    report->SetDocumentHeading({"Test report", subject, TimeText(std::time(nullptr))});
    for (auto& item : elements) {
        report->BeginElement(HeadingOf(item, setup));
        item.Element->PrintReport(report, setup);
    }
    bool html = ReportIsHtml(path);
    try {
        // Written whole or not at all: a failed write keeps the previous report. The HTML goes to
        // the file as it is made.
        if (html)
            com::WriteFileAtomically(
                path, [&](const com::PieceWriter& write) { report->WriteHtml("Test report", write); },
                com::errors::eeDeviceIO, "tessig-run");
        else
            com::WriteFileAtomically(path, report->PlainText(), com::errors::eeDeviceIO, "tessig-run");
    } catch (const com::Error& e) {
        throw CommandError(exitError, "cannot write the report: " + e.Description());
    }
}

// The host's document: the analyzers that measured (the results name them by id) and the
// elements, each with the time it was performed.
void SaveDocument(const std::string& path, const std::vector<Performed>& elements,
                  const std::shared_ptr<tessig::IMtiList>& analyzers) {
    auto document = com::RequireInterface<tessig::IXmlFileDocument>(tessig::CreateXmlDocument(), "IXmlFileDocument");
    auto root = document->CreateElement(kDocumentRoot);
    document->SetDocumentElement(root);
    if (analyzers && analyzers->Count() > 0) {
        auto list = root->AppendChild(document->CreateElement(kAnalyzerList));
        for (int32_t i = 1; i <= analyzers->Count(); ++i) {
            auto record = analyzers->Item(i);
            if (!record) continue;
            auto stored = list->AppendChild(document->CreateElement("Analyzer"));
            stored->SetAttribute("Owner", record->Owner());
            stored->SetAttribute("ID", std::to_string(record->ID()));
            stored->SetAttribute("Type", record->MtiType());
            stored->SetAttribute("SerialNo", record->SerialNo());
            stored->SetAttribute("FWVersion", record->FWVersion());
        }
    }
    for (auto& item : elements)
        if (auto saved = item.Element->Save(document, 0)) {
            if (!item.When.empty()) saved->SetAttribute("Performed", item.When);
            // The mark stays with the element when it is copied into another document.
            if (MeasuredBySimulator(item, analyzers)) saved->SetAttribute("Simulated", "1");
            root->AppendChild(saved);
        }
    try {
        document->Save(path);
    } catch (const com::Error& e) {
        throw CommandError(exitError, "cannot save the document: " + e.Description());
    }
}

// The standards selected for the run. A new element has none of its own: as the host does, it
// gets each standard of its catalogue template that the run uses (all, or those named on the
// command line by their short or complete name) through CreateStandard, which copies it from
// the catalogue. Standards the element already has (from a loaded configuration) count too.
std::shared_ptr<tessig::IStandardCollection> SelectStandards(const std::shared_ptr<tessig::IPlugIn>& plugIn,
                                                             const std::shared_ptr<tessig::ITestElement>& element,
                                                             const std::vector<std::string>& names) {
    auto limits = element->Limits();
    if (!limits) return tessig::CreateStandardCollection();
    auto wanted = [&](const std::shared_ptr<tessig::IStandard>& standard) {
        if (names.empty()) return true;
        for (auto& name : names)
            if (name == standard->AlphaName() || name == standard->CompleteName()) return true;
        return false;
    };
    auto has = [&](const std::shared_ptr<tessig::IStandard>& standard) {
        auto own = limits->Standards();
        return own && own->Item(0, standard->AlphaName(), standard->CompleteName()) != nullptr;
    };
    auto tests = plugIn->Tests();
    auto templateElement = tests ? tests->Find(element->TestID()) : nullptr;
    auto catalogue = templateElement && templateElement->Limits() ? templateElement->Limits()->Standards() : nullptr;
    for (int32_t i = 1; catalogue && i <= catalogue->Count(); ++i)
        if (auto standard = catalogue->Item(i); standard && wanted(standard) && !has(standard))
            limits->CreateStandard(standard->AlphaName(), standard->CompleteName());

    auto selected = tessig::CreateStandardCollection();
    std::vector<bool> used(names.size(), false);
    auto own = limits->Standards();
    for (int32_t i = 1; own && i <= own->Count(); ++i) {
        auto standard = own->Item(i);
        if (!standard || !wanted(standard)) continue;
        for (size_t n = 0; n < names.size(); ++n)
            if (names[n] == standard->AlphaName() || names[n] == standard->CompleteName()) used[n] = true;
        selected->Add(standard);
    }
    for (size_t n = 0; n < names.size(); ++n) {
        if (used[n]) continue;
        // The standards there are (the catalogue's and the element's own), by the names
        // --standard takes.
        std::vector<std::string> there;
        for (const auto& collection : {catalogue, own})
            for (int32_t i = 1; collection && i <= collection->Count(); ++i) {
                auto standard = collection->Item(i);
                if (!standard) continue;
                std::string name = standard->AlphaName();
                if (!standard->CompleteName().empty() && standard->CompleteName() != name)
                    name += " (\"" + standard->CompleteName() + "\")";
                if (std::find(there.begin(), there.end(), name) == there.end()) there.push_back(name);
            }
        std::string list;
        for (const auto& name : there) list += (list.empty() ? "" : ", ") + name;
        throw CommandError(exitUsage, "the element has no standard \"" + names[n] + "\"; " +
                                          (list.empty() ? std::string("it has none") : "its standards: " + list));
    }
    return selected;
}

// A command's registry changes are written once, as it ends (the plug-in is gone by then), and
// a wait for another program's lock is told. A change that cannot be written is reported as the
// plug-in reports one during a run, and a command that would have succeeded ends with exit 7.
int WithRegistryChanges(const std::function<int()>& command) {
    RequireRegistryPlace();
    TellRegistryWaits();
    tessig::RegistryBatch registryChanges;
    int code = command();
    try {
        registryChanges.End();
    } catch (const com::Error& e) {
        tessig::ErrorService()->Report(e, "tessig-run");
        if (code == exitPassed) return exitError;
    }
    return code;
}

int ListCatalogue() {
    ShowReportedErrors();
    auto log = std::make_shared<tessig::CProtocol>();
    auto plugIn = LoadPlugIn(log);
    auto tests = plugIn->Tests();
    for (int32_t i = 1; tests && i <= tests->Count(); ++i) {
        auto element = tests->Item(i);
        if (!element) continue;
        auto info = element->Info();
        auto translate = [](const std::string& text) { return tessig::Translator()->Translate("VandrelK40", text); };
        std::printf("%5d  %-40s %s\n", element->TestID(), info ? translate(info->Name()).c_str() : "",
                    info ? translate(info->Description()).c_str() : "");
    }
    return exitPassed;
}

// "a.xml", "a.xml and b.html".
std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// What an interruption did to the run, in words; empty where there was none.
std::string InterruptionText(const ScriptedOperator& scripted) {
    if (!scripted.Interrupted() && !interrupt::Received()) return {};
    return std::string("interrupted by ") + interrupt::Name(interrupt::Received()) + ": " +
           (scripted.Started() ? "the run was stopped and nothing was saved"
                               : "the guide was closed before a run; nothing was run");
}

int PerformRun(const Options& options) {
    // Everything the command line names is checked before the analyzer is touched.
    RequireWritable(options.OutFile, "--out");
    RequireWritable(options.ReportFile, "--report");
    RequireReadable(options.ConfigFile, "configuration");
    RequireReadable(options.OperatorScript, "operator script");
    if (!options.Simulator) KeepFullWaitsOnAPort(options.Port);
    if (options.OperatorScript.empty() && !options.Interactive) RefuseRunUntilStop(options.TestID);
    interrupt::Install();
    ShowReportedErrors();
    auto log = std::make_shared<tessig::CProtocol>();
    auto instruments = std::make_shared<tessig::CInstrumentService>();
    tessig::SetInstrumentService(instruments);

    // The simulator answers on a pseudo-terminal that becomes the only serial port.
    std::unique_ptr<SimulatorPort> simulator;
    if (options.Simulator) simulator = std::make_unique<SimulatorPort>(options.SimModel, options.TestID, options.SimOptions);
    else if (options.Port) MapOnlyPort(options.Port, true);

    std::vector<Action> script = DefaultScript();
    try {
        if (!options.OperatorScript.empty())
            script = ParseScript(ReadInputFile(options.OperatorScript, "operator script"), options.OperatorScript);
    } catch (const CommandError&) {
        throw;  // a script that cannot be read has its own exit code
    } catch (const std::runtime_error& e) {
        throw CommandError(exitBadDocument, e.what());
    }

    auto plugIn = LoadPlugIn(log);
    std::shared_ptr<tessig::ITestElement> element;
    try {
        element = plugIn->CreateTest(options.TestID);
    } catch (const com::Error& e) {
        if (e.Number() == com::errors::eeNoTemplate)
            throw CommandError(exitUnknownTest, "no test type " + std::to_string(options.TestID) +
                                                    " in the catalogue (`tessig-run list` shows the test types)");
        throw;
    }
    if (!element) throw CommandError(exitUnknownTest, "no test type " + std::to_string(options.TestID));

    if (!options.ConfigFile.empty()) {
        // A stored configuration, and the element's expected results when the file holds them.
        // A value that does not load is reported and left at its default by the element; a
        // run on such settings would judge against limits nobody set, so it is refused.
        auto document = ReadDocument(options.ConfigFile, "configuration");
        try {
            ApplyConfiguration(document->DocumentElement(), options.ConfigFile, element, log);
        } catch (const CommandError&) {
            ShowLog(*log, options.ConfigFile);
            throw;
        }
        ShowLog(*log, options.ConfigFile);
    }

    auto setup = std::make_shared<tessig::CTestSetup>();
    setup->SetSelectedStandards(SelectStandards(plugIn, element, options.Standards));
    setup->SetMtiList(tessig::CreateMtiList());

    auto scripted = std::make_unique<ScriptedOperator>(options.Interactive ? std::vector<Action>{} : script,
                                                        options.Interactive, options.Patience, options.OperatorScript);
    scripted->SetTestType(options.TestID);
    // A run that ends at once because no analyzer answered says so in the guide as it ends.
    scripted->SetRunEndReason([&]() -> std::string {
        auto result = element->Result();
        if ((!result || result->Status() == 0) && !instruments->Calls().empty()) return "no analyzer answered";
        return "";
    });
    // The guide's result area tells the element's status by the judgement the reports use.
    scripted->SetJudgement([&] { return JudgementOf(element, setup); });
    // The plug-in's tones (its prompts to the operator) ring the terminal's bell; where the
    // output is no terminal, they are noted as a line.
    bool terminal = isatty(STDOUT_FILENO) != 0;
    ui::Sounds::Instance().SetPlayer([terminal](const ui::Tone& tone) {
        if (terminal) std::fputs("\a", stdout);
        else std::printf("[tone] %d Hz, %d ms\n", tone.Frequency, tone.Duration);
        std::fflush(stdout);
    });
    scripted->Begin();
    element->Perform(setup);
    scripted->End();
    ui::Sounds::Instance().SetPlayer(nullptr);
    if (!scripted->Refusal().empty()) throw CommandError(exitUsage, scripted->Refusal());
    std::string when = TimeText(std::time(nullptr));

    auto result = element->Result();
    int32_t status = result ? result->Status() : 0;
    std::vector<Performed> performed{{element, status != 0 ? when : std::string()}};
    PrintResult(performed[0], setup);
    std::vector<int32_t> navigations = setup->Navigations();
    // What the element told the host to do next, and whether it reported the test done.
    for (int32_t code : navigations) std::printf("  navigation: %d (%s)\n", code, NavigationText(code));
    // An interrupted run saves nothing, whatever the element reported (a Stop before the abort
    // keeps its result in memory): the summary does not call it done.
    const std::string interruption = InterruptionText(*scripted);
    if (!interruption.empty())
        std::printf("  test done: no (%s)\n", interruption.c_str());
    else
        std::printf("  test done: %s\n", setup->Done().empty() ? "no (the element did not report a completed test)"
                                                                : "yes (the element reported a completed test)");
    if (auto list = setup->MtiList(); list && list->Count() > 0)
        for (int32_t i = 1; i <= list->Count(); ++i)
            if (auto record = list->Item(i))
                std::printf("  analyzer %d: %s, serial %s, firmware %s\n", record->ID(), record->MtiType().c_str(),
                            record->SerialNo().c_str(), record->FWVersion().c_str());
    std::fflush(stdout);

    // A run that was interrupted or whose script could not be done writes nothing.
    if (std::string text = InterruptionText(*scripted); !text.empty()) {
        std::fprintf(stderr, "tessig-run: %s\n", text.c_str());
        return interrupt::ExitCode();
    }
    // No analyzer answered: the run ended before anything could be done, and that, not a script
    // step it left undone (a verdict that no run took), is what the technician has to mend.
    const bool noAnalyzer = status == 0 && !instruments->Calls().empty();
    if (!scripted->ScriptError().empty() && !noAnalyzer)
        throw CommandError(exitBadDocument, scripted->ScriptError() + (scripted->Started()
                                                                           ? "; the run was stopped and nothing was saved"
                                                                           : "; nothing was run"));

    // Only a completed run (passed, failed or marked N/A) is saved and reported: a run that
    // completed nothing (refused, no analyzer, the line lost, aborted) leaves the files of the
    // last good run as they are. A signal while the files are written ends the program once the
    // file being written is whole; a file not begun yet is not written. What was saved is said,
    // so that a document in place is never taken for the old one.
    if (status != 0) {
        interrupt::Written written = interrupt::WriteInTurn(
            {{options.OutFile, [&] { SaveDocument(options.OutFile, performed, setup->MtiList()); }},
             {options.ReportFile,
              [&] { WriteReport(options.ReportFile, performed, setup, "tessig-run " + options.CommandLine); }}});
        if (int signal = interrupt::Received()) {
            std::string told;
            if (!written.Saved.empty()) told += " saved " + JoinNames(written.Saved);
            if (!written.NotWritten.empty())
                told += (written.Saved.empty() ? " " : "; ") + JoinNames(written.NotWritten) + " not written";
            std::fprintf(stderr, "tessig-run: interrupted by %s after the run completed:%s\n", interrupt::Name(signal),
                         told.c_str());
            return interrupt::ExitCode();
        }
    }

    if (interrupt::Received()) return interrupt::ExitCode();
    bool registryFailed = CountRegistryFailures() > 0;
    if (status == 1 || status == 3) return registryFailed ? exitError : exitPassed;
    if (status == 2) return exitFailed;
    std::string kept = options.OutFile.empty() && options.ReportFile.empty() ? "" : "; nothing was written";
    if (noAnalyzer) {
        // The built-in simulator has no cable: only its options can keep it silent.
        std::fprintf(stderr, "tessig-run: no analyzer answered%s; %s\n", kept.c_str(),
                     options.Simulator ? "the simulator's options (--sim-option) kept it silent"
                                       : NoAnalyzerAdvice(kNoAnalyzerAdvice).c_str());
        return exitNoAnalyzer;
    }
    std::fprintf(stderr, "tessig-run: the run was aborted or ended without a result%s\n", kept.c_str());
    return exitNotCompleted;
}

// The analyzers of a stored document, as the host's analyzer list.
std::shared_ptr<tessig::IMtiList> ReadAnalyzers(const std::shared_ptr<tessig::IXmlElement>& root,
                                                const std::string& path) {
    auto list = tessig::CreateMtiList();
    auto stored = root->FindChild(kAnalyzerList, 0);
    auto children = stored ? stored->Children() : nullptr;
    for (int32_t i = 0; children && i < children->Count(); ++i) {
        auto analyzer = children->Item(i);
        if (!analyzer || analyzer->Name() != "Analyzer") continue;
        std::string idText = analyzer->GetAttribute("ID");
        int32_t id = 0;
        auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
        if (ec != std::errc() || end != idText.data() + idText.size() || id <= 0)
            throw CommandError(exitBadDocument, path + ": an analyzer of the document has ID=\"" + idText +
                                                    "\", which is not a whole number above 0");
        auto record = tessig::CreateMtiRecord();
        record->Initialize(analyzer->GetAttribute("Owner"), id);
        record->SetData(analyzer->GetAttribute("Type"), analyzer->GetAttribute("SerialNo"),
                        analyzer->GetAttribute("FWVersion"));
        list->Add(record);
    }
    return list;
}

int LoadDocument(const Options& options) {
    RequireWritable(options.ReportFile, "--report");
    RequireReadable(options.Document, "document");
    interrupt::Install();
    ShowReportedErrors();
    auto document = ReadDocument(options.Document, "document");
    auto log = std::make_shared<tessig::CProtocol>();
    auto plugIn = LoadPlugIn(log);
    auto root = document->DocumentElement();
    std::vector<Performed> elements;
    // The stored elements are taken one at a time, in their order: a document that is one
    // element, or the root's "TestElement" children.
    const bool single = root->Name() == "TestElement";
    auto nextStored = [&]() -> std::shared_ptr<tessig::IXmlElement> {
        if (single) return elements.empty() ? root : nullptr;
        return root->FindChild("TestElement", 0);
    };
    if (!nextStored()) throw CommandError(exitBadDocument, options.Document + " holds no test element");
    auto setup = std::make_shared<tessig::CTestSetup>();
    setup->SetMtiList(ReadAnalyzers(root, options.Document));
    size_t reportedBefore = gReported.size();
    while (auto item = nextStored()) {
        // An interrupt ends a long load between two elements; nothing is written.
        if (interrupt::Received()) {
            std::fprintf(stderr, "tessig-run: interrupted by %s: nothing was written\n",
                         interrupt::Name(interrupt::Received()));
            return interrupt::ExitCode();
        }
        double id = com::Val(item->GetAttribute("TestID"));
        if (id <= 0) id = com::Val(item->GetAttribute("ID"));
        if (!(id >= 1 && id <= 1e9))
            throw CommandError(exitBadDocument, "a test element of the document names no test type");
        std::shared_ptr<tessig::ITestElement> element;
        try {
            element = plugIn->CreateTest(static_cast<int32_t>(id));
        } catch (const com::Error&) {
            // No template for the id: the missing element is told below.
        }
        if (!element)
            throw CommandError(exitUnknownTest, "the document names test type " + std::to_string(int32_t(id)) +
                                                    ", which the catalogue lacks");
        size_t reportedBeforeElement = gReported.size();
        try {
            element->Load(item, log);
        } catch (const com::Error& e) {
            ShowLog(*log, options.Document);
            throw CommandError(exitBadDocument, "the document cannot be loaded: " + e.Description());
        }
        Performed loaded{element, item->GetAttribute("Performed")};
        loaded.Simulated = item->GetAttribute("Simulated") == "1";
        // The report names what went wrong with this element, not only stderr.
        for (size_t i = reportedBeforeElement; i < gReported.size(); ++i)
            if (std::find(loaded.LoadErrors.begin(), loaded.LoadErrors.end(), gReported[i].Description) ==
                loaded.LoadErrors.end())
                loaded.LoadErrors.push_back(gReported[i].Description);
        elements.push_back(std::move(loaded));
        // The element holds what it read: its stored part of the parsed document goes now, so
        // that the whole parsed document and all the loaded elements are never held together.
        if (!single) root->RemoveChild(item);
    }
    // The stored tree goes before the report is made.
    root.reset();
    document.reset();
    ShowLog(*log, options.Document);
    for (auto& item : elements) PrintResult(item, setup);
    if (interrupt::Received()) return interrupt::ExitCode();
    interrupt::WriteInTurn(
        {{options.ReportFile, [&] { WriteReport(options.ReportFile, elements, setup, "tessig-run " + options.CommandLine); }}});
    if (int signal = interrupt::Received()) {
        // The report was whole before the signal was seen: it is said, not passed over.
        if (!options.ReportFile.empty())
            std::fprintf(stderr, "tessig-run: interrupted by %s: the report %s was written\n", interrupt::Name(signal),
                         options.ReportFile.c_str());
        return interrupt::ExitCode();
    }
    if (gReported.size() > reportedBefore)
        throw CommandError(exitBadDocument, options.Document + ": " + std::to_string(gReported.size() - reportedBefore) +
                                                " error(s) were reported while loading (shown above); the first: " +
                                                gReported[reportedBefore].Description);
    return exitPassed;
}

}  // namespace

int List(const Options&) { return WithRegistryChanges(ListCatalogue); }

int Perform(const Options& options) {
    // The simulator is the only port of its run; any other run reads the port map.
    if (!options.Simulator) RequireWellFormedPortMap();
    return WithRegistryChanges([&] { return PerformRun(options); });
}

int Load(const Options& options) {
    return WithRegistryChanges([&] { return LoadDocument(options); });
}

int Query(const Options& options) {
    RequireWellFormedPortMap();
    RequireRegistryPlace();
    TellRegistryWaits();
    KeepFullWaitsOnAPort(options.Port);
    MapOnlyPort(options.Port, false);
    std::shared_ptr<tessig::ITessigZKVQuery> query;
    try {
        query = com::CreateObjectAs<tessig::ITessigZKVQuery>(kQueryProgId);
    } catch (const com::Error& e) {
        throw CommandError(exitPlugIn, "cannot load the instrument query: " + e.Description());
    }
    tessig::MtiQueryResult record = query->QueryMTI(options.Port);
    if (!record.Found) {
        std::fprintf(stderr, "tessig-run: no analyzer answered on port %d; %s\n", options.Port,
                     NoAnalyzerAdvice(kNoAnalyzerAdvice).c_str());
        return exitNoAnalyzer;
    }
    // The query asks only whether an analyzer answers, and names its kind; the serial number
    // and the firmware are read by a run (perform), so they are not shown here as if missing.
    std::printf("port %d: %s\n", options.Port, record.MtiType.empty() ? "an analyzer answered" : record.MtiType.c_str());
    return exitPassed;
}

}  // namespace tessig_run
