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

// Reads a time-out; a missing value or one that is no whole number leaves -1. `stored` gets the
// value when the registry holds it as a number, as RegSave would write it. A value outside the
// setting's range (or no number at all) is damage: it is reported, -1 is left, and `damaged`
// tells the load not to write over it.
int32_t ReadTimeOut(const std::shared_ptr<tessig::IRegistry>& registry, const tessig::CRegistrySetting& setting,
                    std::optional<int32_t>& stored, bool& damaged) {
    int32_t value = -1;
    stored.reset();
    damaged = false;
    try {
        if (auto read = setting.Read(*registry, std::string("HKEY_LOCAL_MACHINE\\") + kSettingsKey)) {
            value = *read;
            if (registry->Value(setting.Name).Type() == com::VarType::Long) stored = value;
        }
    } catch (const com::Error& error) {
        damaged = error.Number() == tessig::errors::eeRegStore;
        if (damaged) tessig::ErrorService()->Report(error, kSource);
    }
    return value;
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

    bool commDamaged = false, refractoryDamaged = false;
    mCommTimeOut = ReadTimeOut(registry, kCommTimeOutSetting, mStoredCommTimeOut, commDamaged);
    mPacerRefractoryTimeout =
        ReadTimeOut(registry, kPacerRefractoryTimeoutSetting, mStoredPacerRefractoryTimeout, refractoryDamaged);
    if (mCommTimeOut == -1) mCommTimeOut = kDefaultCommTimeOut;
    if (mPacerRefractoryTimeout == -1) mPacerRefractoryTimeout = kDefaultPacerRefractoryTimeout;
    // The driver and the refractory test read the time-outs from the registry, so they are
    // written back at once: a missing value gets its default there too. A damaged one is left
    // as it stands for whoever mends it (its readers use the default meanwhile); a RegSave of
    // the preferences writes it.
    com::IgnoreErrors([&] { SaveTimeOuts(!commDamaged, !refractoryDamaged); });
}

void CVandrelK40Setup::RegSave(int32_t, const std::string&) { SaveTimeOuts(true, true); }

void CVandrelK40Setup::SaveTimeOuts(bool commTimeOut, bool pacerRefractoryTimeout) {
    std::shared_ptr<tessig::IRegistry> registry;
    if (!com::IgnoreErrors([&] { registry = tessig::CreateRegistry(); })) return;
    try {
        registry->CreateKey(tessig::HKEY_LOCAL_MACHINE, kSettingsKey);
    } catch (const com::Error& error) {
        tessig::ErrorService()->Report(error, kSource);
    }
    com::IgnoreErrors([&] { registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, kSettingsKey); });
    if (commTimeOut) WriteTimeOut(registry, kCommTimeOutSetting.Name, mCommTimeOut, mStoredCommTimeOut);
    if (pacerRefractoryTimeout)
        WriteTimeOut(registry, kPacerRefractoryTimeoutSetting.Name, mPacerRefractoryTimeout,
                     mStoredPacerRefractoryTimeout);
}

std::shared_ptr<tessig::IDialog> CVandrelK40Setup::CreateDialog() {
    std::shared_ptr<IDialogContainer> wrapper;
    try {
        wrapper = NewDialogContainer();
        if (!wrapper->CreateSetupCtrl(kPrefsProgId)) {
            // A container without its control would show the host an empty page.
            com::IgnoreErrors([&] { wrapper->Unload(); });
            return nullptr;
        }
        wrapper->Initialize(com::Variant(shared_from_this()));
    } catch (const com::Error&) {
        return nullptr;
    }
    return wrapper;
}

TESSIG_REGISTER_CLASS("TessigVandrelK40.CVandrelK40Setup", CVandrelK40Setup)

}  // namespace vandrel
