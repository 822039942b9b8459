/*
 * Implements the fixture. SetUp gives each test a fresh folder, points TESSIG_REGISTRY at a
 * registry.xml inside it, resets the host services and installs an error service of its own.
 * TearDown undoes all of this. The helpers read and write the settings key through new registry
 * objects, so each call sees the file as it is now.
 */
#include "PlugInFixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "host/Services.h"
#include "model/TestLibraryState.h"
#include "plugin/CVandrelK40Setup.h"

namespace {
// Together with the process id, this counter gives every test a folder name of its own.
int gFolderCount = 0;
}

void PlugInFixture::SetUp() {
    mFolder = std::filesystem::temp_directory_path() /
              ("tessig-plugin-" + std::to_string(::getpid()) + "-" + std::to_string(++gFolderCount));
    // Clears anything left under the same name by an earlier run.
    std::filesystem::remove_all(mFolder);
    std::filesystem::create_directories(mFolder);
    // The caller's value is kept so TearDown can restore it, or unset the variable if there was
    // none.
    if (const char* saved = std::getenv("TESSIG_REGISTRY")) mSavedRegistry = saved;
    ::setenv("TESSIG_REGISTRY", (mFolder / "registry.xml").c_str(), 1);
    // Services are reset before the test's error service is installed, so Errors() holds only this
    // test's reports.
    tessig::ResetServices();
    mErrors = std::make_shared<tessig::CErrorService>();
    tessig::SetErrorService(mErrors);
    vandrel::TestLibrary().Reset();
}

void PlugInFixture::TearDown() {
    vandrel::TestLibrary().Reset();
    tessig::ResetServices();
    if (mSavedRegistry)
        ::setenv("TESSIG_REGISTRY", mSavedRegistry->c_str(), 1);
    else
        ::unsetenv("TESSIG_REGISTRY");
    std::error_code ignored;
    // The error_code overloads keep TearDown from throwing when the folder is already gone or
    // cannot be removed.
    std::filesystem::permissions(mFolder, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(mFolder, ignored);
}

// Both the error number and the reporting source must match.
bool PlugInFixture::WasReported(int32_t number, const std::string& reportedBy) const {
    for (const auto& entry : mErrors->Reported())
        if (entry.Number == number && entry.ReportedBy == reportedBy) return true;
    return false;
}

std::string PlugInFixture::WriteFile(const std::string& name, const std::string& content) {
    std::filesystem::path path = mFolder / name;
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

std::string PlugInFixture::WriteCatalogue(const std::string& templates) {
    return WriteFile("catalogue.mpc", "<Catalogue><TemplateData>" + templates + "</TemplateData></Catalogue>");
}

void PlugInFixture::CreateSettingsKey() {
    tessig::CreateRegistry()->CreateKey(tessig::HKEY_LOCAL_MACHINE, vandrel::kSettingsKey);
}

void PlugInFixture::SetSetting(const std::string& name, const com::Variant& value) {
    CreateSettingsKey();
    auto registry = tessig::CreateRegistry();
    registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, vandrel::kSettingsKey);
    registry->SetValue(name, value);
}

std::optional<com::Variant> PlugInFixture::Setting(const std::string& name) const {
    std::optional<com::Variant> value;
    // Errors from opening the key or reading the value are swallowed, so a missing key yields an
    // empty optional.
    com::IgnoreErrors([&] {
        auto registry = tessig::CreateRegistry();
        registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, vandrel::kSettingsKey);
        value = registry->Value(name);
    });
    return value;
}

bool PlugInFixture::SettingsKeyExists() const {
    bool open = false;
    com::IgnoreErrors([&] {
        auto registry = tessig::CreateRegistry();
        registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, vandrel::kSettingsKey);
        // False when the key could not be opened.
        open = registry->IsOpen();
    });
    return open;
}

void PlugInFixture::UseCatalogue(const std::string& path) { SetSetting("Configuration", com::Variant(path)); }

// A file that cannot be opened yields an empty string.
std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// For example, TemplateXml("X", "100") gives `<TestElement ClassName="X" ID="100"></TestElement>`.
std::string TemplateXml(const std::string& className, const std::string& id, const std::string& children) {
    return "<TestElement ClassName=\"" + className + "\" ID=\"" + id + "\">" + children + "</TestElement>";
}
