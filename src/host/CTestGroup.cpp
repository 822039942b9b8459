/*
 * Gives a group its element behaviour by forwarding identity, loading and ending to a shared base
 * object, while keeping its own ordered list of child elements. Add places each child and makes
 * this group its parent, and Clone rebuilds the tree through Add so each copied child points at
 * the copied group. Perform, PrintReport, UpdateReferences and Save walk the children in list
 * order. Save appends each child's element inside the group's own element. Terminate ends the
 * children through Close before it ends the base.
 */
#include "host/CTestGroup.h"

#include "host/CTestElementBase.h"
#include "host/IXmlElement.h"
#include "platform/com/ClassTable.h"

namespace tessig {

CTestGroup::CTestGroup() : mBase(std::make_shared<CTestElementBase>()) {}

std::shared_ptr<ITestElement> CTestGroup::Item(int32_t index) {
    // Index is 1-based: with three elements, Item(3) returns mElements[2], while Item(0) and
    // Item(4) return nullptr.
    return index >= 1 && index <= Count() ? mElements[static_cast<size_t>(index - 1)] : nullptr;
}

void CTestGroup::Add(const std::shared_ptr<ITestElement>& element, const std::shared_ptr<ITestElement>& before,
                     int32_t) {
    // A null element is ignored and adds nothing.
    if (!element) return;
    auto at = mElements.end();
    // When before is absent or not in the list, the element is appended at the end. If before
    // occurs more than once, the last occurrence wins, because the loop keeps overwriting at.
    if (before)
        for (auto it = mElements.begin(); it != mElements.end(); ++it)
            if (*it == before) at = it;
    mElements.insert(at, element);
    // Only a group owned by a shared_ptr can name itself as the parent; a group built any other
    // way adds the element but leaves its parent unchanged.
    if (auto self = weak_from_this().lock()) element->SetParent(std::static_pointer_cast<ITestElement>(self));
}

// Searches depth first in list order and checks an element's own test id before it looks inside
// that element as a group, so the first match met is the one returned.
std::shared_ptr<ITestElement> CTestGroup::Find(int32_t testID) {
    for (const auto& element : mElements) {
        if (element->TestID() == testID) return element;
        if (auto group = std::dynamic_pointer_cast<ITestGroup>(element))
            if (auto found = group->Find(testID)) return found;
    }
    return nullptr;
}

void CTestGroup::Close() {
    // An element that fails to end (the plug-in's destructor closes the catalogue) keeps none of
    // the others open.
    for (const auto& element : mElements) com::IgnoreErrors([&] { element->Terminate(); });
    mElements.clear();
}

void CTestGroup::Initialize(const std::string& sPlugInID, int32_t lTestID, int32_t lID) {
    mBase->Initialize(sPlugInID, lTestID, lID);
}

std::shared_ptr<ITestElement> CTestGroup::Clone() {
    auto copy = std::make_shared<CTestGroup>();
    // The copy first takes a clone of the base, so it has the same identity and data without
    // sharing the object.
    copy->mBase = mBase->Clone();
    for (const auto& element : mElements)
        if (auto child = element->Clone()) copy->Add(child, nullptr, 1);
    return copy;
}

void CTestGroup::Perform(const std::shared_ptr<ITestSetup>& itsSetup) {
    // Runs over a copy of the list, so an element that adds or removes group members while it
    // performs cannot break the loop.
    for (const auto& element : std::vector(mElements)) element->Perform(itsSetup);
}

void CTestGroup::Load(const std::shared_ptr<IXmlElement>& ixeIn, const std::shared_ptr<IProtocol>& iprLog) {
    // Only the base reads the stored element here; the group's list of children is not changed by
    // Load.
    mBase->Load(ixeIn, iprLog);
}

std::shared_ptr<IXmlElement> CTestGroup::Save(const std::shared_ptr<IXmlDocument>& ixdOwner, int32_t lSaveMode) {
    auto element = mBase->Save(ixdOwner, lSaveMode);
    for (const auto& child : mElements)
        if (auto part = child->Save(ixdOwner, lSaveMode)) element->AppendChild(part);
    return element;
}

void CTestGroup::PrintReport(const std::shared_ptr<IReport>& iarReport, const std::shared_ptr<ITestSetup>& itsSetup) {
    for (const auto& element : mElements) element->PrintReport(iarReport, itsSetup);
}

void CTestGroup::Terminate() {
    // The children end and the list is emptied before the group's own base ends.
    Close();
    mBase->Terminate();
}

void CTestGroup::UpdateReferences() {
    for (const auto& element : mElements) element->UpdateReferences();
}

TESSIG_REGISTER_CLASS("Tessig.TestGroup", CTestGroup)

}  // namespace tessig
