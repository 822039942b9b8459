// libFuzzer target: loading stored documents. Any input must load into a whole document or
// fail with a com::Error; a document that loads writes out a text that loads again into the
// same text, and the host's readers of its stored forms (values, statuses, standards, test
// elements, the registry file) either read it or fail with a com::Error.
// Every set of standards in the document ("Standards" and "ExpectedResult", wherever they
// stand) is read; one that loads judges values with each of its limits, computes its formula
// bounds and saves a text that loads again into the same text. The registry file's two time-outs are read
// as the plug-in reads them: within their range, or refused.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "host/CRegistrySetting.h"
#include "host/IFormulaLimit.h"
#include "host/ILimit.h"
#include "host/IRegistry.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITestElementBase.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/IXmlHelper.h"
#include "host/Services.h"
#include "settings/RegistrySettings.h"

namespace {

// The sets of standards ("Standards", "ExpectedResult") the tree holds, as many as a document of a few elements has.
using Elements = std::vector<std::shared_ptr<tessig::IXmlElement>>;

// Reads every element of the tree the way the system's loaders do; no recursion, so deep
// input cannot exhaust the stack.
void ReadAll(const std::shared_ptr<tessig::IXmlElement>& root, Elements& standards) {
    std::vector<std::shared_ptr<tessig::IXmlElement>> pending{root};
    size_t visited = 0;
    while (!pending.empty() && visited < 10000) {
        auto element = pending.back();
        pending.pop_back();
        ++visited;
        (void)element->Text();
        (void)element->GetAttribute("Key");
        if ((element->Name() == "Standards" || element->Name() == "ExpectedResult") && standards.size() < 16)
            standards.push_back(element);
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

std::string SavedText(const std::shared_ptr<tessig::IStandardCollection>& collection) {
    auto document = tessig::XmlHelper()->CreateDocument();
    auto saved = collection->Save(document);
    if (!saved) return {};
    document->SetDocumentElement(saved);
    return document->Xml();
}

// Reads a set of standards; one that loads judges with every limit, computes its bounds, and
// saves what loads again into the same text.
void ReadStandards(const std::shared_ptr<tessig::IXmlElement>& element) {
    auto collection = tessig::CreateStandardCollection();
    try {
        collection->Load(element, nullptr);
    } catch (const com::Error&) {
        return;
    }
    for (int32_t i = 1; i <= std::min(collection->Count(), 8); ++i) {
        auto standard = collection->Item(i);
        if (!standard) std::abort();
        auto limits = standard->Limits();
        for (size_t j = 0; j < limits.size() && j < 64; ++j) {
            const auto& limit = limits[j];
            for (float preset : {0.0f, 150.0f, 2.5f}) {
                for (int32_t bound = 0; bound < 2; ++bound) {
                    if (auto formula = std::dynamic_pointer_cast<tessig::IFormulaLimit>(limit))
                        com::IgnoreErrors([&] { (void)formula->Calculate(preset, bound); });
                }
                com::IgnoreErrors([&] {
                    int32_t verdict = standard->Evaluate(limit->Key(), preset * 1.05f, com::Variant(preset));
                    if (verdict < 0 || verdict > 2) std::abort();
                });
            }
        }
    }
    std::string saved = SavedText(collection);
    if (saved.empty()) return;
    auto again = tessig::XmlHelper()->CreateDocument();
    again->LoadXml(saved);
    auto copy = tessig::CreateStandardCollection();
    try {
        copy->Load(again->DocumentElement(), nullptr);
    } catch (const com::Error& error) {
        std::fprintf(stderr, "saved standards:\n%s\nrefused when loaded again: %s\n", saved.c_str(),
                     error.Description().c_str());
        std::abort();
    }
    if (SavedText(copy) != saved) {
        std::fprintf(stderr, "saved standards:\n%s\nsaved again after loading:\n%s\n", saved.c_str(),
                     SavedText(copy).c_str());
        std::abort();
    }
}

// A time-out of the plug-in's settings: whatever the registry holds, the reading says which of
// missing, no number, out of range or in range it is, and a value in range lies within it.
void ReadSetting(tessig::IRegistry& key, const tessig::CRegistrySetting& setting) {
    com::IgnoreErrors([&] {
        auto stored = setting.Inspect(key);
        if (stored.Held == tessig::CRegistrySetting::Stored::InRange &&
            (stored.Value < setting.Minimum || stored.Value > setting.Maximum)) {
            std::fprintf(stderr, "%s read as %d, outside its range\n", setting.Name, stored.Value);
            std::abort();
        }
        if (stored.Held == tessig::CRegistrySetting::Stored::NoNumber ||
            stored.Held == tessig::CRegistrySetting::Stored::OutOfRange)
            (void)setting.Damage(stored, vandrel::SettingsKeyPath());
    });
}

const std::string& RegistryFile() {
    static const std::string path = [] {
        std::string file = fuzz::TemporaryFolder() + "/registry.xml";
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
    Elements standards;
    ReadAll(root, standards);

    std::string written = document->Xml();
    auto again = tessig::XmlHelper()->CreateDocument();
    again->LoadXml(written);  // what the host wrote must load
    if (again->Xml() != written) std::abort();

    ReadStandards(root);
    for (const auto& element : standards)
        if (element != root) ReadStandards(element);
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
            if (registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, vandrel::kSettingsKey)) {
                com::IgnoreErrors([&] { registry->Value("CommTimeOut"); });
                ReadSetting(*registry, vandrel::kCommTimeOutSetting);
                ReadSetting(*registry, vandrel::kPacerRefractoryTimeoutSetting);
                for (int32_t i = 1; i <= std::min(registry->SubKeyCount(), 4); ++i)
                    com::IgnoreErrors([&] { registry->SubKey(i)->Value("Serial"); });
            }
        });
    }
    return 0;
}
