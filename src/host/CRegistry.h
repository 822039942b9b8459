#pragma once
// The reference registry: keys and values in an XML file (TESSIG_REGISTRY, default
// $XDG_CONFIG_HOME/tessig/registry.xml). The file is read afresh for every access and
// written atomically after every change; key paths and value names compare without regard
// to letter case. A malformed file is an error naming the file and the position, and it is
// never overwritten.
#include <vector>

#include "host/IRegistry.h"

namespace tessig {

class CRegistry : public IRegistry {
public:
    bool OpenKey(int32_t root, const std::string& path) override;
    bool CreateKey(int32_t root, const std::string& path) override;
    bool IsOpen() override { return mOpen; }
    std::string Name() override;
    com::Variant Value(const std::string& name) override;
    void SetValue(const std::string& name, const com::Variant& value) override;
    bool SetDefaultValue(const std::string& name, const com::Variant& value) override;
    int32_t SubKeyCount() override;
    std::shared_ptr<IRegistry> SubKey(int32_t index) override;

    // The file in use: TESSIG_REGISTRY, else $XDG_CONFIG_HOME/tessig/registry.xml, else
    // ~/.config/tessig/registry.xml.
    static std::string StorePath();

private:
    void RequireOpen();
    // Reads the file, changes the one value (when it differs, or only when it is missing) and
    // writes the file under the writers' lock; true when it wrote.
    bool Store(const std::string& name, const com::Variant& value, bool onlyWhenMissing);

    bool mOpen = false;
    int32_t mRoot = 0;
    std::vector<std::string> mPath;  // the open key's parts as stored
};

}  // namespace tessig
