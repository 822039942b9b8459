#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <functional>
#include <optional>
#include <utility>

#include "support/FileReplacements.h"
#include "support/HostFixture.h"
#include "host/CRegistry.h"
#include "host/CRegistrySetting.h"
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
        " \n",                                        // emptied but for whitespace
        "<NotARegistry/>",
        std::string("\x00\x01 binary", 9),           // binary (its length given: a NUL ends a plain literal)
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

// A file of no bytes at all (as `mktemp` or `touch` makes it) is a new registry, as a missing
// one is: it reads as empty, and the first change is written over it, keeping its permissions.
TEST_F(Registry, EmptyFileIsANewRegistry) {
    Host().WriteRegistryFile("");
    ::chmod(RegistryPath().c_str(), 0600);
    EXPECT_FALSE(CreateRegistry()->OpenKey(HKEY_LOCAL_MACHINE, "Software"));
    EXPECT_EQ(ReadFile(RegistryPath()), "") << "a read writes nothing";
    auto registry = CreateRegistry();
    registry->CreateKey(HKEY_LOCAL_MACHINE, "Software\\Marrick");
    ASSERT_TRUE(registry->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Marrick"));
    registry->SetValue("Kept", "yes");
    EXPECT_EQ(CreateRegistry()->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Marrick"), true);
    EXPECT_NE(ReadFile(RegistryPath()).find("<Value Name=\"Kept\" Type=\"String\">yes</Value>"), std::string::npos)
        << ReadFile(RegistryPath());
    struct stat info {};
    ASSERT_EQ(::stat(RegistryPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// The writers' lock file is looked at with the registry file at every read, so that a command
// learns at its start, not only as it writes its changes at its end, that it cannot write them.
// It is never opened for that look: a FIFO would hold the read.
TEST_F(Registry, LockFileOfTheWrongKindRefusesEveryUseNamingIt) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* kind;
    };
    const Case cases[] = {
        {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "a FIFO"},
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "a folder"},
    };
    auto registry = CreateRegistry();
    registry->CreateKey(HKEY_LOCAL_MACHINE, "Software");
    const std::string whole = ReadFile(RegistryPath());
    const std::string lock = RegistryPath() + ".lock";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(lock);
        c.make(lock);
        const std::string expected = "The registry file " + RegistryPath() + " cannot be locked for a change: " + lock +
                                     " is no plain file (" + c.kind + ")";
        for (const auto& use : std::vector<std::function<void()>>{
                 [] { CreateRegistry()->OpenKey(HKEY_LOCAL_MACHINE, "Software"); },
                 [] { CreateRegistry()->CreateKey(HKEY_LOCAL_MACHINE, "Software\\New"); }}) {
            std::string description;
            EXPECT_EQ(ErrorOf(use, &description), errors::eeRegStore);
            EXPECT_EQ(description, expected);
        }
        EXPECT_EQ(ReadFile(RegistryPath()), whole);
        std::filesystem::remove(lock);
    }
    EXPECT_TRUE(CreateRegistry()->OpenKey(HKEY_LOCAL_MACHINE, "Software"));
}

// A registry nested `depth` keys deep (the root key counted), written without indentation.
std::string NestedRegistry(size_t depth) {
    std::string text = "<Registry><Key Name=\"HKEY_LOCAL_MACHINE\">";
    text.reserve(depth * 24);
    for (size_t level = 2; level <= depth; ++level) text += "<Key Name=\"L" + std::to_string(level) + "\">";
    for (size_t level = 1; level <= depth; ++level) text += "</Key>";
    return text + "</Registry>";
}

// No writer nests keys deeper than the store allows or puts elements into a value: such a file
// is damage, named with the key where it starts, and nothing is ever written from it.
TEST_F(Registry, NestingBeyondWhatWritersMakeIsDamageNamingTheKey) {
    struct Case {
        const char* label;
        std::string content;
        const char* named;
    } cases[] = {
        {"one level too deep", NestedRegistry(33), "HKEY_LOCAL_MACHINE\\L2\\L3\\L4\\... 25 more ...\\L30\\L31\\L32\\L33"},
        {"200,000 levels", NestedRegistry(200000), "is nested deeper than 32 levels"},
        {"an element in a value",
         "<Registry><Key Name=\"HKEY_LOCAL_MACHINE\"><Key Name=\"Software\"><Value Name=\"V\" Type=\"String\">"
         "<Key Name=\"inner\"/></Value></Key></Key></Registry>",
         "the value HKEY_LOCAL_MACHINE\\Software\\V holds an element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Host().WriteRegistryFile(c.content);
        std::string description;
        EXPECT_EQ(ErrorOf([&] { CreateRegistry()->OpenKey(HKEY_LOCAL_MACHINE, "Software"); }, &description),
                  errors::eeRegStore);
        EXPECT_NE(description.find(c.named), std::string::npos) << description;
        EXPECT_NE(description.find("is damaged"), std::string::npos) << description;
        EXPECT_NE(description.find(RegistryPath()), std::string::npos) << description;
        EXPECT_LT(description.size(), 400u) << "the description stays readable";
        EXPECT_EQ(ErrorOf([&] { CreateRegistry()->CreateKey(HKEY_LOCAL_MACHINE, "Software\\New"); }), errors::eeRegStore);
        EXPECT_TRUE(ReadFile(RegistryPath()) == c.content) << "the damaged file was rewritten";
    }
    // The deepest nesting the store allows is read and written as any other.
    Host().WriteRegistryFile(NestedRegistry(32));
    std::string path;
    for (int level = 2; level <= 32; ++level) path += "\\L" + std::to_string(level);
    auto key = CreateRegistry();
    ASSERT_TRUE(key->OpenKey(HKEY_LOCAL_MACHINE, path));
    key->SetValue("Deepest", com::Variant(int32_t(32)));
    EXPECT_EQ(CreateRegistry()->OpenKey(HKEY_LOCAL_MACHINE, path), true);
    EXPECT_EQ(key->Value("Deepest"), com::Variant(int32_t(32)));
    // A key below it is refused before anything is written.
    std::string before = ReadFile(RegistryPath());
    std::string description;
    EXPECT_EQ(ErrorOf([&] { CreateRegistry()->CreateKey(HKEY_LOCAL_MACHINE, path + "\\L33"); }, &description),
              errors::eeRegStore);
    EXPECT_NE(description.find("at most 32 levels"), std::string::npos) << description;
    EXPECT_EQ(ReadFile(RegistryPath()), before);
}

// A registry of 200,000 nested keys is refused after one pass over it: reading it must not need
// memory beyond a small multiple of its size (a rewrite with indentation needed gigabytes).
TEST_F(Registry, RefusingAVeryDeepRegistryNeedsMemoryInProportionToItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address-space limit cannot be applied under AddressSanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address-space limit cannot be applied under AddressSanitizer";
#endif
#endif
    Host().WriteRegistryFile(NestedRegistry(200000));  // 4 MB
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Room for 256 MB more than the test process already maps.
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (256u << 20);
        if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
        int number = 0;
        try {
            number = ErrorOf([] { CreateRegistry()->OpenKey(HKEY_LOCAL_MACHINE, "Software"); });
            number = number == errors::eeRegStore ? 0 : 1;
        } catch (...) {
            number = 2;  // out of memory
        }
        _exit(number);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reading process was killed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not refused as damage, 2: ran out of memory, 3: no limit set";
    EXPECT_EQ(ReadFile(RegistryPath()), NestedRegistry(200000));
}

// Every line of the written file holds one element and starts with it: the file grows with the
// number of keys and values, not with their depth.
TEST_F(Registry, WrittenFileHasNoIndentationGrowingWithDepth) {
    std::string path;
    for (int level = 2; level <= 32; ++level) path += "\\L" + std::to_string(level);
    auto key = CreateRegistry();
    key->CreateKey(HKEY_CURRENT_USER, path);
    ASSERT_TRUE(key->OpenKey(HKEY_CURRENT_USER, path));
    key->SetValue("Value", "text");
    std::string written = ReadFile(RegistryPath());
    std::istringstream lines(written);
    std::string line;
    size_t count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_TRUE(!line.empty() && line[0] == '<') << "line " << count << ": \"" << line << "\"";
    }
    EXPECT_EQ(count, 1u + 1 + 32 + 1 + 32 + 1) << written;  // declaration, Registry, keys, value, end tags
    EXPECT_LT(written.size(), 2000u);
}

// A setting's value is told apart as its readers need it: missing, no number, a number outside
// the range (named with the key and the range), or the value in range.
TEST_F(Registry, SettingValuesAreToldApartAsMissingNoNumberOutOfRangeOrInRange) {
    using Stored = CRegistrySetting::Stored;
    const CRegistrySetting setting{"Seconds", 1, 3600, 120};
    const std::string keyPath = "HKEY_LOCAL_MACHINE\\Software\\Marrick";
    struct Case {
        const char* label;
        std::optional<com::Variant> stored;  // none: the value is missing
        Stored::Kind held;
        int32_t value = 0;
        bool whole = false;
    } cases[] = {
        {"missing", std::nullopt, Stored::Missing},
        {"lowest", com::Variant(int32_t(1)), Stored::InRange, 1, true},
        {"highest", com::Variant(int32_t(3600)), Stored::InRange, 3600, true},
        {"number as text", com::Variant(" 7"), Stored::InRange, 7},
        {"half to even", com::Variant("2.5"), Stored::InRange, 2},
        {"zero", com::Variant(int32_t(0)), Stored::OutOfRange},
        {"minus one", com::Variant(int32_t(-1)), Stored::OutOfRange},
        {"one beyond", com::Variant(int32_t(3601)), Stored::OutOfRange},
        {"largest", com::Variant(int32_t(2147483647)), Stored::OutOfRange},
        {"2^32 as text", com::Variant("4294967296"), Stored::OutOfRange},
        {"1e308", com::Variant("1e308"), Stored::OutOfRange},
        {"NaN", com::Variant("NaN"), Stored::NoNumber},
        {"no number", com::Variant("abc"), Stored::NoNumber},
        {"empty", com::Variant(""), Stored::NoNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(RegistryPath());
        auto key = CreateRegistry();
        key->CreateKey(HKEY_LOCAL_MACHINE, "Software\\Marrick");
        ASSERT_TRUE(key->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Marrick"));
        if (c.stored) key->SetValue("Seconds", *c.stored);
        Stored read = setting.Inspect(*key);
        EXPECT_EQ(read.Held, c.held);
        if (c.held == Stored::InRange) {
            EXPECT_EQ(read.Value, c.value);
            EXPECT_EQ(read.Whole, c.whole);
        }
        if (c.held == Stored::OutOfRange || c.held == Stored::NoNumber) {
            std::string damage = setting.Damage(read, keyPath);
            EXPECT_NE(damage.find("\"Seconds\" of the key " + keyPath + " holds \"" + c.stored->ToString() + "\""),
                      std::string::npos)
                << damage;
            EXPECT_NE(damage.find("from 1 to 3600"), std::string::npos) << damage;
        }
    }
}

TEST_F(Registry, WritesLeaveNoTemporaryFiles) {
    auto registry = CreateRegistry();
    for (int i = 0; i < 5; ++i) registry->CreateKey(HKEY_CURRENT_USER, "Key" + std::to_string(i));
    registry->OpenKey(HKEY_CURRENT_USER, "Key1");
    registry->SetValue("Value", "text");
    // The registry file and the lock file that its writers share.
    std::set<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(TempDir())) names.insert(entry.path().string());
    EXPECT_EQ(names, (std::set<std::string>{RegistryPath(), RegistryPath() + ".lock"}));
    EXPECT_FALSE(CreateRegistry()->OpenKey(HKEY_LOCAL_MACHINE, "Key1")) << "roots are apart";
}


// Two runs of the program that write the registry at the same time (each of its writes reads
// the file, changes it and replaces it) must not lose each other's values.
TEST_F(Registry, TwoProcessesWritingAtOnceKeepEveryValue) {
    const std::string key = "Software\\Marrick\\Tessig\\VandrelK40\\MtiData";
    CreateRegistry()->CreateKey(HKEY_LOCAL_MACHINE, key);
    constexpr int kValues = 25;
    auto writeAll = [&](const std::string& prefix) {
        auto registry = CreateRegistry();
        registry->OpenKey(HKEY_LOCAL_MACHINE, key);
        for (int i = 0; i < kValues; ++i) registry->SetValue(prefix + std::to_string(i), com::Variant(int32_t(i)));
    };
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int code = 0;
        try {
            writeAll("Child");
        } catch (...) {
            code = 1;
        }
        ::_exit(code);
    }
    writeAll("Parent");
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto registry = CreateRegistry();
    ASSERT_TRUE(registry->OpenKey(HKEY_LOCAL_MACHINE, key));
    for (const char* prefix : {"Parent", "Child"})
        for (int i = 0; i < kValues; ++i)
            EXPECT_EQ(registry->Value(prefix + std::to_string(i)), com::Variant(int32_t(i))) << prefix << i;
}

// The registry is read far more often than it changes: writing what it already holds leaves
// the file untouched.
TEST_F(Registry, UnchangedValuesAndExistingKeysAreNotWrittenAgain) {
    auto registry = CreateRegistry();
    registry->CreateKey(HKEY_LOCAL_MACHINE, "Software\\Marrick");
    registry->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Marrick");
    registry->SetValue("CommTimeOut", com::Variant(int32_t(600)));
    registry->SetValue("Configuration", "/opt/catalogue.mpc");
    struct stat before {};
    ASSERT_EQ(::stat(RegistryPath().c_str(), &before), 0);
    // Read-only: any attempt to replace the file now fails.
    ::chmod(RegistryPath().c_str(), 0444);

    registry->CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\marrick");
    registry->SetValue("commtimeout", com::Variant(int32_t(600)));
    registry->SetValue("Configuration", "/opt/catalogue.mpc");
    struct stat after {};
    ASSERT_EQ(::stat(RegistryPath().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    // A value of another kind is a change: the number 600 becomes the text "600".
    EXPECT_EQ(ErrorOf([&] { registry->SetValue("CommTimeOut", "600"); }), errors::eeRegStore);
}

TEST_F(Registry, DefaultValueOnlyFillsAGap) {
    auto registry = CreateRegistry();
    registry->CreateKey(HKEY_LOCAL_MACHINE, "Software");
    registry->OpenKey(HKEY_LOCAL_MACHINE, "Software");
    registry->SetValue("Serial", "K40-1");
    EXPECT_FALSE(registry->SetDefaultValue("serial", ""));
    EXPECT_EQ(registry->Value("Serial"), com::Variant("K40-1"));
    EXPECT_TRUE(registry->SetDefaultValue("Firmware", ""));
    EXPECT_EQ(registry->Value("Firmware"), com::Variant(""));
    EXPECT_FALSE(registry->SetDefaultValue("Firmware", "1.02A"));
    EXPECT_EQ(registry->Value("Firmware"), com::Variant(""));
}

// What refuses a write is named, and the registry stays as it was.
TEST_F(Registry, RefusedWritesAreErrorsNamingTheFileAndChangeNothing) {
    auto registry = CreateRegistry();
    registry->CreateKey(HKEY_LOCAL_MACHINE, "Software");
    registry->OpenKey(HKEY_LOCAL_MACHINE, "Software");
    registry->SetValue("Kept", "yes");
    const std::string whole = ReadFile(RegistryPath());
    struct Case {
        const char* name;
        std::function<void()> refuse, allow;
        const char* cause;
    };
    const std::string folder = TempDir();
    const Case cases[] = {
        {"read-only file", [&] { ::chmod(RegistryPath().c_str(), 0444); },
         [&] { ::chmod(RegistryPath().c_str(), 0644); }, "read-only"},
        {"read-only folder", [&] { ::chmod(folder.c_str(), 0555); }, [&] { ::chmod(folder.c_str(), 0755); },
         "read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.refuse();
        std::string description;
        EXPECT_EQ(ErrorOf([&] { registry->SetValue("New", "value"); }, &description), errors::eeRegStore);
        EXPECT_NE(description.find(RegistryPath()), std::string::npos) << description;
        EXPECT_NE(description.find(c.cause), std::string::npos) << description;
        EXPECT_EQ(ErrorOf([&] { CreateRegistry()->CreateKey(HKEY_LOCAL_MACHINE, "Software\\New"); }),
                  errors::eeRegStore);
        c.allow();
        EXPECT_EQ(ReadFile(RegistryPath()), whole);
    }
}

TEST_F(Registry, FolderThatCannotBeCreatedIsNamed) {
    std::ofstream(TempDir() + "/file") << "in the way";
    ::setenv("TESSIG_REGISTRY", (TempDir() + "/file/tessig/registry.xml").c_str(), 1);
    std::string description;
    EXPECT_EQ(ErrorOf([&] { CreateRegistry()->CreateKey(HKEY_LOCAL_MACHINE, "Software"); }, &description),
              errors::eeRegStore);
    EXPECT_NE(description.find(TempDir() + "/file/tessig"), std::string::npos) << description;
    EXPECT_NE(description.find("cannot be created"), std::string::npos) << description;
    ::setenv("TESSIG_REGISTRY", RegistryPath().c_str(), 1);
}

// Without TESSIG_REGISTRY the registry is the user's: its folder comes from XDG_CONFIG_HOME or
// HOME only where they are absolute. With neither, it has no place, and every access fails
// saying what to set, instead of keeping a registry under the current folder.
TEST_F(Registry, ItsPlaceComesOnlyFromAbsoluteFolders) {
    struct Place {
        const char* name;
        std::optional<std::string> configHome;
        std::optional<std::string> home;
        std::string path;  // empty: no place
    };
    const Place places[] = {
        {"ConfigHome", "/cfg", "/home/u", "/cfg/tessig/registry.xml"},
        {"RelativeConfigHome", "cfg", "/home/u", "/home/u/.config/tessig/registry.xml"},
        {"EmptyConfigHome", "", "/home/u", "/home/u/.config/tessig/registry.xml"},
        {"RelativeHome", std::nullopt, "home", ""},
        {"EmptyHome", "cfg", "", ""},
        {"NoHome", std::nullopt, std::nullopt, ""},
    };
    auto set = [](const char* variable, const std::optional<std::string>& value) {
        if (value) ::setenv(variable, value->c_str(), 1);
        else ::unsetenv(variable);
    };
    std::optional<std::string> home;
    if (const char* value = std::getenv("HOME")) home = value;
    std::optional<std::string> configHome;
    if (const char* value = std::getenv("XDG_CONFIG_HOME")) configHome = value;
    ::unsetenv("TESSIG_REGISTRY");
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        set("XDG_CONFIG_HOME", p.configHome);
        set("HOME", p.home);
        EXPECT_EQ(CRegistry::StorePath(), p.path);
        if (!p.path.empty()) continue;
        std::string description;
        EXPECT_EQ(ErrorOf([] { CreateRegistry()->OpenKey(HKEY_LOCAL_MACHINE, "Software"); }, &description),
                  errors::eeRegStore);
        EXPECT_NE(description.find("no place"), std::string::npos) << description;
        EXPECT_NE(description.find("set TESSIG_REGISTRY"), std::string::npos) << description;
        EXPECT_EQ(ErrorOf([] { CreateRegistry()->CreateKey(HKEY_LOCAL_MACHINE, "Software"); }), errors::eeRegStore);
    }
    set("XDG_CONFIG_HOME", configHome);
    set("HOME", home);
    // Our own setting is taken as given, a relative file included.
    ::setenv("TESSIG_REGISTRY", "registry.xml", 1);
    EXPECT_EQ(CRegistry::StorePath(), "registry.xml");
    ::setenv("TESSIG_REGISTRY", RegistryPath().c_str(), 1);
}

TEST_F(Registry, RegistryThatIsALinkIsWrittenThroughToItsTarget) {
    std::filesystem::create_directories(TempDir() + "/shared");
    const std::string target = TempDir() + "/shared/registry.xml";
    std::filesystem::create_symlink(target, RegistryPath());
    auto registry = CreateRegistry();
    registry->CreateKey(HKEY_LOCAL_MACHINE, "Software");
    registry->OpenKey(HKEY_LOCAL_MACHINE, "Software");
    registry->SetValue("Through", "the link");
    EXPECT_TRUE(std::filesystem::is_symlink(RegistryPath()));
    EXPECT_NE(ReadFile(target).find("the link"), std::string::npos);
    EXPECT_EQ(CreateRegistry()->OpenKey(HKEY_LOCAL_MACHINE, "software"), true);
}

// Another process writing the registry when told to. It is started before the batch opens, so it
// writes every change at once, under the writers' lock, as another run of the program would.
class OtherProcess {
public:
    explicit OtherProcess(std::function<void()> write) {
        if (::pipe(mGo) != 0) return;
        mPid = ::fork();
        if (mPid == 0) {
            ::close(mGo[1]);
            char byte = 0;
            int code = ::read(mGo[0], &byte, 1) == 1 ? 0 : 2;
            if (code == 0) code = ErrorOf(write) == 0 ? 0 : 1;
            ::_exit(code);
        }
        ::close(mGo[0]);
    }
    ~OtherProcess() { Finish(false); }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    // Lets it write and waits for it to end; true when it wrote without an error.
    bool Write() { return Finish(true); }

private:
    bool Finish(bool write) {
        if (mPid <= 0) return false;
        if (write) (void)!::write(mGo[1], "w", 1);
        ::close(mGo[1]);
        int status = 0;
        ::waitpid(std::exchange(mPid, -1), &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    int mGo[2] = {-1, -1};
    pid_t mPid = -1;
};

// A run makes a few dozen changes: kept while the batch is open, they reach the file in one
// write as it ends, and every read meanwhile sees them, nested batches too.
TEST_F(Registry, ChangesInABatchAreReadAtOnceAndWrittenOnceAtItsEnd) {
    test::FileReplacements writes(RegistryPath());
    ASSERT_TRUE(writes.Watching());
    const std::string key = "Software\\Marrick\\tessig\\VandrelK40";
    {
        RegistryBatch batch;
        auto registry = CreateRegistry();
        EXPECT_TRUE(registry->CreateKey(HKEY_LOCAL_MACHINE, key));
        ASSERT_TRUE(registry->OpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE/marrick/Tessig/vandrelk40"));
        EXPECT_EQ(registry->Name(), "VandrelK40");
        registry->SetValue("CommTimeOut", com::Variant(int32_t(600)));
        registry->SetValue("COMMTIMEOUT", com::Variant(int32_t(3000)));
        EXPECT_TRUE(registry->SetDefaultValue("PacerRefractoryTimeout", com::Variant(int32_t(120))));
        EXPECT_FALSE(registry->SetDefaultValue("pacerrefractorytimeout", com::Variant(int32_t(5))));
        for (int i = 1; i <= 20; ++i) {
            std::string record = key + "\\MtiData\\Record " + std::to_string(i);
            registry->CreateKey(HKEY_LOCAL_MACHINE, record);
            auto sub = CreateRegistry();
            ASSERT_TRUE(sub->OpenKey(HKEY_LOCAL_MACHINE, record));
            sub->SetValue("Serial", "K40-" + std::to_string(i));
        }
        {
            RegistryBatch inner;  // nested: the outer batch writes
            registry->SetValue("Configuration", "/opt/catalogue.mpc");
            inner.End();
        }
        EXPECT_EQ(writes.Count(), 0);
        EXPECT_FALSE(std::filesystem::exists(RegistryPath()));

        auto reader = CreateRegistry();
        ASSERT_TRUE(reader->OpenKey(HKEY_LOCAL_MACHINE, key));
        EXPECT_EQ(reader->Value("commtimeout"), com::Variant(int32_t(3000)));
        EXPECT_EQ(reader->Value("PacerRefractoryTimeout"), com::Variant(int32_t(120)));
        EXPECT_EQ(reader->Value("Configuration"), com::Variant("/opt/catalogue.mpc"));
        ASSERT_TRUE(reader->OpenKey(HKEY_LOCAL_MACHINE, key + "\\mtidata"));
        ASSERT_EQ(reader->SubKeyCount(), 20);
        EXPECT_EQ(reader->SubKey(3)->Name(), "Record 3");
        EXPECT_EQ(reader->SubKey(3)->Value("SERIAL"), com::Variant("K40-3"));

        batch.End();
        EXPECT_EQ(writes.Count(), 1);
    }
    EXPECT_EQ(writes.Count(), 1) << "a batch that ended writes nothing more";
    // What the file holds is what the batch's reads saw.
    auto reader = CreateRegistry();
    ASSERT_TRUE(reader->OpenKey(HKEY_LOCAL_MACHINE, key));
    EXPECT_EQ(reader->Value("CommTimeOut"), com::Variant(int32_t(3000)));
    EXPECT_EQ(reader->Value("PacerRefractoryTimeout"), com::Variant(int32_t(120)));
    EXPECT_EQ(reader->Value("Configuration"), com::Variant("/opt/catalogue.mpc"));
    ASSERT_TRUE(reader->OpenKey(HKEY_LOCAL_MACHINE, key + "\\MtiData"));
    ASSERT_EQ(reader->SubKeyCount(), 20);
    EXPECT_EQ(reader->SubKey(20)->Value("Serial"), com::Variant("K40-20"));

    // Changes that leave the registry as it was write nothing: values it holds, a key it has,
    // a default over a value, and a value changed and changed back.
    {
        RegistryBatch batch;
        reader->OpenKey(HKEY_LOCAL_MACHINE, key);
        reader->SetValue("commtimeout", com::Variant(int32_t(3000)));
        reader->CreateKey(HKEY_LOCAL_MACHINE, key + "\\MTIDATA\\record 1");
        EXPECT_FALSE(reader->SetDefaultValue("Configuration", ""));
        reader->SetValue("PacerRefractoryTimeout", com::Variant(int32_t(240)));
        EXPECT_EQ(reader->Value("PacerRefractoryTimeout"), com::Variant(int32_t(240)));
        reader->SetValue("PacerRefractoryTimeout", com::Variant(int32_t(120)));
    }
    EXPECT_EQ(writes.Count(), 1);
}

// The batch's end reads the file afresh under the writers' lock: what another process wrote
// meanwhile stays, and a default the batch kept gives way to a value written there since.
TEST_F(Registry, AnotherProcessesChangesDuringABatchSurviveItsWrite) {
    const std::string key = "Software\\Marrick\\tessig\\VandrelK40\\MtiData";
    CreateRegistry()->CreateKey(HKEY_LOCAL_MACHINE, key);
    OtherProcess other([&] {
        auto theirs = CreateRegistry();
        theirs->CreateKey(HKEY_LOCAL_MACHINE, key + "\\VANDREL K30D");
        theirs->OpenKey(HKEY_LOCAL_MACHINE, key);
        theirs->SetValue("mru", com::Variant(int32_t(1)));
        theirs->SetValue("Theirs", "written meanwhile");
    });
    auto ours = CreateRegistry();
    {
        RegistryBatch batch;
        ours->CreateKey(HKEY_LOCAL_MACHINE, key + "\\VANDREL K40DP");
        ASSERT_TRUE(ours->OpenKey(HKEY_LOCAL_MACHINE, key));
        EXPECT_TRUE(ours->SetDefaultValue("MRU", com::Variant(int32_t(0))));
        ours->SetValue("Ours", "kept for the end");
        EXPECT_EQ(ours->Value("MRU"), com::Variant(int32_t(0)));

        ASSERT_TRUE(other.Write());
        // Their changes show at once, beside ours; their MRU fills what our default would have.
        EXPECT_EQ(ours->Value("Theirs"), com::Variant("written meanwhile"));
        EXPECT_EQ(ours->Value("MRU"), com::Variant(int32_t(1)));
        EXPECT_EQ(ours->SubKeyCount(), 2);
        batch.End();
    }
    auto reader = CreateRegistry();
    ASSERT_TRUE(reader->OpenKey(HKEY_LOCAL_MACHINE, key));
    EXPECT_EQ(reader->Value("MRU"), com::Variant(int32_t(1)));
    EXPECT_EQ(reader->Value("Theirs"), com::Variant("written meanwhile"));
    EXPECT_EQ(reader->Value("Ours"), com::Variant("kept for the end"));
    ASSERT_EQ(reader->SubKeyCount(), 2);
    EXPECT_EQ(reader->SubKey(1)->Name(), "VANDREL K30D");
    EXPECT_EQ(reader->SubKey(2)->Name(), "VANDREL K40DP");
}

// A file damaged while the batch was open is left as it is, and the end says so, naming the
// file and the place: to its caller, or through the error service when the batch goes without
// its end being called.
TEST_F(Registry, DamagedFileAtABatchEndIsNamedAndNeverOverwritten) {
    auto registry = CreateRegistry();
    registry->CreateKey(HKEY_LOCAL_MACHINE, "Software");
    ASSERT_TRUE(registry->OpenKey(HKEY_LOCAL_MACHINE, "Software"));
    registry->SetValue("Kept", "yes");
    const std::string whole = ReadFile(RegistryPath());
    const std::string damaged = whole.substr(0, whole.size() / 2);
    for (bool endCalled : {true, false}) {
        SCOPED_TRACE(endCalled ? "End called" : "the batch destroyed");
        Host().WriteRegistryFile(whole);
        Errors().Clear();
        std::optional<RegistryBatch> batch(std::in_place);
        registry->SetValue("New", "value");
        Host().WriteRegistryFile(damaged);
        std::string description;
        int32_t number = 0;
        if (endCalled) {
            number = ErrorOf([&] { batch->End(); }, &description);
            batch.reset();
            EXPECT_TRUE(Errors().Reported().empty());
        } else {
            batch.reset();
            ASSERT_EQ(Errors().Reported().size(), 1u);
            number = Errors().Reported()[0].Number;
            description = Errors().Reported()[0].Description;
        }
        EXPECT_EQ(number, errors::eeRegStore);
        EXPECT_NE(description.find(RegistryPath()), std::string::npos) << description;
        EXPECT_NE(description.find("damaged"), std::string::npos) << description;
        EXPECT_NE(description.find("line"), std::string::npos) << description;
        EXPECT_EQ(ReadFile(RegistryPath()), damaged);
    }
}

// What would refuse the write refuses the change at once, inside a batch too: the caller hears
// of it while it can still tell the user, and the refused change is not kept.
TEST_F(Registry, RefusedChangesInABatchFailAtOnce) {
    auto registry = CreateRegistry();
    registry->CreateKey(HKEY_LOCAL_MACHINE, "Software");
    ASSERT_TRUE(registry->OpenKey(HKEY_LOCAL_MACHINE, "Software"));
    const std::string whole = ReadFile(RegistryPath());
    test::FileReplacements writes(RegistryPath());
    {
        RegistryBatch batch;
        ::chmod(RegistryPath().c_str(), 0444);
        std::string description;
        EXPECT_EQ(ErrorOf([&] { registry->SetValue("New", "value"); }, &description), errors::eeRegStore);
        EXPECT_NE(description.find(RegistryPath()), std::string::npos) << description;
        EXPECT_NE(description.find("read-only"), std::string::npos) << description;
        EXPECT_EQ(ErrorOf([&] { registry->Value("New"); }), errors::eeRegValueMissing) << "the change was kept";
        ::chmod(RegistryPath().c_str(), 0644);
        batch.End();
    }
    EXPECT_EQ(writes.Count(), 0);
    EXPECT_EQ(ReadFile(RegistryPath()), whole);

    // The registry's folder cannot be made: a file stands where it would go.
    std::ofstream(TempDir() + "/file") << "in the way";
    ::setenv("TESSIG_REGISTRY", (TempDir() + "/file/tessig/registry.xml").c_str(), 1);
    {
        RegistryBatch batch;
        std::string description;
        EXPECT_EQ(ErrorOf([&] { CreateRegistry()->CreateKey(HKEY_LOCAL_MACHINE, "Software"); }, &description),
                  errors::eeRegStore);
        EXPECT_NE(description.find("cannot be created"), std::string::npos) << description;
        EXPECT_FALSE(CreateRegistry()->OpenKey(HKEY_LOCAL_MACHINE, "Software"));
    }
    ::setenv("TESSIG_REGISTRY", RegistryPath().c_str(), 1);
}

// A key that went from the file while the batch kept a value for it: the batch's other changes
// are written, and the end names the value that found no key.
TEST_F(Registry, AChangeWhoseKeyWentIsNamedAtTheBatchEndAndTheOthersAreWritten) {
    auto gone = CreateRegistry();
    gone->CreateKey(HKEY_LOCAL_MACHINE, "Software\\Gone");
    ASSERT_TRUE(gone->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Gone"));
    auto stays = CreateRegistry();
    stays->CreateKey(HKEY_LOCAL_MACHINE, "Software\\Stays");
    ASSERT_TRUE(stays->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Stays"));
    RegistryBatch batch;
    gone->SetValue("Lost", "value");
    stays->SetValue("Kept", "value");
    Host().WriteRegistryFile(
        "<Registry><Key Name=\"HKEY_LOCAL_MACHINE\"><Key Name=\"Software\"><Key Name=\"Stays\"/></Key></Key>"
        "</Registry>");
    std::string description;
    EXPECT_EQ(ErrorOf([&] { batch.End(); }, &description), errors::eeRegStore);
    EXPECT_NE(description.find(RegistryPath()), std::string::npos) << description;
    EXPECT_NE(description.find("HKEY_LOCAL_MACHINE\\Software\\Gone"), std::string::npos) << description;
    EXPECT_EQ(stays->Value("Kept"), com::Variant("value"));
    EXPECT_FALSE(CreateRegistry()->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Gone"));
}

}  // namespace
}  // namespace tessig
