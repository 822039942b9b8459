#pragma once
// One element of a host XML document.
#include <memory>
#include <string>

#include "host/IXmlElementList.h"
#include "platform/com/Object.h"

namespace tessig {

class IXmlElement : public virtual com::Object {
public:
    virtual std::string Name() = 0;
    virtual void SetName(const std::string& name) = 0;
    // Empty when the attribute is absent.
    virtual std::string GetAttribute(const std::string& name) = 0;
    virtual bool HasAttribute(const std::string& name) = 0;
    virtual void SetAttribute(const std::string& name, const std::string& value) = 0;
    // The child elements (text and other nodes are not listed).
    virtual std::shared_ptr<IXmlElementList> Children() = 0;
    virtual bool HasChildElements() = 0;
    // The index-th child of that name (0: the first), or none.
    virtual std::shared_ptr<IXmlElement> FindChild(const std::string& name, int32_t index = 0) = 0;
    // Appends a child element holding only the text; returns it.
    virtual std::shared_ptr<IXmlElement> AddTextElement(const std::string& name, const std::string& text) = 0;
    // Appends (or moves) an element of the same document as the last child; returns it.
    virtual std::shared_ptr<IXmlElement> AppendChild(const std::shared_ptr<IXmlElement>& child) = 0;
    virtual void RemoveChild(const std::shared_ptr<IXmlElement>& child) = 0;
    // The element's own text (its text nodes joined); setting replaces them.
    virtual std::string Text() = 0;
    virtual void SetText(const std::string& text) = 0;
};

}  // namespace tessig
