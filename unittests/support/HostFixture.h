#pragma once
// A fresh host for a test: a temporary registry file (TESSIG_REGISTRY), fresh global
// services, a recording error service and a message log. HostEnvironment does the work and
// can sit inside another fixture; HostFixture is the GoogleTest fixture around it.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/CErrorService.h"
#include "host/CProtocol.h"

namespace tessig::test {

class HostEnvironment {
public:
    HostEnvironment();
    ~HostEnvironment();
    HostEnvironment(const HostEnvironment&) = delete;
    HostEnvironment& operator=(const HostEnvironment&) = delete;

    // The error service in use: every Raise and Report is kept.
    CErrorService& Errors() { return *mErrors; }
    // A message log to hand to loads.
    const std::shared_ptr<CProtocol>& Protocol() { return mProtocol; }
    // A folder of this test's own, removed at the end.
    const std::string& TempDir() const { return mTempDir; }
    // The registry file of this test (not created until something is written).
    const std::string& RegistryPath() const { return mRegistryPath; }
    // Writes the registry file as it stands (for damaged-file cases).
    void WriteRegistryFile(const std::string& content) const;

private:
    std::string mTempDir;
    std::string mRegistryPath;
    std::string mOldRegistry;
    bool mHadRegistry = false;
    std::shared_ptr<CErrorService> mErrors;
    std::shared_ptr<CProtocol> mProtocol;
};

class HostFixture : public ::testing::Test {
protected:
    CErrorService& Errors() { return mHost->Errors(); }
    const std::shared_ptr<CProtocol>& Protocol() { return mHost->Protocol(); }
    const std::string& TempDir() const { return mHost->TempDir(); }
    const std::string& RegistryPath() const { return mHost->RegistryPath(); }
    HostEnvironment& Host() { return *mHost; }

private:
    std::unique_ptr<HostEnvironment> mHost = std::make_unique<HostEnvironment>();
};

}  // namespace tessig::test
