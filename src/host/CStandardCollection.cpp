/*
 * Keeps an ordered list of standards, where no two share both names. Item finds a standard by
 * 1-based position or by its pair of names, and Add uses that lookup to refuse duplicates. Load
 * replaces the whole list only after every stored standard has been read. Save writes a
 * "Standards" element, converting standards of other kinds to CStandard. UpdateReferences records
 * the owning element without keeping it alive.
 */
#include "host/CStandardCollection.h"

#include "host/CStandard.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"

namespace tessig {

namespace {
const char* kSource = "Tessig.StandardCollection";
}

std::shared_ptr<IStandard> CStandardCollection::Item(int32_t index, const std::string& alphaName,
                                                     const std::string& completeName) {
    // A positive index is a position from 1: with three standards, Item(3) is the last and Item(4)
    // is null. Zero or a negative index searches by names.
    if (index > 0) return index <= Count() ? mStandards[static_cast<size_t>(index - 1)] : nullptr;
    // With both names empty, nothing is found.
    if (alphaName.empty() && completeName.empty()) return nullptr;
    // Both names must match exactly, with case; the first match is returned.
    for (const auto& standard : mStandards)
        if (standard->AlphaName() == alphaName && standard->CompleteName() == completeName) return standard;
    return nullptr;
}

void CStandardCollection::Add(const std::shared_ptr<IStandard>& standard) {
    if (!standard) throw com::Error(com::errors::eeStandardCreate, kSource, "No standard was given");
    // Two standards of the same names could not be told apart by Item(0, names).
    if (Item(0, standard->AlphaName(), standard->CompleteName()))
        throw com::Error(com::errors::eeStandardCreate, kSource,
                         "The standard \"" + standard->AlphaName() + "\" (" + standard->CompleteName() +
                             ") is there already");
    mStandards.push_back(standard);
}

std::shared_ptr<IStandardCollection> CStandardCollection::Clone() {
    auto copy = std::make_shared<CStandardCollection>();
    // Each standard is cloned, so the copy shares none of them; the owner is not copied.
    for (const auto& standard : mStandards) copy->mStandards.push_back(standard->Clone());
    return copy;
}

void CStandardCollection::Load(const std::shared_ptr<IXmlElement>& element, const std::shared_ptr<IProtocol>&) {
    if (!element) throw com::Error(com::errors::eeInvalidArgument, kSource, "No element was given");
    // Read everything first, so that a damaged element leaves the collection as it was.
    std::vector<std::shared_ptr<IStandard>> read;
    auto children = element->Children();
    for (int32_t i = 0; i < children->Count(); ++i) {
        auto child = children->Item(i);
        if (child->Name() != "Standard") continue;
        // Every stored standard is read as a CStandard; an error from its Load leaves this
        // collection's list as it was. Names are not checked for duplicates here, unlike in Add.
        auto standard = std::make_shared<CStandard>();
        standard->Load(child);
        read.push_back(standard);
    }
    mStandards = std::move(read);
}

std::shared_ptr<IXmlElement> CStandardCollection::Save(const std::shared_ptr<IXmlDocument>& document) {
    if (!document) return nullptr;
    auto element = document->CreateElement("Standards");
    if (!element) return nullptr;
    for (const auto& standard : mStandards) {
        auto own = std::dynamic_pointer_cast<CStandard>(standard);
        if (!own) {
            // A standard of another kind is stored through a copy in the host's own form.
            own = std::make_shared<CStandard>();
            own->Initialize(standard->AlphaName(), standard->CompleteName(), standard->Flags());
            // The temporary copy shares the limits rather than cloning them, since it is only used
            // for saving.
            for (const auto& limit : standard->Limits()) own->AppendLimit(limit);
        }
        if (auto child = own->Save(document)) element->AppendChild(child);
    }
    return element;
}

// Held weakly, so the collection does not keep its element alive; Owner() gives null once the
// element is gone.
void CStandardCollection::UpdateReferences(const std::shared_ptr<ITestElement>& element) { mOwner = element; }

TESSIG_REGISTER_CLASS("Tessig.StandardCollection", CStandardCollection)

}  // namespace tessig
