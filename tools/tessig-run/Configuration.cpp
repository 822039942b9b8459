#include "tessig-run/Configuration.h"

#include <vector>

#include "host/CErrorService.h"
#include "host/IConfigData.h"
#include "host/ILimitData.h"
#include "host/ITestElement.h"
#include "host/IXmlElement.h"
#include "host/IXmlElementList.h"
#include "host/Services.h"
#include "tessig-run/Commands.h"

namespace tessig_run {

// The search keeps its own stack: a file may nest elements deeper than the call stack reaches.
std::shared_ptr<tessig::IXmlElement> FindElement(const std::shared_ptr<tessig::IXmlElement>& element,
                                                 const std::string& name) {
    if (!element) return nullptr;
    if (element->Name() == name) return element;
    struct Level {
        std::shared_ptr<tessig::IXmlElementList> Children;
        int32_t Next = 0;
    };
    std::vector<Level> path{{element->Children(), 0}};
    while (!path.empty()) {
        Level& level = path.back();
        if (!level.Children || level.Next >= level.Children->Count()) {
            path.pop_back();
            continue;
        }
        auto child = level.Children->Item(level.Next++);
        if (!child) continue;
        if (child->Name() == name) return child;
        if (child->HasChildElements()) path.push_back({child->Children(), 0});
    }
    return nullptr;
}

void ApplyConfiguration(const std::shared_ptr<tessig::IXmlElement>& root, const std::string& origin,
                        const std::shared_ptr<tessig::ITestElement>& element,
                        const std::shared_ptr<tessig::IProtocol>& log) {
    auto data = FindElement(root, "PlugInData");
    if (!data) throw CommandError(exitBadDocument, origin + " holds no \"PlugInData\" element");
    // The errors that the host's error service is told while the element loads.
    auto service = std::dynamic_pointer_cast<tessig::CErrorService>(tessig::ErrorService());
    size_t reportedBefore = service ? service->Reported().size() : 0;
    try {
        element->Configuration()->Load(data, log);
        if (auto expected = FindElement(root, "ExpectedResult")) element->Limits()->Load(expected, log);
    } catch (const com::Error& e) {
        throw CommandError(exitBadDocument, "the configuration cannot be loaded: " + e.Description());
    }
    if (service && service->Reported().size() > reportedBefore)
        throw CommandError(exitBadDocument, origin + ": " + service->Reported()[reportedBefore].Description +
                                                "; the test is not performed");
}

}  // namespace tessig_run
