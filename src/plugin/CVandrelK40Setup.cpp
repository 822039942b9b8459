#include "plugin/CVandrelK40Setup.h"

#include "model/IDialogContainer.h"
#include "model/PlugInIds.h"

#include <dlfcn.h>

#include <filesystem>

#include "host/HostErrors.h"
#include "host/IErrorService.h"
#include "host/IRegistry.h"
#include "host/IUtility.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"

namespace vandrel {

namespace {
constexpr const char* kSource = "TessigVandrelK40.CVandrelK40Setup";
constexpr const char* kPrefsProgId = "TessigVandrelK40.XPluginPrefs";

// Reads a time-out: a missing value or one that is no number gives -1, which the load makes the
// default; a number outside the setting's range gives the default with one warning line naming
// the value, so that the default is written over it. `stored` gets the value when the registry
// holds it as a number in range, as RegSave would write it. What the registry holds never fails
// the load: the time-outs' readers use the default meanwhile.
int32_t ReadTimeOut(const tessig::CRegistrySetting& setting, std::optional<int32_t>& stored) {
    using Stored = tessig::CRegistrySetting::Stored;
    stored.reset();
    Stored held;
    try {
        held = ReadRegistrySetting(setting);
    } catch (const com::Error&) {
        return -1;  // the value cannot be read: as missing
    }
    switch (held.Held) {
        case Stored::InRange:
            if (held.Whole) stored = held.Value;
            return held.Value;
        case Stored::OutOfRange:
            tessig::ErrorService()->Report(
                com::Error(com::errors::eeInvalidArgument, kSource,
                           "The plug-in's settings: " + setting.Damage(held, SettingsKeyPath()) + "; " +
                               std::to_string(setting.Default) + " is used and written over it"),
                kSource);
            return setting.Default;
        default: return -1;
    }
}

// Writes a time-out that differs from what the registry held; a failure is reported, as the
// host's settings would otherwise silently differ from what the plug-in uses.
void WriteTimeOut(const std::shared_ptr<tessig::IRegistry>& registry, const char* name, int32_t value,
                  std::optional<int32_t>& stored) {
    if (stored == value) return;
    try {
        registry->SetValue(name, com::Variant(value));
        stored = value;
    } catch (const com::Error& error) {
        tessig::ErrorService()->Report(error, kSource);
    }
}
}  // namespace

std::string PlugInLibraryFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&PlugInLibraryFolder), &info) || !info.dli_fname) return "";
    std::error_code ignored;
    std::filesystem::path library = std::filesystem::absolute(info.dli_fname, ignored);
    return library.parent_path().string();
}

void CVandrelK40Setup::Initialize() {
    mLoadError.reset();
    try {
        RegLoad(tessig::HKEY_LOCAL_MACHINE, kSettingsKey);
    } catch (const com::Error& error) {
        mLoadError = error;
    }
}

std::shared_ptr<tessig::IDialog> CVandrelK40Setup::GetSetup() { return CreateDialog(); }

void CVandrelK40Setup::RegLoad(int32_t, const std::string&) {
    auto errorService = tessig::ErrorService();
    std::shared_ptr<tessig::IRegistry> registry;
    try {
        registry = tessig::CreateRegistry();
        registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, kSettingsKey);
        if (!registry->IsOpen()) errorService->Raise(kSection, com::errors::eeSettingsKeyMissing, kSource, 3);
        try {
            mConfiguration = registry->Value("Configuration").ToString();
        } catch (const com::Error& error) {
            // No "Configuration" value: the catalogue beside the library is used.
            if (error.Number() != tessig::errors::eeRegValueMissing) throw;
        }
        if (mConfiguration.empty())
            mConfiguration = tessig::Utility()->AddPathSeparator(PlugInLibraryFolder()) + kDefaultCatalogueName;
    } catch (const com::Error& error) {
        if (error.Number() == tessig::errors::eeRegKeyMissing || error.Number() == tessig::errors::eeRegStore)
            errorService->Raise("", 0, "", 1);
        // Without the key nothing is defaulted and nothing is written back.
        errorService->Report(error, kSource);
        return;
    }

    mCommTimeOut = ReadTimeOut(kCommTimeOutSetting, mStoredCommTimeOut);
    mPacerRefractoryTimeout = ReadTimeOut(kPacerRefractoryTimeoutSetting, mStoredPacerRefractoryTimeout);
    if (mCommTimeOut == -1) mCommTimeOut = kDefaultCommTimeOut;
    if (mPacerRefractoryTimeout == -1) mPacerRefractoryTimeout = kDefaultPacerRefractoryTimeout;
    // The driver and the refractory test read the time-outs from the registry, so they are
    // written back at once: a missing or damaged value gets its default there too.
    RegSave(0, "");
}

void CVandrelK40Setup::RegSave(int32_t, const std::string&) {
    auto registry = tessig::CreateRegistry();
    try {
        registry->CreateKey(tessig::HKEY_LOCAL_MACHINE, kSettingsKey);
    } catch (const com::Error& error) {
        tessig::ErrorService()->Report(error, kSource);
    }
    // A key that could not be made was reported above; each write below reports its own failure.
    com::IgnoreErrors([&] { registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, kSettingsKey); });
    WriteTimeOut(registry, kCommTimeOutSetting.Name, mCommTimeOut, mStoredCommTimeOut);
    WriteTimeOut(registry, kPacerRefractoryTimeoutSetting.Name, mPacerRefractoryTimeout, mStoredPacerRefractoryTimeout);
}

std::shared_ptr<tessig::IDialog> CVandrelK40Setup::CreateDialog() {
    std::shared_ptr<IDialogContainer> wrapper;
    try {
        wrapper = NewDialogContainer();
        if (!wrapper->CreateSetupCtrl(kPrefsProgId)) {
            // A container without its control would show the host an empty page (the
            // container reported why the control is missing).
            wrapper->Unload();
            return nullptr;
        }
        wrapper->Initialize(com::Variant(shared_from_this()));
    } catch (const com::Error& error) {
        // The preferences dialog does not open: the user is told why.
        tessig::ErrorService()->Report(error, kSource);
        return nullptr;
    }
    return wrapper;
}

TESSIG_REGISTER_CLASS("TessigVandrelK40.CVandrelK40Setup", CVandrelK40Setup)

}  // namespace vandrel
