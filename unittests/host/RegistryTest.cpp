#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/HostFixture.h"
#include "host/HostErrors.h"
#include "host/IRegistry.h"
#include "host/Services.h"

namespace tessig {
namespace {

using Registry = tessig::test::HostFixture;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

int32_t ErrorOf(const std::function<void()>& action, std::string* description = nullptr) {
    try {
        action();
    } catch (const com::Error& error) {
        if (description) *description = error.Description();
        return error.Number();
    }
    return 0;
}

TEST_F(Registry, KeysAndValueNamesCompareWithoutLetterCase) {
    auto writer = CreateRegistry();
    writer->CreateKey(HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VandrelK40");
    ASSERT_TRUE(writer->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VandrelK40"));
    writer->SetValue("CommTimeOut", com::Variant(int32_t(3000)));
    writer->SetValue("Configuration", "/opt/tessig/VandrelK40.mpc");

    struct Case {
        const char* path;
        const char* value;
    };
    const Case cases[] = {
        {"Software\\Marrick\\tessig\\VandrelK40", "CommTimeOut"},
        {"Software\\Marrick\\tessig\\VANDRELK40", "COMMTIMEOUT"},
        {"SOFTWARE\\marrick\\Tessig\\vandrelk40", "commtimeout"},
        {"Software/Marrick/Tessig/VandrelK40/", "CommTimeout"},
        {"\\Software\\\\Marrick\\tessig\\VandrelK40", "CommTimeOut"},
    };
    for (const Case& c : cases) {
        auto reader = CreateRegistry();
        ASSERT_TRUE(reader->OpenKey(HKEY_LOCAL_MACHINE, c.path)) << c.path;
        EXPECT_EQ(reader->Value(c.value), com::Variant(int32_t(3000))) << c.path;
        EXPECT_EQ(reader->Name(), "VandrelK40") << "the name keeps its first spelling";
    }

    // Creating a key spelled otherwise finds the existing one; writing a value spelled otherwise
    // replaces it.
    writer->CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\MARRICK\\TESSIG\\VANDRELK40");
    ASSERT_TRUE(writer->OpenKey(HKEY_LOCAL_MACHINE, "software\\marrick\\tessig\\vandrelk40"));
    writer->SetValue("COMMTIMEOUT", com::Variant(int32_t(600)));
    EXPECT_EQ(writer->Value("CommTimeOut"), com::Variant(int32_t(600)));
    EXPECT_EQ(writer->Value("configuration"), com::Variant("/opt/tessig/VandrelK40.mpc"));
    writer->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig");
    EXPECT_EQ(writer->SubKeyCount(), 1);
}

TEST_F(Registry, MissingKeyOrValueGivesClearErrors) {
    auto registry = CreateRegistry();
    EXPECT_FALSE(registry->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VandrelK40"));
    EXPECT_FALSE(registry->IsOpen());
    std::string description;
    EXPECT_EQ(ErrorOf([&] { registry->Value("CommTimeOut"); }, &description), errors::eeRegKeyMissing);
    EXPECT_FALSE(description.empty());
    EXPECT_EQ(ErrorOf([&] { registry->SetValue("CommTimeOut", com::Variant(int32_t(1))); }), errors::eeRegKeyMissing);

    registry->CreateKey(HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VandrelK40");
    ASSERT_TRUE(registry->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VandrelK40"));
    EXPECT_EQ(ErrorOf([&] { registry->Value("PacerRefractoryTimeout"); }, &description), errors::eeRegValueMissing);
    EXPECT_NE(description.find("PacerRefractoryTimeout"), std::string::npos) << description;
    EXPECT_NE(description.find("VandrelK40"), std::string::npos) << description;
    EXPECT_EQ(ErrorOf([&] { registry->SubKey(1); }), errors::eeRegKeyMissing);
}

TEST_F(Registry, ValuesKeepTheirKindAndSubkeysTheirOrder) {
    auto registry = CreateRegistry();
    const std::string key = "Software\\Marrick\\Tessig\\VandrelK40\\MtiData\\";
    registry->CreateKey(HKEY_LOCAL_MACHINE, key);
    registry->OpenKey(HKEY_LOCAL_MACHINE, key);
    registry->SetValue("MRU", com::Variant(int32_t(1)));
    for (const char* type : {"VANDREL K40DP", "VANDREL K30D", "OTHER"}) {
        registry->CreateKey(HKEY_LOCAL_MACHINE, key + type);
        auto sub = CreateRegistry();
        sub->OpenKey(HKEY_LOCAL_MACHINE, key + type);
        sub->SetValue("Serial", std::string(" 123 ") + type);
        sub->SetValue("Firmware", "1.02A");
    }
    registry->OpenKey(HKEY_LOCAL_MACHINE, key);
    ASSERT_EQ(registry->SubKeyCount(), 3);
    EXPECT_EQ(registry->SubKey(1)->Name(), "VANDREL K40DP");
    EXPECT_EQ(registry->SubKey(2)->Name(), "VANDREL K30D");
    EXPECT_EQ(registry->SubKey(2)->Value("serial"), com::Variant(" 123 VANDREL K30D"));
    EXPECT_EQ(registry->Value("MRU").Type(), com::VarType::Long);
    EXPECT_EQ(registry->SubKey(1)->Value("Firmware").Type(), com::VarType::String);
    // Another registry object (another process) sees what was written.
    auto other = CreateRegistry();
    other->OpenKey(HKEY_LOCAL_MACHINE, key);
    EXPECT_EQ(other->Value("MRU"), com::Variant(int32_t(1)));
}

TEST_F(Registry, DamagedFileIsAnErrorNamingItAndIsNeverOverwritten) {
    auto registry = CreateRegistry();
    registry->CreateKey(HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VandrelK40");
    registry->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VandrelK40");
    registry->SetValue("CommTimeOut", com::Variant(int32_t(3000)));
    std::string whole = ReadFile(RegistryPath());
    const std::string damaged[] = {
        whole.substr(0, whole.size() / 2),           // truncated by a crash of another writer
        whole.substr(0, whole.size() - 3),
        "",                                           // emptied
        "<NotARegistry/>",
        "\x00\x01 binary",
    };
    for (const std::string& content : damaged) {
        Host().WriteRegistryFile(content);
        std::string description;
        EXPECT_EQ(ErrorOf([&] { CreateRegistry()->OpenKey(HKEY_LOCAL_MACHINE, "Software"); }, &description),
                  errors::eeRegStore);
        EXPECT_NE(description.find(RegistryPath()), std::string::npos) << description;
        EXPECT_NE(description.find("line"), std::string::npos) << description;
        EXPECT_EQ(ErrorOf([&] { registry->SetValue("CommTimeOut", com::Variant(int32_t(1))); }), errors::eeRegStore);
        EXPECT_EQ(ErrorOf([&] { CreateRegistry()->CreateKey(HKEY_LOCAL_MACHINE, "Software\\New"); }), errors::eeRegStore);
        EXPECT_EQ(ReadFile(RegistryPath()), content) << "the damaged file was overwritten";
    }
}

TEST_F(Registry, WritesLeaveNoTemporaryFiles) {
    auto registry = CreateRegistry();
    for (int i = 0; i < 5; ++i) registry->CreateKey(HKEY_CURRENT_USER, "Key" + std::to_string(i));
    registry->OpenKey(HKEY_CURRENT_USER, "Key1");
    registry->SetValue("Value", "text");
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(TempDir())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_FALSE(CreateRegistry()->OpenKey(HKEY_LOCAL_MACHINE, "Key1")) << "roots are apart";
}

}  // namespace
}  // namespace tessig
