#pragma once
// The reference registry: keys and values in an XML file (TESSIG_REGISTRY, default
// $XDG_CONFIG_HOME/tessig/registry.xml, else ~/.config/tessig/registry.xml). The file is read
// afresh for every access and written atomically after every change, or once at the end of a
// RegistryBatch; key paths and value names compare without regard to letter case. A malformed
// file is an error naming the file and the position, and it is never overwritten.
#include <chrono>
#include <functional>
#include <string>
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

    // The file in use: TESSIG_REGISTRY (as given, a relative path included), else
    // $XDG_CONFIG_HOME/tessig/registry.xml, else $HOME/.config/tessig/registry.xml, the two
    // folders only where absolute. Empty where none is: the registry has no place, and every
    // access fails (RequirePlace) rather than keep it under the current folder.
    static std::string StorePath();
    // Fails (eeRegStore) when the registry has no place, saying what to set.
    static void RequirePlace();
    // The lock file that the writers of that registry file share: beside the file a write
    // replaces (the target of a link), named FILE.lock.
    static std::string LockPath(const std::string& store = StorePath());

    // Called (on a thread of its own) when a change has waited this long for the writers' lock
    // because another program holds it, with the registry file's path: a host that ends by
    // writing its changes says why it does not end yet. Once per wait; none by default.
    using LockWaitListener = std::function<void(const std::string& store)>;
    static void SetLockWaitListener(LockWaitListener listener,
                                    std::chrono::milliseconds after = std::chrono::seconds(1));

private:
    void RequireOpen();
    // Changes the one value (when it differs, or only when it is missing): written at once under
    // the writers' lock onto a fresh read, or kept for the open batch; true when it changed.
    bool Store(const std::string& name, const com::Variant& value, bool onlyWhenMissing);

    bool mOpen = false;
    int32_t mRoot = 0;
    std::vector<std::string> mPath;  // the open key's parts as stored
};

// While one is alive, the process's registry changes are kept instead of written: every read
// sees them over the file, and the end writes them all, in their order, under one writers' lock
// onto a fresh read of the file, once (nothing when they change nothing). So another process's
// changes made meanwhile stay, and a default is stored only where the value is still missing
// then (SetDefaultValue's true says that the default was kept for that). A change that the file
// would refuse (read-only, no folder) still fails at once. Batches may nest: the outermost one
// writes. A process that ends without its batch's end (a crash, _exit) loses the changes kept
// since it opened, and never the file's content. For a run of a command-line host; a host that
// keeps running writes every change at once, as without a batch.
class RegistryBatch {
public:
    RegistryBatch();
    // Ends the batch if End was not called; a failure is reported through the error service.
    ~RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;

    // Writes the kept changes (the outermost batch). Fails with errors::eeRegStore naming the
    // file when it cannot be read (damaged: then it is left as it is), locked or written, or
    // when a change could not be made (its key no longer exists), the others being written.
    void End();

private:
    bool mOpen = true;
};

}  // namespace tessig
