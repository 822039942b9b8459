#pragma once
// A dialog that the system hands to the host: it hosts one editor or view.
#include <memory>

#include "platform/com/Variant.h"

namespace tessig {

class ICallBack;

class IDialog : public virtual com::Object {
public:
    virtual std::shared_ptr<ICallBack> CallBack() = 0;
    virtual void SetCallBack(const std::shared_ptr<ICallBack>& callBack) = 0;
    virtual bool IsDocked() = 0;
    virtual bool Locked() = 0;
    virtual void SetLocked(bool locked) = 0;
    virtual void Initialize(const com::Variant& vInData) = 0;
    virtual void Hide() = 0;
    virtual void Show(int32_t lMode) = 0;
    virtual void Dock(int32_t hWndParent) = 0;
    virtual void UnDock() = 0;
    virtual void Unload() = 0;
    virtual void Move(float rLeft, float rTop, float rWidth, float rHeight) = 0;
    virtual void Refresh() = 0;
    virtual void SetFocus() = 0;
};

}  // namespace tessig
