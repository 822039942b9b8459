#pragma once
// An editor or view that the host embeds: it shows a data object and reports edits.
#include <memory>

#include "platform/com/Variant.h"

namespace tessig {

class ICallBack;

class ICustomControl : public virtual com::Object {
public:
    virtual std::shared_ptr<ICallBack> CallBack() = 0;
    virtual void SetCallBack(const std::shared_ptr<ICallBack>& callBack) = 0;
    // The control's window handle.
    virtual int32_t hWnd() = 0;
    virtual bool Visible() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Locked() = 0;
    virtual void SetLocked(bool locked) = 0;
    // Shows the data object (a configuration, result, limit data or settings object).
    virtual void Initialize(const com::Variant& vInData) = 0;
    virtual void Refresh() = 0;
    virtual void SetFocus() = 0;
};

}  // namespace tessig
