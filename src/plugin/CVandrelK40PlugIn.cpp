#include "plugin/CVandrelK40PlugIn.h"

#include <type_traits>

#include "model/PlugInIds.h"
#include "model/ReportErrors.h"

#include "host/HostErrors.h"
#include "host/IErrorService.h"
#include "host/ILimitData.h"
#include "host/IPicture.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITestElement.h"
#include "host/ITestElementInfo.h"
#include "host/ITestGroup.h"
#include "host/ITranslator.h"
#include "host/IXmlElement.h"
#include "host/IXmlFileDocument.h"
#include "host/PictureTable.h"
#include "host/Services.h"
#include "model/IGlobals.h"
#include "model/IVandrelK40Test.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"
#include "plugin/CVandrelK40Setup.h"
#include "plugin/MPlugInBitmaps.h"

#if !defined(TESSIG_VERSION_MAJOR) || !defined(TESSIG_VERSION_MINOR) || !defined(TESSIG_VERSION_PATCH)
#error "The build passes the project's version as TESSIG_VERSION_MAJOR, _MINOR and _PATCH"
#endif

namespace vandrel {

namespace {
constexpr const char* kSource = "TessigVandrelK40.CVandrelK40PlugIn";
constexpr const char* kClassName = "CVandrelK40PlugIn";
constexpr const char* kGlobalsProgId = "TessigVandrelK40Test.GGlobals";

// Host errors of a test element that the catalogue reader passes on rather than skipping the
// template.
constexpr int32_t eeHostElementA = com::ErrorCode(0x80047730);
constexpr int32_t eeHostElementB = com::ErrorCode(0x80047737);

// A host error that the catalogue reader lets pass: the step that raised it is skipped and
// reading goes on with the next one.
constexpr int32_t eeHostSkipStep = com::ErrorCode(0x80048ACD);

// Runs one step of the catalogue reader; the host's eeHostSkipStep skips it, any other error
// goes to the reader's handler.
template <class Step>
void CatalogueStep(Step&& step) {
    try {
        step();
    } catch (const com::Error& error) {
        if (error.Number() != eeHostSkipStep) throw;
    }
}

// The file errors of a document load: 53 file not found; 52 and 54 to 76 the others (bad
// name, device I/O, permission, path/file access, path not found ...).
constexpr int32_t eeBadFileNameOrNumber = 52;
constexpr int32_t eeLastFileError = 76;

// How deep group templates may nest.
constexpr int32_t kMaxNestedGroups = 32;

bool IsFileError(int32_t number) {
    return number == eeBadFileNameOrNumber || (number > com::errors::eeFileNotFound && number <= eeLastFileError);
}

// The test-element library's global object: created on first use and kept for the life of
// this library.
std::shared_ptr<IGlobals> Globals() {
    static std::shared_ptr<IGlobals> globals;
    if (!globals) globals = com::CreateObjectAs<IGlobals>(kGlobalsProgId);
    return globals;
}

// The element's limit data and information, which every test element has.
std::shared_ptr<tessig::ILimitData> RequireLimits(const std::shared_ptr<tessig::ITestElement>& element) {
    auto limits = element->Limits();
    if (!limits) throw com::Error(com::errors::eeNoInterface, kSource, "The test element has no limit data");
    return limits;
}
std::shared_ptr<tessig::ITestElementInfo> RequireInfo(const std::shared_ptr<tessig::ITestElement>& element) {
    auto info = element->Info();
    if (!info) throw com::Error(com::errors::eeNoInterface, kSource, "The test element has no information");
    return info;
}
}  // namespace

std::string IconResourceName(int32_t testID, int32_t sizeCode) {
    std::string code = IconCode(testID);
    switch (sizeCode) {
        case 0:
            if (testID == 0) return "VandrelK40(16X16X256)";
            return code.empty() ? "" : "TE:" + code + "(16X16X256)";
        case 1:
            return code.empty() ? "" : "TE:" + code + "(32X16X256)";
        case 2:
            return testID == 0 ? "VandrelK40(32X32X256)" : "";
        default:
            return "";
    }
}

std::string PlugInVersionText() {
    return std::to_string(TESSIG_VERSION_MAJOR) + "." + std::to_string(TESSIG_VERSION_MINOR) + "." +
           std::to_string(TESSIG_VERSION_PATCH);
}

CVandrelK40PlugIn::~CVandrelK40PlugIn() {
    if (mCatalogue) mCatalogue->Close();
    mCatalogue.reset();
}

std::shared_ptr<tessig::IPicture> CVandrelK40PlugIn::Icon(int32_t testID, int32_t sizeCode, int32_t) {
    std::string name = IconResourceName(testID, sizeCode);
    if (name.empty()) return nullptr;
    std::shared_ptr<tessig::IPicture> picture;
    // A picture missing from the plug-in's bitmaps leaves the host without the icon: told, not hidden.
    ReportErrors(kSource, [&] { picture = tessig::LoadPicture(name); });
    return picture;
}

std::string CVandrelK40PlugIn::Name() {
    return tessig::Translator()->Translate(kSection, "20000::Vandrel K30D/K40DP Defibrillator Analyzer", {});
}

std::shared_ptr<tessig::ISetup> CVandrelK40PlugIn::Setup() { return mSetup; }

std::string CVandrelK40PlugIn::Version() { return PlugInVersionText(); }

void CVandrelK40PlugIn::Initialize(const std::shared_ptr<tessig::IProtocol>&) {
    auto errorService = tessig::ErrorService();
    mfInitialized = false;
    try {
        mSetup = std::make_shared<CVandrelK40Setup>();
        mSetup->Initialize();
        // Settings that could not be read leave no catalogue path; the host is told what is
        // wrong with the registry rather than that the catalogue is missing.
        if (const auto& failure = mSetup->LoadError(); failure && failure->Number() == tessig::errors::eeRegStore)
            throw *failure;
        mCatalogue.reset();
        mCatalogue = LoadTestCatalogue(mSetup->Configuration());
        Globals()->SetPlugInPointer(shared_from_this());
        mfInitialized = true;
    } catch (const com::Error& error) {
        int32_t number = error.Number();
        if (number == com::errors::eeCatalogueMissing || number == com::errors::eeCatalogueInvalid ||
            number == com::errors::eeCatalogueFile || number == tessig::errors::eeRegStore)
            errorService->Raise("", 0, "", 1);
        errorService->Report(error, kSource);
    }
}

std::shared_ptr<tessig::ITestGroup> CVandrelK40PlugIn::Tests() {
    auto errorService = tessig::ErrorService();
    try {
        if (!mCatalogue || !mfInitialized)
            errorService->Raise(kSection, com::errors::eePlugInNotInitialized, kSource, 4);
        return mCatalogue;
    } catch (const com::Error& error) {
        if (error.Number() == com::errors::eePlugInNotInitialized) errorService->Raise("", 0, "", 1);
        errorService->Report(error, kSource);
        return nullptr;
    }
}

std::shared_ptr<tessig::ITestElement> CVandrelK40PlugIn::CreateTest(int32_t lTestID) {
    auto errorService = tessig::ErrorService();
    try {
        if (!mCatalogue || !mfInitialized)
            errorService->Raise(kSection, com::errors::eePlugInNotInitialized, kSource, 4);
        auto templateElement = mCatalogue->Find(lTestID);
        if (!templateElement) errorService->Raise(kSection, com::errors::eeNoTemplate, kSource, 1);
        // A template of this library makes the new element itself, without copying its own
        // configuration and standards (a document of thousands of elements creates one each);
        // any other template is copied.
        auto prototype = com::QueryInterface<IVandrelK40Template>(templateElement);
        auto element = prototype ? prototype->NewElement() : templateElement->Clone();
        if (!element) return nullptr;  // the template reported why it made none
        // The element starts without standards: the limit data asks for the catalogue's copy of
        // a standard (LoadStandard) when the host adds one to the element.
        auto limits = element->Limits();
        auto standards = limits ? limits->Standards() : nullptr;
        if (standards) standards->Clear();
        return element;
    } catch (const com::Error& error) {
        if (error.Number() == com::errors::eePlugInNotInitialized || error.Number() == com::errors::eeNoTemplate)
            errorService->Raise("", 0, "", 1);
        errorService->Report(error, kClassName);
        return nullptr;
    }
}

std::shared_ptr<tessig::IStandard> CVandrelK40PlugIn::LoadStandard(int32_t iTestID, std::string& sAlphaName,
                                                                   std::string& sCompleteName) {
    if (!mCatalogue) return nullptr;
    auto templateElement = mCatalogue->Find(iTestID);
    auto limits = templateElement ? templateElement->Limits() : nullptr;
    auto standards = limits ? limits->Standards() : nullptr;
    auto standard = standards ? standards->Item(0, sAlphaName, sCompleteName) : nullptr;
    return standard ? standard->Clone() : nullptr;
}

// The catalogue reader. The file is a host XML document whose root holds "TemplateData" with
// one "TestElement" per template.

std::shared_ptr<tessig::ITestGroup> CVandrelK40PlugIn::LoadTestCatalogue(const std::string& sPath) {
    auto errorService = tessig::ErrorService();
    try {
        std::shared_ptr<tessig::IXmlFileDocument> document;
        std::shared_ptr<tessig::IXmlElement> root, templateData;
        CatalogueStep([&] {
            document = com::RequireInterface<tessig::IXmlFileDocument>(tessig::CreateXmlDocument(), "IXmlFileDocument");
        });
        // A skipped step leaves its object unset; using it then is an error of the reader.
        auto must = [](const auto& object, const char* what) {
            return com::RequireInterface<typename std::decay_t<decltype(object)>::element_type>(object, what);
        };
        CatalogueStep([&] { must(document, "catalogue document")->Load(sPath); });
        CatalogueStep([&] { root = must(document, "catalogue document")->DocumentElement(); });
        CatalogueStep([&] { templateData = root ? root->FindChild("TemplateData", 0) : nullptr; });
        if (!templateData) errorService->Raise(kSection, com::errors::eeCatalogueInvalid, kSource, 3);
        CatalogueStep([&] {
            if (!templateData->HasChildElements())
                errorService->Raise(kSection, com::errors::eeCatalogueInvalid, kSource, 3);
        });

        std::shared_ptr<tessig::ITestGroup> catalogue;
        std::shared_ptr<tessig::IXmlElementList> children;
        int32_t count = 0;
        CatalogueStep([&] { catalogue = tessig::CreateTestGroup(); });
        CatalogueStep([&] { children = templateData->Children(); });
        CatalogueStep([&] { count = must(children, "template list")->Count(); });
        for (int32_t i = 0; i < count; ++i) {
            std::shared_ptr<tessig::IXmlElement> child;
            CatalogueStep([&] { child = children->Item(i); });
            bool isTemplate = false;
            CatalogueStep([&] { isTemplate = must(child, "template")->Name() == "TestElement"; });
            if (!isTemplate) continue;
            std::shared_ptr<tessig::ITestElement> element;
            CatalogueStep([&] { element = CreateTestElement(child); });
            if (element) CatalogueStep([&] { must(catalogue, "catalogue")->Add(element, nullptr, 1); });
        }
        return catalogue;
    } catch (const com::Error& error) {
        int32_t number = error.Number();
        if (number == com::errors::eeFileNotFound)
            errorService->Raise(kSection, com::errors::eeCatalogueMissing, kSource, 3);
        if (IsFileError(number)) errorService->Raise(kSection, com::errors::eeCatalogueFile, kSource, 3);
        // A file that is no XML document at all is as invalid a catalogue as one without
        // templates; the host would otherwise go on without any test types and no clear reason.
        if (number == com::errors::eeCatalogueInvalid || number == tessig::errors::eeXmlLoad ||
            number == tessig::errors::eeXmlNoRoot)
            errorService->Raise(kSection, com::errors::eeCatalogueInvalid, kSource, 1);
        errorService->Report(error, kSource);
        return nullptr;
    }
}

std::shared_ptr<tessig::ITestElement> CVandrelK40PlugIn::CreateTestElement(
    const std::shared_ptr<tessig::IXmlElement>& ixeTemplate) {
    auto errorService = tessig::ErrorService();
    try {
        std::string className = ixeTemplate->GetAttribute("ClassName");
        if (className.empty()) errorService->Raise(kSection, com::errors::eeCatalogueInvalid, kSource, 3);
        auto element = com::CreateObjectAs<tessig::ITestElement>(className);

        std::string idText = ixeTemplate->GetAttribute("ID");
        if (idText.empty()) errorService->Raise(kSection, com::errors::eeCatalogueInvalid, kSource, 3);
        // The number the text begins with, a half to the even neighbour; beyond the 32-bit range
        // it is an overflow, which skips this template.
        int32_t testID = com::ToLongRounded(com::Val(idText));

        element->Initialize(kPlugInID, testID, testID);
        ApplyTemplateElement(element, ixeTemplate);

        if (auto group = com::QueryInterface<tessig::ITestGroup>(element)) {
            // Groups nest templates; a file that nests them without end is no catalogue.
            if (mNestedGroups >= kMaxNestedGroups)
                errorService->Raise(kSection, com::errors::eeCatalogueInvalid, kSource, 3);
            ++mNestedGroups;
            struct Leave {
                int32_t& depth;
                ~Leave() { --depth; }
            } leave{mNestedGroups};
            auto children = ixeTemplate->Children();
            for (int32_t i = 0, count = children->Count(); i < count; ++i) {
                auto child = children->Item(i);
                if (child->Name() != "TestElement") continue;
                if (auto nested = CreateTestElement(child)) group->Add(nested, nullptr, 1);
            }
        }
        return element;
    } catch (const com::Error& error) {
        int32_t number = error.Number();
        if (number == com::errors::eeCatalogueInvalid || number == eeHostElementA || number == eeHostElementB)
            errorService->Raise(kSection, number, kSource, 3);
        errorService->Report(error, kSource);
        return nullptr;
    }
}

void CVandrelK40PlugIn::ApplyTemplateElement(const std::shared_ptr<tessig::ITestElement>& iteElement,
                                             const std::shared_ptr<tessig::IXmlElement>& ixeTemplate) {
    std::string type, parameter, name, description;
    auto children = ixeTemplate->Children();
    for (int32_t i = 0, count = children->Count(); i < count; ++i) {
        auto child = children->Item(i);
        std::string childName = child->Name();
        if (childName == "Type") {
            type = GetLidText(child);
        } else if (childName == "Parameter") {
            parameter = GetLidText(child);
        } else if (childName == "Name") {
            name = GetLidText(child);
        } else if (childName == "Description") {
            description = GetLidText(child);
        } else if (childName == "ExpectedResult") {
            RequireLimits(iteElement)->Load(child, nullptr);
        }
    }
    auto info = RequireInfo(iteElement);
    info->SetType(type, parameter);
    info->SetDescription(description);
    info->SetName(name);
}

std::string CVandrelK40PlugIn::GetLidText(const std::shared_ptr<tessig::IXmlElement>& ixeElement) {
    if (!ixeElement) return "";
    std::string lid = ixeElement->GetAttribute("LID");
    return lid.empty() ? "" : tessig::Translator()->Translate(kSection, lid, {});
}

TESSIG_REGISTER_CLASS("TessigVandrelK40.CVandrelK40PlugIn", CVandrelK40PlugIn)

}  // namespace vandrel
