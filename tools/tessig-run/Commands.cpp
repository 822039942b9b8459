#include "tessig-run/Commands.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "host/CErrorService.h"
#include "host/CInstrumentService.h"
#include "host/CProtocol.h"
#include "host/CReport.h"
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
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/com/FileWrite.h"
#include "platform/ui/MessageBoxes.h"
#include "tessig-run/Operator.h"
#include "tessig-run/SimulatorPort.h"

namespace tessig_run {
namespace {

constexpr const char* kPlugInProgId = "TessigVandrelK40.CVandrelK40PlugIn";
constexpr const char* kQueryProgId = "TessigVandrelK40VTI.CVandrelK40Query";
constexpr const char* kDocumentRoot = "TessigDocument";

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

// Registry writes that failed during a run (the analyzer's record, the settings): the plug-in
// reports them to the host instead of failing the test. Printed, and counted so that a run that
// lost them does not end as a plain success.
int PrintRegistryFailures() {
    auto errors = std::dynamic_pointer_cast<tessig::CErrorService>(tessig::ErrorService());
    int count = 0;
    for (const auto& entry : errors ? errors->Reported() : std::vector<tessig::CErrorService::Entry>{})
        if (entry.Number == tessig::errors::eeRegStore) {
            std::fprintf(stderr, "tessig-run: %s\n", entry.Description.c_str());
            ++count;
        }
    return count;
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

std::shared_ptr<tessig::IXmlFileDocument> ReadDocument(const std::string& path, const char* what) {
    auto document = com::RequireInterface<tessig::IXmlFileDocument>(tessig::CreateXmlDocument(), "IXmlFileDocument");
    try {
        document->Load(path);
    } catch (const com::Error& e) {
        throw CommandError(exitBadDocument, std::string("cannot read the ") + what + ": " + e.Description());
    }
    if (!document->DocumentElement()) throw CommandError(exitBadDocument, std::string("the ") + what + " " + path + " is empty");
    return document;
}

// The first element of that name: the element itself or one below it.
std::shared_ptr<tessig::IXmlElement> FindElement(const std::shared_ptr<tessig::IXmlElement>& element,
                                                 const std::string& name) {
    if (!element) return nullptr;
    if (element->Name() == name) return element;
    auto children = element->Children();
    for (int32_t i = 0; children && i < children->Count(); ++i)
        if (auto found = FindElement(children->Item(i), name)) return found;
    return nullptr;
}

std::string StatusText(int32_t status) {
    switch (status) {
        case 1: return "passed";
        case 2: return "failed";
        case 3: return "not applicable";
        default: return "not tested";
    }
}

void PrintResult(const std::shared_ptr<tessig::ITestElement>& element) {
    auto info = element->Info();
    std::printf("%s (test type %d)\n", info ? tessig::Translator()->Translate("VandrelK40", info->Name()).c_str() : "test", element->TestID());
    auto result = element->Result();
    if (!result) {
        std::printf("  no result\n");
        return;
    }
    std::printf("  status: %s\n", StatusText(result->Status()).c_str());
    for (int32_t i = 1; i <= result->MeasurementCount(); ++i) {
        auto m = result->Measurement(com::Variant(i));
        if (!m) continue;
        std::string value;
        com::IgnoreErrors([&] { value = m->Value().ToString(); });
        std::printf("  %-6s %-32s %12s %-4s %s\n", m->Key().c_str(),
                    tessig::Translator()->Translate("VandrelK40", m->Description()).c_str(), value.c_str(),
                    m->Unit().c_str(), StatusText(m->Status()).c_str());
    }
}

void WriteReport(const std::string& path, const std::vector<std::shared_ptr<tessig::ITestElement>>& elements,
                 const std::shared_ptr<tessig::ITestSetup>& setup) {
    auto report = std::make_shared<tessig::CReport>();
    report->SetMode(3);  // the full report, with the waveforms
    for (auto& element : elements) element->PrintReport(report, setup);
    bool html = path.size() >= 5 && (path.substr(path.size() - 5) == ".html" || path.substr(path.size() - 4) == ".htm");
    try {
        // Written whole or not at all: a failed write keeps the previous report.
        com::WriteFileAtomically(path, html ? report->Html("Test report") : report->PlainText(), com::errors::eeDeviceIO,
                                 "tessig-run");
    } catch (const com::Error& e) {
        throw CommandError(exitError, "cannot write the report: " + e.Description());
    }
}

void SaveDocument(const std::string& path, const std::vector<std::shared_ptr<tessig::ITestElement>>& elements) {
    auto document = com::RequireInterface<tessig::IXmlFileDocument>(tessig::CreateXmlDocument(), "IXmlFileDocument");
    auto root = document->CreateElement(kDocumentRoot);
    document->SetDocumentElement(root);
    for (auto& element : elements)
        if (auto saved = element->Save(document, 0)) root->AppendChild(saved);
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
    for (size_t n = 0; n < names.size(); ++n)
        if (!used[n]) throw CommandError(exitUsage, "the element has no standard \"" + names[n] + "\"");
    return selected;
}

}  // namespace

int List(const Options&) {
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

int Perform(const Options& options) {
    auto log = std::make_shared<tessig::CProtocol>();
    auto instruments = std::make_shared<tessig::CInstrumentService>();
    tessig::SetInstrumentService(instruments);

    // The simulator answers on a pseudo-terminal that becomes the only serial port.
    std::unique_ptr<SimulatorPort> simulator;
    if (options.Simulator) simulator = std::make_unique<SimulatorPort>(options.SimModel, options.SimOptions);
    else if (options.Port) MapOnlyPort(options.Port);

    std::vector<Action> script;
    try {
        script = options.OperatorScript.empty() ? DefaultScript() : ReadScript(options.OperatorScript);
    } catch (const std::runtime_error& e) {
        throw CommandError(exitBadDocument, e.what());
    }

    auto plugIn = LoadPlugIn(log);
    std::shared_ptr<tessig::ITestElement> element;
    try {
        element = plugIn->CreateTest(options.TestID);
    } catch (const com::Error& e) {
        if (e.Number() == com::errors::eeNoTemplate)
            throw CommandError(exitUnknownTest, "no test type " + std::to_string(options.TestID) + " in the catalogue");
        throw;
    }
    if (!element) throw CommandError(exitUnknownTest, "no test type " + std::to_string(options.TestID));

    if (!options.ConfigFile.empty()) {
        // A stored configuration, and the element's expected results when the file holds them.
        auto document = ReadDocument(options.ConfigFile, "configuration");
        auto data = FindElement(document->DocumentElement(), "PlugInData");
        if (!data) throw CommandError(exitBadDocument, options.ConfigFile + " holds no \"PlugInData\" element");
        try {
            element->Configuration()->Load(data, log);
            if (auto expected = FindElement(document->DocumentElement(), "ExpectedResult"))
                element->Limits()->Load(expected, log);
        } catch (const com::Error& e) {
            throw CommandError(exitBadDocument, "the configuration cannot be loaded: " + e.Description());
        }
    }

    auto setup = std::make_shared<tessig::CTestSetup>();
    setup->SetSelectedStandards(SelectStandards(plugIn, element, options.Standards));
    setup->SetMtiList(tessig::CreateMtiList());

    auto scripted = std::make_unique<ScriptedOperator>(options.Interactive ? std::vector<Action>{} : script,
                                                        options.Interactive);
    scripted->Begin();
    element->Perform(setup);
    scripted->End();

    PrintResult(element);
    std::vector<int32_t> navigations = setup->Navigations();
    for (int32_t code : navigations) std::printf("  navigation: %d\n", code);
    std::printf("  test done: %s\n", setup->Done().empty() ? "no" : "yes");
    if (auto list = setup->MtiList(); list && list->Count() > 0)
        for (int32_t i = 1; i <= list->Count(); ++i)
            if (auto record = list->Item(i))
                std::printf("  analyzer %d: %s, serial %s, firmware %s\n", record->ID(), record->MtiType().c_str(),
                            record->SerialNo().c_str(), record->FWVersion().c_str());

    if (!options.OutFile.empty()) SaveDocument(options.OutFile, {element});
    if (!options.ReportFile.empty()) WriteReport(options.ReportFile, {element}, setup);

    bool registryFailed = PrintRegistryFailures() > 0;
    auto result = element->Result();
    int32_t status = result ? result->Status() : 0;
    if (status == 1 || status == 3) return registryFailed ? exitError : exitPassed;
    if (status == 2) return exitFailed;
    if (!instruments->Calls().empty()) {
        std::fprintf(stderr, "tessig-run: no analyzer answered\n");
        return exitNoAnalyzer;
    }
    return exitFailed;
}

int Load(const Options& options) {
    auto document = ReadDocument(options.Document, "document");
    auto log = std::make_shared<tessig::CProtocol>();
    auto plugIn = LoadPlugIn(log);
    auto root = document->DocumentElement();
    std::vector<std::shared_ptr<tessig::ITestElement>> elements;
    std::vector<std::shared_ptr<tessig::IXmlElement>> stored;
    if (root->Name() == "TestElement") {
        stored.push_back(root);
    } else {
        auto children = root->Children();
        for (int32_t i = 0; children && i < children->Count(); ++i)
            if (auto child = children->Item(i); child && child->Name() == "TestElement") stored.push_back(child);
    }
    if (stored.empty()) throw CommandError(exitBadDocument, options.Document + " holds no test element");
    for (auto& item : stored) {
        double id = com::Val(item->GetAttribute("TestID"));
        if (id <= 0) id = com::Val(item->GetAttribute("ID"));
        std::shared_ptr<tessig::ITestElement> element;
        try {
            element = plugIn->CreateTest(static_cast<int32_t>(id));
        } catch (const com::Error& e) {
            throw CommandError(exitUnknownTest, "the document names test type " + std::to_string(int(id)) +
                                                    ", which the catalogue lacks");
        }
        try {
            element->Load(item, log);
        } catch (const com::Error& e) {
            std::fputs(log->Text().c_str(), stdout);
            throw CommandError(exitBadDocument, "the document cannot be loaded: " + e.Description());
        }
        elements.push_back(element);
    }
    std::fputs(log->Text().c_str(), stdout);
    for (auto& element : elements) PrintResult(element);
    if (!options.ReportFile.empty()) WriteReport(options.ReportFile, elements, std::make_shared<tessig::CTestSetup>());
    return exitPassed;
}

int Query(const Options& options) {
    MapOnlyPort(options.Port);
    std::shared_ptr<tessig::ITessigZKVQuery> query;
    try {
        query = com::CreateObjectAs<tessig::ITessigZKVQuery>(kQueryProgId);
    } catch (const com::Error& e) {
        throw CommandError(exitPlugIn, "cannot load the instrument query: " + e.Description());
    }
    tessig::MtiQueryResult record = query->QueryMTI(options.Port);
    if (!record.Found) {
        std::fprintf(stderr, "tessig-run: no analyzer answered on port %d\n", options.Port);
        return exitNoAnalyzer;
    }
    std::printf("port %d: %s, serial %s, firmware %s\n", options.Port, record.MtiType.c_str(), record.SerialNo.c_str(),
                record.FWVersion.c_str());
    return exitPassed;
}

}  // namespace tessig_run
