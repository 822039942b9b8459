#pragma once
// A fixture for the guide's tests: a registry file of its own, fresh host services, the test
// library's process-wide state back at its start, and a clean message loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/Services.h"
#include "model/TestLibraryState.h"
#include "platform/ui/MessageLoop.h"

class GuideFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mRegistryFile = std::filesystem::temp_directory_path() /
                        ("guide-registry-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml");
        std::filesystem::remove(mRegistryFile);
        ::setenv("TESSIG_REGISTRY", mRegistryFile.c_str(), 1);
        tessig::ResetServices();
        vandrel::TestLibrary().Reset();
        ui::MessageLoop::Current().Reset();
    }
    void TearDown() override {
        ui::MessageLoop::Current().Reset();
        vandrel::TestLibrary().Reset();
        std::filesystem::remove(mRegistryFile);
        std::filesystem::remove(mRegistryFile.string() + ".lock");  // its writers' lock file
    }

    std::filesystem::path mRegistryFile;
};
