#pragma once
// A plug-in's settings object: registry load and save, and its settings dialog.
#include <memory>
#include <string>

#include "platform/com/Variant.h"

namespace tessig {

class IDialog;

class ISetup : public virtual com::Object {
public:
    virtual bool HasDialog() = 0;
    virtual com::Variant Settings() = 0;
    virtual void SetSettings(const com::Variant& settings) = 0;
    virtual std::shared_ptr<IDialog> CreateDialog() = 0;
    virtual void RegLoad(int32_t root, const std::string& path) = 0;
    virtual void RegSave(int32_t root, const std::string& path) = 0;
};

}  // namespace tessig
