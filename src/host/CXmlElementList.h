#pragma once
// The child elements of a reference XML element, taken when the list is made.
#include <vector>

#include "host/IXmlElementList.h"
#include "host/XmlState.h"

namespace tessig {

class CXmlElementList : public IXmlElementList {
public:
    CXmlElementList(xml::StatePtr state, pugi::xml_node parent);
    int32_t Count() override;
    std::shared_ptr<IXmlElement> Item(int32_t index) override;

private:
    xml::StatePtr mState;
    std::vector<pugi::xml_node> mNodes;
};

}  // namespace tessig
