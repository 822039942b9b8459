#pragma once
// A tab of the guide's content pane: caption, colours and two pictures.
#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class IPicture;

class IContentTab : public virtual com::Object {
public:
    virtual std::string Caption() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual int32_t BackColor() = 0;
    virtual void SetBackColor(int32_t color) = 0;
    // The colour of the pictures that shows as transparent.
    virtual int32_t MaskColor() = 0;
    virtual void SetMaskColor(int32_t color) = 0;
    virtual std::shared_ptr<IPicture> Picture() = 0;
    virtual void SetPicture(const std::shared_ptr<IPicture>& picture) = 0;
    virtual std::shared_ptr<IPicture> Picture2() = 0;
    virtual void SetPicture2(const std::shared_ptr<IPicture>& picture) = 0;
};

}  // namespace tessig
