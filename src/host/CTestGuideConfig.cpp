/*
 * Stores the test-guide flags as one "Flags" attribute on a "TestGuideSettings" element. Load
 * reads that attribute through the stored-form helpers with 0 as the default, Save writes it back
 * in decimal, and Clone copies the flags into a new object.
 */
#include "host/CTestGuideConfig.h"

#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/StoredForms.h"
#include "platform/com/ClassTable.h"

namespace tessig {

namespace {
const char* kSource = "Tessig.TestGuideConfig";
}

void CTestGuideConfig::Load(const std::shared_ptr<IXmlElement>& element, const std::shared_ptr<IProtocol>&) {
    stored::RequireName(element, "TestGuideSettings", kSource);
    // The helpers are called with kSource, so a failed check names this class.
    mFlags = stored::WholeAttribute(element, "Flags", 0, kSource);
}

std::shared_ptr<IXmlElement> CTestGuideConfig::Save(const std::shared_ptr<IXmlDocument>& document) {
    // A null document, or an element that cannot be created, gives nullptr instead of an
    // exception.
    if (!document) return nullptr;
    auto element = document->CreateElement("TestGuideSettings");
    if (!element) return nullptr;
    // Written in decimal, so 5 becomes "5" and -1 becomes "-1".
    element->SetAttribute("Flags", std::to_string(mFlags));
    return element;
}

std::shared_ptr<ITestGuideConfig> CTestGuideConfig::Clone() {
    auto copy = std::make_shared<CTestGuideConfig>();
    copy->mFlags = mFlags;
    return copy;
}

TESSIG_REGISTER_CLASS("Tessig.TestGuideConfig", CTestGuideConfig)

}  // namespace tessig
