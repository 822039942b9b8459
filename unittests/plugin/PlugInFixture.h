#pragma once
// A fixture for the plug-in entry library: a registry file and a folder of its own for every
// test, fresh host services, and helpers that write catalogue files and registry settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/CErrorService.h"
#include "host/IRegistry.h"

class PlugInFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The error service of the test: what was raised and reported.
    tessig::CErrorService& Errors() { return *mErrors; }
    // True when an error of that number was reported (and swallowed) by the given source.
    bool WasReported(int32_t number, const std::string& reportedBy) const;

    const std::filesystem::path& Folder() const { return mFolder; }
    // Writes a file into the test's folder and returns its path.
    std::string WriteFile(const std::string& name, const std::string& content);
    // A catalogue file of that "TemplateData" content (the templates' XML).
    std::string WriteCatalogue(const std::string& templates);

    // The settings key with these values (nothing given: the key without values).
    void CreateSettingsKey();
    void SetSetting(const std::string& name, const com::Variant& value);
    // A value of the settings key; none when the key or the value is missing.
    std::optional<com::Variant> Setting(const std::string& name) const;
    bool SettingsKeyExists() const;
    // The catalogue path in the registry.
    void UseCatalogue(const std::string& path);

private:
    std::filesystem::path mFolder;
    std::optional<std::string> mSavedRegistry;
    std::shared_ptr<tessig::CErrorService> mErrors;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& path);

// A template element's XML: a "TestElement" with its class and id attributes and children.
std::string TemplateXml(const std::string& className, const std::string& id, const std::string& children = "");
