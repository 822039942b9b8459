// libFuzzer target: what tessig-run reads before a run. The input's first line is a command
// line, split at blanks; the rest is the file given to `perform --config`. The command line
// parses or fails with std::invalid_argument; the file is read as tessig-run reads it into a
// new element of the test type on the command line (when the command line names none that the
// catalogue has: the type the file's element names, else the energy test), so that every
// type's loader reads what the fuzzer makes of its own stored settings, and is applied or
// refused with a message naming the file. A configuration
// that was applied reported no error, and what the element then saves loads again, without an
// error, into a fresh element that saves the same; the element's report (its settings' rows)
// prints.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "host/CErrorService.h"
#include "host/CProtocol.h"
#include "host/CReport.h"
#include "host/CTestSetup.h"
#include "host/IConfigData.h"
#include "host/ILimitData.h"
#include "host/IPlugIn.h"
#include "host/IRegistry.h"
#include "host/ITestElement.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Variant.h"
#include "plugin/CVandrelK40Setup.h"
#include "tessig-run/Commands.h"
#include "tessig-run/Configuration.h"
#include "tessig-run/Options.h"

namespace {

std::shared_ptr<tessig::IPlugIn>& PlugIn() {
    static std::shared_ptr<tessig::IPlugIn> plugIn;
    return plugIn;
}

size_t ReportedCount() {
    auto service = std::dynamic_pointer_cast<tessig::CErrorService>(tessig::ErrorService());
    return service ? service->Reported().size() : 0;
}

// The command line: parsed, or refused with a reason; what it gives holds together.
tessig_run::Options ReadCommandLine(const std::string& line) {
    std::vector<std::string> words{"tessig-run"};
    std::istringstream split(line);
    for (std::string word; split >> word;) words.push_back(word);
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    tessig_run::Options options;
    try {
        options = tessig_run::ParseOptions(static_cast<int>(words.size()), argv.data());
    } catch (const std::invalid_argument& error) {
        if (std::string(error.what()).empty()) std::abort();
        return {};
    }
    if (options.Command == "perform" && !options.Help) {
        if (options.TestID < 1) std::abort();
        if (options.Port && options.Simulator) std::abort();
        if (options.Interactive && !options.OperatorScript.empty()) std::abort();
    }
    if (options.Port < 0 || options.Port > 256 || options.Patience < 100) std::abort();
    return options;
}

std::shared_ptr<tessig::ITestElement> NewElement(int32_t testId) {
    std::shared_ptr<tessig::ITestElement> element;
    if (testId >= 100 && testId <= 1600) com::IgnoreErrors([&] { element = PlugIn()->CreateTest(testId); });
    return element ? element : PlugIn()->CreateTest(100);
}

// The settings and expected results of an element, saved side by side in one document.
std::string SavedSettings(const std::shared_ptr<tessig::ITestElement>& element) {
    auto document = tessig::CreateXmlDocument();
    auto root = document->CreateElement("Configuration");
    document->SetDocumentElement(root);
    com::IgnoreErrors([&] {
        if (auto settings = element->Configuration()->Save(document)) root->AppendChild(settings);
    });
    com::IgnoreErrors([&] {
        if (auto expected = element->Limits()->Save(document)) root->AppendChild(expected);
    });
    return document->Xml();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    fuzz::SetUpProcess((*argv)[0]);
    auto registry = tessig::CreateRegistry();
    registry->CreateKey(tessig::HKEY_LOCAL_MACHINE, vandrel::kSettingsKey);
    PlugIn() = com::CreateObjectAs<tessig::IPlugIn>("TessigVandrelK40.CVandrelK40PlugIn");
    PlugIn()->Initialize(nullptr);
    if (!PlugIn()->Tests() || !PlugIn()->CreateTest(100)) {
        std::fprintf(stderr, "fuzz_run_configuration: the plug-in has no energy test in its catalogue\n");
        std::abort();
    }
    fuzz::ClearRecords();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t lineEnd = text.find('\n');
    tessig_run::Options options = ReadCommandLine(text.substr(0, lineEnd));
    std::string file = lineEnd == std::string::npos ? std::string() : text.substr(lineEnd + 1);

    auto document = tessig::CreateXmlDocument();
    try {
        document->LoadXml(file);
    } catch (const com::Error&) {
        return 0;  // tessig-run refuses a file that is not a document before it reads it
    }
    if (!document->DocumentElement()) return 0;

    int32_t testId = options.TestID;
    if (options.Command != "perform" || testId < 100 || testId > 1600 || testId % 100 != 0) {
        testId = 0;
        com::IgnoreErrors([&] {
            if (auto stored = tessig_run::FindElement(document->DocumentElement(), "TestElement"))
                testId = fuzz::StoredTestId(stored);
        });
    }
    auto element = NewElement(testId);
    auto log = std::make_shared<tessig::CProtocol>();
    size_t reportedBefore = ReportedCount();
    try {
        tessig_run::ApplyConfiguration(document->DocumentElement(), "fuzz.xml", element, log);
    } catch (const tessig_run::CommandError& error) {
        if (error.Code() != tessig_run::exitBadDocument) std::abort();
        if (std::string(error.what()).find("fuzz.xml") == std::string::npos &&
            std::string(error.what()).find("cannot be loaded") == std::string::npos)
            std::abort();
        fuzz::ClearRecords();
        return 0;
    }
    if (ReportedCount() != reportedBefore) std::abort();  // applied although an error was reported

    // What an applied configuration leaves in the element survives its own round trip.
    std::string saved = SavedSettings(element);
    auto again = tessig::CreateXmlDocument();
    again->LoadXml(saved);
    auto copy = NewElement(element->TestID());
    size_t reportedBeforeCopy = ReportedCount();
    try {
        tessig_run::ApplyConfiguration(again->DocumentElement(), "saved.xml", copy, nullptr);
    } catch (const tessig_run::CommandError& error) {
        std::fprintf(stderr, "saved:\n%s\nrefused when read again: %s\n", saved.c_str(), error.what());
        std::abort();
    }
    std::string savedAgain = SavedSettings(copy);
    if (ReportedCount() != reportedBeforeCopy || savedAgain != saved) {
        std::fprintf(stderr, "saved:\n%s\nsaved again after reading it:\n%s\n", saved.c_str(), savedAgain.c_str());
        std::abort();
    }

    // The report that `perform --report` prints of the element.
    auto report = std::make_shared<tessig::CReport>();
    auto setup = std::make_shared<tessig::CTestSetup>();
    setup->SetSelectedStandards(tessig::CreateStandardCollection());
    com::IgnoreErrors([&] { element->PrintReport(report, setup); });
    fuzz::ClearRecords();
    return 0;
}
