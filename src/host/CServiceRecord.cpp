/*
 * Holds a service record: filter flags, a code and a value text. Initialize takes the flags from a
 * filter. Save writes them as a "ServiceRecord" element, with the code and flags as attributes and
 * the values as its text. Load reads that same form back.
 */
#include "host/CServiceRecord.h"

#include "host/IFilter.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/StoredForms.h"
#include "platform/com/ClassTable.h"

namespace tessig {

namespace {
const char* kSource = "Tessig.ServiceRecord";
}

void CServiceRecord::Initialize(const std::shared_ptr<IFilter>& filter, const std::string& code,
                                const std::string& values) {
    // Without a filter the flags are 0.
    mFilterFlags = filter ? filter->Flags() : 0;
    mCode = code;
    mValues = values;
}

void CServiceRecord::Load(const std::shared_ptr<IXmlElement>& element, const std::shared_ptr<IProtocol>&) {
    // The name is checked before any field changes, so a wrong element leaves the record as it
    // was.
    stored::RequireName(element, "ServiceRecord", kSource);
    // A record stored without a Filter attribute reads with 0 passed as the fallback.
    int32_t flags = stored::WholeAttribute(element, "Filter", 0, kSource);
    mFilterFlags = flags;
    mCode = element->GetAttribute("Code");
    mValues = element->Text();
}

std::shared_ptr<IXmlElement> CServiceRecord::Save(const std::shared_ptr<IXmlDocument>& document) {
    // A null document or element gives null rather than an error.
    if (!document) return nullptr;
    auto element = document->CreateElement("ServiceRecord");
    if (!element) return nullptr;
    element->SetAttribute("Code", mCode);
    element->SetAttribute("Filter", std::to_string(mFilterFlags));
    element->SetText(mValues);
    return element;
}

TESSIG_REGISTER_CLASS("Tessig.ServiceRecord", CServiceRecord)

}  // namespace tessig
