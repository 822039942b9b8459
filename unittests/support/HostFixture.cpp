/*
 * Sets up and tears down the isolated host a test runs in. The constructor makes a private
 * temporary folder, points TESSIG_REGISTRY at a file inside it while remembering any earlier
 * value, resets the global services and installs a recording error service. The destructor resets
 * the services again, restores or removes the variable and deletes the folder.
 */
#include "HostFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/Services.h"

namespace tessig::test {

HostEnvironment::HostEnvironment() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessig-host-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so after success pattern holds the path of
    // the folder it created.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    mTempDir = pattern;
    mRegistryPath = mTempDir + "/registry.xml";
    // An earlier value is remembered so the destructor can put it back; without one the variable
    // is unset at the end instead.
    if (const char* old = std::getenv("TESSIG_REGISTRY")) {
        mHadRegistry = true;
        mOldRegistry = old;
    }
    ::setenv("TESSIG_REGISTRY", mRegistryPath.c_str(), 1);
    ResetServices();
    mErrors = std::make_shared<CErrorService>();
    SetErrorService(mErrors);
    mProtocol = std::make_shared<CProtocol>();
}

HostEnvironment::~HostEnvironment() {
    ResetServices();
    if (mHadRegistry) ::setenv("TESSIG_REGISTRY", mOldRegistry.c_str(), 1);
    else ::unsetenv("TESSIG_REGISTRY");
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(mTempDir, ec);
}

void HostEnvironment::WriteRegistryFile(const std::string& content) const {
    // Truncating in binary mode leaves the file holding exactly content, with no leftover tail
    // from an earlier write and no newline translation.
    std::ofstream out(mRegistryPath, std::ios::binary | std::ios::trunc);
    out << content;
}

}  // namespace tessig::test
