#pragma once
// The reference XML element: a node of a shared pugixml document (see XmlState.h).
#include "host/IXmlElement.h"
#include "host/XmlState.h"

namespace tessig {

class CXmlElement : public IXmlElement, public xml::View {
public:
    CXmlElement(xml::StatePtr state, pugi::xml_node node);
    // An element that was taken out of the tree, or never placed, goes with its last object.
    ~CXmlElement() override;

    std::string Name() override;
    void SetName(const std::string& name) override;
    std::string GetAttribute(const std::string& name) override;
    bool HasAttribute(const std::string& name) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    std::shared_ptr<IXmlElementList> Children() override;
    bool HasChildElements() override;
    std::shared_ptr<IXmlElement> FindChild(const std::string& name, int32_t index = 0) override;
    std::shared_ptr<IXmlElement> AddTextElement(const std::string& name, const std::string& text) override;
    std::shared_ptr<IXmlElement> AppendChild(const std::shared_ptr<IXmlElement>& child) override;
    void RemoveChild(const std::shared_ptr<IXmlElement>& child) override;
    std::string Text() override;
    void SetText(const std::string& text) override;

    const xml::StatePtr& State() const { return mState; }
    pugi::xml_node Node() const { return mNode; }
    // Points this object at another node (an element copied in from another document).
    void Rebind(xml::StatePtr state, pugi::xml_node node);

    bool RefersInto(pugi::xml_node top) const override { return xml::IsInside(mNode, top); }

private:
    pugi::xml_node mNode;
};

}  // namespace tessig
