// libFuzzer target: a test element's Load of a whole stored element, as the host loads a
// document: the plug-in is loaded and initialised on its catalogue, a test element of the
// stored test type (the energy test when that type is not in the catalogue) is created through
// it and loads the input. Whatever the input, the load ends (with errors reported, not
// raised past the element); an element that loaded saves, and what it saved loads again into a
// fresh element that saves the same lines; its report prints.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "host/CProtocol.h"
#include "host/CReport.h"
#include "host/CTestSetup.h"
#include "host/IPlugIn.h"
#include "host/IRegistry.h"
#include "host/ITestElement.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Variant.h"
#include "plugin/CVandrelK40Setup.h"

namespace {

std::shared_ptr<tessig::IPlugIn>& PlugIn() {
    static std::shared_ptr<tessig::IPlugIn> plugIn;
    return plugIn;
}

std::shared_ptr<tessig::ITestElement> NewElement(const std::shared_ptr<tessig::IXmlElement>& stored) {
    std::shared_ptr<tessig::ITestElement> element;
    int32_t id = fuzz::StoredTestId(stored);
    if (id >= 100 && id <= 1600) com::IgnoreErrors([&] { element = PlugIn()->CreateTest(id); });
    if (!element) element = PlugIn()->CreateTest(100);
    return element;
}

std::string SavedText(const std::shared_ptr<tessig::ITestElement>& element) {
    auto document = tessig::CreateXmlDocument();
    std::shared_ptr<tessig::IXmlElement> saved;
    com::IgnoreErrors([&] { saved = element->Save(document, 0); });
    if (!saved) return {};
    document->SetDocumentElement(saved);
    return document->Xml();
}

// The lines of a saved text, in order of their text: the order of a result's measurements
// follows how the result lists them after a load, which a stored document need not match.
std::multiset<std::string> Lines(const std::string& text) {
    std::multiset<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.insert(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    fuzz::SetUpProcess((*argv)[0]);
    // The settings key without a catalogue path: the catalogue beside the plug-in library.
    auto registry = tessig::CreateRegistry();
    registry->CreateKey(tessig::HKEY_LOCAL_MACHINE, vandrel::kSettingsKey);
    PlugIn() = com::CreateObjectAs<tessig::IPlugIn>("TessigVandrelK40.CVandrelK40PlugIn");
    PlugIn()->Initialize(nullptr);
    if (!PlugIn()->Tests() || !PlugIn()->CreateTest(100)) {
        std::fprintf(stderr, "fuzz_element_load: the plug-in has no energy test in its catalogue\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto document = tessig::CreateXmlDocument();
    try {
        document->LoadXml(text);
    } catch (const com::Error&) {
        return 0;
    }
    // A document of elements (as the host saves them) or one element.
    auto stored = document->DocumentElement();
    if (stored && stored->Name() != "TestElement") stored = stored->FindChild("TestElement", 0);
    if (!stored) return 0;

    auto element = NewElement(stored);
    auto log = std::make_shared<tessig::CProtocol>();
    try {
        element->Load(stored, log);
    } catch (const com::Error&) {
        // A refused element (another plug-in, another test type) is passed on to the host.
        fuzz::ClearRecords();
        return 0;
    }

    // What a loaded element saves loads again into a fresh element that saves the same.
    std::string saved = SavedText(element);
    if (!saved.empty()) {
        auto again = tessig::CreateXmlDocument();
        again->LoadXml(saved);  // what the element saved must load
        auto copy = NewElement(again->DocumentElement());
        com::IgnoreErrors([&] { copy->Load(again->DocumentElement(), nullptr); });
        std::string savedAgain = SavedText(copy);
        if (Lines(savedAgain) != Lines(saved)) {
            std::fprintf(stderr, "saved:\n%s\nsaved again after loading:\n%s\n", saved.c_str(), savedAgain.c_str());
            std::abort();
        }
    }

    auto report = std::make_shared<tessig::CReport>();
    auto setup = std::make_shared<tessig::CTestSetup>();
    setup->SetSelectedStandards(tessig::CreateStandardCollection());
    com::IgnoreErrors([&] { element->PrintReport(report, setup); });
    fuzz::ClearRecords();
    return 0;
}
