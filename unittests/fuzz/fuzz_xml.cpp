// libFuzzer target: loading stored documents. Any input must load into a whole document or
// fail with a com::Error; a document that loads writes out a text that loads again into the
// same text, and the host's readers of its stored forms (values, statuses, standards, test
// elements, the registry file) either read it or fail with a com::Error.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "host/IRegistry.h"
#include "host/IStandardCollection.h"
#include "host/ITestElementBase.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/IXmlHelper.h"
#include "host/Services.h"

namespace {

// Reads every element of the tree the way the system's loaders do; no recursion, so deep
// input cannot exhaust the stack.
void ReadAll(const std::shared_ptr<tessig::IXmlElement>& root) {
    std::vector<std::shared_ptr<tessig::IXmlElement>> pending{root};
    size_t visited = 0;
    while (!pending.empty() && visited < 10000) {
        auto element = pending.back();
        pending.pop_back();
        ++visited;
        (void)element->Text();
        (void)element->GetAttribute("Key");
        com::IgnoreErrors([&] {
            com::Variant value;
            int32_t type = 0;
            tessig::XmlHelper()->ReadValue(element, value, type);
        });
        com::IgnoreErrors([&] {
            int32_t status = 0;
            std::string note;
            tessig::XmlHelper()->ReadStatus(element, status, note);
        });
        auto children = element->Children();
        for (int32_t i = 0; i < children->Count(); ++i) pending.push_back(children->Item(i));
    }
}

const std::string& RegistryFile() {
    static const std::string path = [] {
        std::string file = "/tmp/fuzz_xml_registry_" + std::to_string(::getpid()) + ".xml";
        ::setenv("TESSIG_REGISTRY", file.c_str(), 1);
        return file;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);

    auto document = tessig::XmlHelper()->CreateDocument();
    try {
        document->LoadXml(text);
    } catch (const com::Error&) {
        if (document->DocumentElement()) std::abort();  // a failed load must leave nothing behind
        return 0;
    }
    auto root = document->DocumentElement();
    if (!root) std::abort();
    ReadAll(root);

    std::string written = document->Xml();
    auto again = tessig::XmlHelper()->CreateDocument();
    again->LoadXml(written);  // what the host wrote must load
    if (again->Xml() != written) std::abort();

    com::IgnoreErrors([&] { tessig::CreateStandardCollection()->Load(root, nullptr); });
    com::IgnoreErrors([&] {
        auto base = tessig::CreateTestElementBase();
        base->Initialize("VandrelK40", 100, 100);
        base->Load(root, nullptr);
    });

    // A registry document, and now and then any other text, as the registry file.
    if (root->Name() == "Registry" || (size > 0 && data[0] % 8 == 0)) {
        { std::ofstream(RegistryFile(), std::ios::binary | std::ios::trunc) << text; }
        com::IgnoreErrors([&] {
            auto registry = tessig::CreateRegistry();
            if (registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VandrelK40")) {
                com::IgnoreErrors([&] { registry->Value("CommTimeOut"); });
                for (int32_t i = 1; i <= std::min(registry->SubKeyCount(), 4); ++i)
                    com::IgnoreErrors([&] { registry->SubKey(i)->Value("Serial"); });
            }
        });
    }
    return 0;
}
