/*
 * Gives each element object a pugixml node plus the shared document state it belongs to. Several
 * objects may refer to one node, and a node that is not in the document's tree is released only
 * when no object still refers to it. Names are checked before they are set or added. Appending
 * moves a node within one document or copies it from another, and removing a child parks it under
 * the holder. Text means the element's direct PCDATA and CDATA children.
 */
#include "host/CXmlElement.h"

#include "host/CXmlElementList.h"
#include "host/HostErrors.h"
#include "platform/com/Error.h"

namespace tessig {

namespace {
const char* kSource = "Tessig.XmlElement";

[[noreturn]] void Fail(const std::string& what) { throw com::Error(errors::eeXmlForm, kSource, what); }

// The first character must be a letter, '_', ':' or a byte of 0x80 or more; later characters may
// also be digits, '-' or '.'. So "x-2" passes, while "2x" and "" fail. Bytes of 0x80 and above are
// accepted without decoding them.
bool ValidName(const std::string& name) {
    if (name.empty()) return false;
    auto start = [](unsigned char c) { return std::isalpha(c) || c == '_' || c == ':' || c >= 0x80; };
    auto part = [&](unsigned char c) { return start(c) || std::isdigit(c) || c == '-' || c == '.'; };
    if (!start(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!part(static_cast<unsigned char>(c))) return false;
    return true;
}

void CheckName(const std::string& name) {
    if (!ValidName(name)) Fail("\"" + name + "\" is not a valid element or attribute name");
}

bool IsText(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}
}  // namespace

CXmlElement::CXmlElement(xml::StatePtr state, pugi::xml_node node) : View(std::move(state)), mNode(node) {}

CXmlElement::~CXmlElement() {
    Unlink();
    xml::ReleaseIfUnreferenced(*mState, mNode);
}

void CXmlElement::Rebind(xml::StatePtr state, pugi::xml_node node) {
    xml::StatePtr oldState = mState;
    // The old state is held here until the end, because Relink may drop this object's last hold on
    // it before the old node is released.
    pugi::xml_node oldNode = mNode;
    Relink(std::move(state));
    mNode = node;
    xml::ReleaseIfUnreferenced(*oldState, oldNode);
}

std::string CXmlElement::Name() { return mNode.name(); }

void CXmlElement::SetName(const std::string& name) {
    CheckName(name);
    mNode.set_name(name.c_str());
}

// A missing attribute reads as an empty string, so HasAttribute is the way to tell absent from
// empty.
std::string CXmlElement::GetAttribute(const std::string& name) { return mNode.attribute(name.c_str()).value(); }

bool CXmlElement::HasAttribute(const std::string& name) { return static_cast<bool>(mNode.attribute(name.c_str())); }

void CXmlElement::SetAttribute(const std::string& name, const std::string& value) {
    // An existing attribute's name is not checked again. Only a new name has to pass CheckName
    // before it is appended.
    pugi::xml_attribute attribute = mNode.attribute(name.c_str());
    if (!attribute) {
        CheckName(name);
        attribute = mNode.append_attribute(name.c_str());
    }
    attribute.set_value(value.c_str());
}

std::shared_ptr<IXmlElementList> CXmlElement::Children() { return std::make_shared<CXmlElementList>(mState, mNode); }

bool CXmlElement::HasChildElements() {
    for (pugi::xml_node child = mNode.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) return true;
    return false;
}

std::shared_ptr<IXmlElement> CXmlElement::FindChild(const std::string& name, int32_t index) {
    int32_t seen = 0;
    // The index is zero-based among children with that name: index 1 finds the second one. A
    // negative or too-large index returns nullptr.
    for (pugi::xml_node child = mNode.child(name.c_str()); child; child = child.next_sibling(name.c_str()))
        if (seen++ == index) return std::make_shared<CXmlElement>(mState, child);
    return nullptr;
}

std::shared_ptr<IXmlElement> CXmlElement::AddTextElement(const std::string& name, const std::string& text) {
    CheckName(name);
    pugi::xml_node child = mNode.append_child(name.c_str());
    // Empty text adds no text node, so the element stays empty.
    if (!text.empty()) child.append_child(pugi::node_pcdata).set_value(text.c_str());
    return std::make_shared<CXmlElement>(mState, child);
}

std::shared_ptr<IXmlElement> CXmlElement::AppendChild(const std::shared_ptr<IXmlElement>& child) {
    auto element = std::dynamic_pointer_cast<CXmlElement>(child);
    if (!element) Fail("only elements of a host document can be appended");
    // Within one document the node moves and the same object follows it. pugixml refuses to move a
    // node into itself or below itself, which ends in Fail.
    if (element->mState == mState) {
        pugi::xml_node moved = mNode.append_move(element->mNode);
        if (!moved) Fail("an element cannot be appended to itself or to one of its own children");
        element->mNode = moved;
    } else {
        // From another document: the element is copied in and the object follows the copy.
        pugi::xml_node copy = mNode.append_copy(element->mNode);
        if (!copy) Fail("the element cannot be appended");
        element->Rebind(mState, copy);
    }
    return element;
}

void CXmlElement::RemoveChild(const std::shared_ptr<IXmlElement>& child) {
    auto element = std::dynamic_pointer_cast<CXmlElement>(child);
    // The child must be a direct child in this same document. A grandchild or an element of
    // another document fails.
    if (!element || element->mState != mState || element->mNode.parent() != mNode)
        Fail("the element is not a child of \"" + Name() + "\"");
    // Kept under the holder so that the child's object stays usable.
    element->mNode = mState->holder.append_move(element->mNode);
}

std::string CXmlElement::Text() {
    std::string text;
    // Joins the direct text and CDATA children in order, without the text of nested elements.
    for (pugi::xml_node child = mNode.first_child(); child; child = child.next_sibling())
        if (IsText(child)) text += child.value();
    return text;
}

void CXmlElement::SetText(const std::string& text) {
    for (pugi::xml_node child = mNode.first_child(); child;) {
        // The next sibling is taken before removal, because removing the node ends its place in
        // the sibling chain.
        pugi::xml_node next = child.next_sibling();
        if (IsText(child)) mNode.remove_child(child);
        child = next;
    }
    // Child elements are kept, and the new text goes before them. An empty text only removes the
    // old text nodes.
    if (!text.empty()) mNode.prepend_child(pugi::node_pcdata).set_value(text.c_str());
}

}  // namespace tessig
