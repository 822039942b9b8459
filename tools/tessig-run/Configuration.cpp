#include "tessig-run/Configuration.h"

#include <vector>

#include "host/CErrorService.h"
#include "host/IConfigData.h"
#include "host/ILimitData.h"
#include "host/ITestElement.h"
#include "host/IXmlElement.h"
#include "host/IXmlElementList.h"
#include "host/Services.h"
#include "platform/com/Text.h"
#include "platform/com/Variant.h"
#include "tessig-run/Commands.h"

namespace tessig_run {

namespace {

// The element of that name first in document order, after the elements it stands in (outermost
// first, from `element` on); empty when there is none. The search keeps its own stack: a file
// may nest elements deeper than the call stack reaches.
std::vector<std::shared_ptr<tessig::IXmlElement>> PathTo(const std::shared_ptr<tessig::IXmlElement>& element,
                                                         const std::string& name) {
    if (!element) return {};
    if (element->Name() == name) return {element};
    struct Level {
        std::shared_ptr<tessig::IXmlElement> Owner;
        std::shared_ptr<tessig::IXmlElementList> Children;
        int32_t Next = 0;
    };
    std::vector<Level> path{{element, element->Children(), 0}};
    while (!path.empty()) {
        Level& level = path.back();
        if (!level.Children || level.Next >= level.Children->Count()) {
            path.pop_back();
            continue;
        }
        auto child = level.Children->Item(level.Next++);
        if (!child) continue;
        if (child->Name() == name) {
            std::vector<std::shared_ptr<tessig::IXmlElement>> found;
            for (const Level& outer : path) found.push_back(outer.Owner);
            found.push_back(child);
            return found;
        }
        if (child->HasChildElements()) path.push_back({child, child->Children(), 0});
    }
    return {};
}

// The test type a stored test element names, as a document's load reads it; 0 when none.
int32_t StoredTestType(const std::shared_ptr<tessig::IXmlElement>& element) {
    double id = com::Val(element->GetAttribute("TestID"));
    if (id <= 0) id = com::Val(element->GetAttribute("ID"));
    return id >= 1 && id <= 1e9 ? static_cast<int32_t>(id) : 0;
}

}  // namespace

std::shared_ptr<tessig::IXmlElement> FindElement(const std::shared_ptr<tessig::IXmlElement>& element,
                                                 const std::string& name) {
    auto path = PathTo(element, name);
    return path.empty() ? nullptr : path.back();
}

void ApplyConfiguration(const std::shared_ptr<tessig::IXmlElement>& root, const std::string& origin,
                        const std::shared_ptr<tessig::ITestElement>& element,
                        const std::shared_ptr<tessig::IProtocol>& log) {
    auto path = PathTo(root, "PlugInData");
    if (path.empty()) throw CommandError(exitBadDocument, origin + " holds no \"PlugInData\" element");
    auto data = path.back();
    // A saved document's settings belong to the test element they stand in. Those of another
    // test type would load as far as their names happen to match and leave the rest at the
    // defaults, and its limit rows would judge measurements this test never makes.
    std::shared_ptr<tessig::IXmlElement> stored;
    for (auto outer = path.rbegin() + 1; outer != path.rend() && !stored; ++outer)
        if ((*outer)->Name() == "TestElement") stored = *outer;
    if (stored) {
        int32_t type = StoredTestType(stored);
        if (type != 0 && type != element->TestID())
            throw CommandError(exitBadDocument, origin + " holds the configuration of test type " +
                                                    std::to_string(type) + ", not of test type " +
                                                    std::to_string(element->TestID()) + "; the test is not performed");
    }
    // Settings that another plug-in stored are no configuration of this one: the plug-in would
    // refuse the element only as "not a configuration element". The file and the plug-in the
    // settings belong to are named instead. (The plug-in's name is compared as the plug-in
    // compares it, letter case included.)
    const std::string owner = data->GetAttribute("PlugIn");
    const std::string ours = element->PlugInID();
    if (owner != ours) {
        std::string holds =
            owner.empty() ? "a \"PlugInData\" element that names no plug-in (this plug-in's says PlugIn=\"" + ours + "\")"
                          : "the configuration of the plug-in \"" + owner + "\", not of this plug-in (\"" + ours + "\")" +
                                (com::EqualsNoCase(owner, ours) ? ": the name's letter case counts" : "");
        throw CommandError(exitBadDocument, origin + " holds " + holds + "; the test is not performed");
    }
    // The errors that the host's error service is told while the element loads.
    auto service = std::dynamic_pointer_cast<tessig::CErrorService>(tessig::ErrorService());
    size_t reportedBefore = service ? service->Reported().size() : 0;
    try {
        element->Configuration()->Load(data, log);
        // The limits of the same stored element, or of the file when it holds no element.
        if (auto expected = FindElement(stored ? stored : root, "ExpectedResult"))
            element->Limits()->Load(expected, log);
    } catch (const com::Error& e) {
        throw CommandError(exitBadDocument, "the configuration cannot be loaded: " + e.Description());
    }
    if (service && service->Reported().size() > reportedBefore)
        throw CommandError(exitBadDocument, origin + ": " + service->Reported()[reportedBefore].Description +
                                                "; the test is not performed");
}

}  // namespace tessig_run
