#pragma once
// The host's registry utility: one open key of the file-backed key/value tree. Key paths
// compare without regard to letter case; "\" and "/" both separate the parts of a path.
#include <memory>
#include <string>

#include "platform/com/Variant.h"

namespace tessig {

// Registry roots.
constexpr int32_t HKEY_CLASSES_ROOT = static_cast<int32_t>(0x80000000u);
constexpr int32_t HKEY_CURRENT_USER = static_cast<int32_t>(0x80000001u);
constexpr int32_t HKEY_LOCAL_MACHINE = static_cast<int32_t>(0x80000002u);

class IRegistry : public virtual com::Object {
public:
    // Opens an existing key. A missing key gives False and leaves no key open (IsOpen False);
    // a store that cannot be read fails (errors::eeRegStore).
    virtual bool OpenKey(int32_t root, const std::string& path) = 0;
    // Creates the key and its parents when missing (stored at once, or as the host's open batch
    // of changes ends: see RegistryBatch); does not open it.
    virtual bool CreateKey(int32_t root, const std::string& path) = 0;
    virtual bool IsOpen() = 0;
    // The last part of the open key's path.
    virtual std::string Name() = 0;
    // A value of the open key: a 32-bit integer or a text. A missing value fails
    // (errors::eeRegValueMissing); any access without an open key fails (errors::eeRegKeyMissing).
    virtual com::Variant Value(const std::string& name) = 0;
    // Stores a 32-bit integer (integers, Booleans) or a text (anything else), as CreateKey
    // stores a key; a value that already holds it is not written again.
    virtual void SetValue(const std::string& name, const com::Variant& value) = 0;
    // Stores the value only when the key lacks it, checked in one step with the write, so that
    // a value another program stores at the same time is never replaced by a default. True when
    // it stored the value.
    virtual bool SetDefaultValue(const std::string& name, const com::Variant& value) = 0;
    virtual int32_t SubKeyCount() = 0;
    // The index-th subkey (from 1) in the store's order, opened.
    virtual std::shared_ptr<IRegistry> SubKey(int32_t index) = 0;
};

}  // namespace tessig
