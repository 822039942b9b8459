#pragma once
// The report's font (an OLE font): name, size in points, bold, italic.
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class IFont : public virtual com::Object {
public:
    virtual std::string Name() = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual float Size() = 0;
    virtual void SetSize(float size) = 0;
    virtual bool Bold() = 0;
    virtual void SetBold(bool bold) = 0;
    virtual bool Italic() = 0;
    virtual void SetItalic(bool italic) = 0;
};

}  // namespace tessig
