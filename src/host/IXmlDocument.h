#pragma once
// A host XML document: makes elements and holds the root element.
#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class IXmlElement;

class IXmlDocument : public virtual com::Object {
public:
    // A new element of this document, not yet placed in it; none when it cannot be made.
    virtual std::shared_ptr<IXmlElement> CreateElement(const std::string& name) = 0;
    // The root element, or none for an empty document.
    virtual std::shared_ptr<IXmlElement> DocumentElement() = 0;
    // Makes the element (of this document) the root, replacing any other.
    virtual void SetDocumentElement(const std::shared_ptr<IXmlElement>& element) = 0;
    // The whole document as text, and a document read from text. A malformed text is a
    // com::Error naming the position; the document is then left as it was.
    virtual std::string Xml() = 0;
    virtual void LoadXml(const std::string& text) = 0;
};

}  // namespace tessig
