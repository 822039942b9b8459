/*
 * Takes the element children of a parent node once, when the list is made, so later edits to the
 * tree do not change what Count and Item report. Item wraps a stored node in a new CXmlElement
 * that shares the list's document state, and positions run from 0.
 */
#include "host/CXmlElementList.h"

#include "host/CXmlElement.h"
#include "host/HostErrors.h"
#include "platform/com/ErrorNumbers.h"

namespace tessig {

CXmlElementList::CXmlElementList(xml::StatePtr state, pugi::xml_node parent)
    : View(std::move(state)), mParent(parent) {
    // Only element nodes are kept; text, comment and other node kinds under the parent are skipped
    // and take no position.
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) mNodes.push_back(child);
}

CXmlElementList::~CXmlElementList() {
    Unlink();
    xml::ReleaseIfUnreferenced(*mState, mParent);
}

bool CXmlElementList::RefersInto(pugi::xml_node top) const {
    if (xml::IsInside(mParent, top)) return true;
    for (const pugi::xml_node& node : mNodes)
        if (xml::IsInside(node, top)) return true;
    return false;
}

int32_t CXmlElementList::Count() { return static_cast<int32_t>(mNodes.size()); }

std::shared_ptr<IXmlElement> CXmlElementList::Item(int32_t index) {
    // Valid positions are 0 to Count()-1; with three children, index 3 or -1 throws
    // eeInvalidArgument.
    if (index < 0 || index >= Count())
        throw com::Error(com::errors::eeInvalidArgument, "Tessig.XmlElementList",
                         "no child element at position " + std::to_string(index));
    // Each call makes a new wrapper, so two calls for the same index give two objects on one node.
    return std::make_shared<CXmlElement>(mState, mNodes[static_cast<size_t>(index)]);
}

}  // namespace tessig
