#pragma once
// The plug-in's settings: the catalogue file's path and the two time-outs, loaded from the
// registry key HKEY_LOCAL_MACHINE "Software\Marrick\tessig\VandrelK40" with defaults for what
// is missing, and the settings dialog (the preferences control in a dialog container).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/com/Error.h"

#include "host/ISetup.h"
#include "settings/RegistrySettings.h"

namespace vandrel {

// The catalogue file's name in the plug-in entry library's folder, when the registry names none.
inline constexpr const char* kDefaultCatalogueName = "VandrelK40.mpc";
inline constexpr int32_t kDefaultCommTimeOut = kCommTimeOutSetting.Default;                        // milliseconds
inline constexpr int32_t kDefaultPacerRefractoryTimeout = kPacerRefractoryTimeoutSetting.Default;  // seconds

class CVandrelK40Setup : public tessig::ISetup, public std::enable_shared_from_this<CVandrelK40Setup> {
public:
    // Loads the settings from the registry; never fails. A registry that could not be read is
    // kept as LoadError.
    void Initialize();
    // Why the last Initialize found no settings: the registry's own error (its file damaged or
    // unreadable, named in the description), or nothing.
    const std::optional<com::Error>& LoadError() const { return mLoadError; }
    // The settings dialog, the same as ISetup.CreateDialog.
    std::shared_ptr<tessig::IDialog> GetSetup();

    // For the library's own use.
    const std::string& Configuration() const { return mConfiguration; }
    int32_t CommTimeOut() const { return mCommTimeOut; }
    void SetCommTimeOut(int32_t value) { mCommTimeOut = value; }
    int32_t PacerRefractoryTimeout() const { return mPacerRefractoryTimeout; }
    void SetPacerRefractoryTimeout(int32_t value) { mPacerRefractoryTimeout = value; }

    // ISetup. RegLoad and RegSave ignore the root and path they are given: the key is fixed.
    bool HasDialog() override { return true; }
    com::Variant Settings() override { return com::Variant(); }
    void SetSettings(const com::Variant&) override {}
    std::shared_ptr<tessig::IDialog> CreateDialog() override;
    void RegLoad(int32_t root, const std::string& path) override;
    void RegSave(int32_t root, const std::string& path) override;

private:
    std::string mConfiguration;
    int32_t mCommTimeOut = 0;
    int32_t mPacerRefractoryTimeout = 0;
    // The time-outs as the registry held them when they were last read or written: RegSave
    // writes only what differs, so that a value another process stored meanwhile is kept.
    std::optional<int32_t> mStoredCommTimeOut;
    std::optional<int32_t> mStoredPacerRefractoryTimeout;
    std::optional<com::Error> mLoadError;
};

// The folder that holds the plug-in entry library, without a trailing separator.
std::string PlugInLibraryFolder();

}  // namespace vandrel
