#pragma once
// The child elements of a reference XML element, taken when the list is made.
#include <vector>

#include "host/IXmlElementList.h"
#include "host/XmlState.h"

namespace tessig {

class CXmlElementList : public IXmlElementList, public xml::View {
public:
    CXmlElementList(xml::StatePtr state, pugi::xml_node parent);
    ~CXmlElementList() override;
    int32_t Count() override;
    std::shared_ptr<IXmlElement> Item(int32_t index) override;

    // The list refers to its parent and to each child it took, also one moved away since.
    bool RefersInto(pugi::xml_node top) const override;

private:
    pugi::xml_node mParent;
    std::vector<pugi::xml_node> mNodes;
};

}  // namespace tessig
