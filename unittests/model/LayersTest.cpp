// The libraries stay in their layers: the platform stand-ins, the host's interfaces and the
// plug-in's registry settings below everything, the driver and the model beside each other, the guide on the model, the test types
// on all of them, the plug-in entry on the interfaces only. A layer that includes a header of a
// layer it must not know would tie libraries together that are loaded apart by ProgID.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace vandrel {
namespace {

namespace fs = std::filesystem;

struct LayerRule {
    const char* Layer;
    std::vector<std::string> Forbidden;
};

void PrintTo(const LayerRule& rule, std::ostream* os) { *os << rule.Layer; }

// Every project include ("folder/File.h") of the files under `folder`, as "file: include" for
// those that start with a forbidden folder. `filesSeen` counts the files read.
std::vector<std::string> ForbiddenIncludes(const fs::path& folder, const std::vector<std::string>& forbidden,
                                           int& filesSeen) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    filesSeen = 0;
    if (!fs::is_directory(folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        ++filesSeen;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, include)) continue;
            std::string header = match[1];
            for (const auto& layer : forbidden)
                if (header.rfind(layer + "/", 0) == 0)
                    found.push_back(fs::relative(entry.path(), folder.parent_path()).string() + ": " + header);
        }
    }
    return found;
}

fs::path SourceDirectory() {
    const char* source = std::getenv("TESSIG_SOURCE_DIR");
    return fs::path(source ? source : ".") / "src";
}

class LayersTest : public testing::TestWithParam<LayerRule> {};

TEST_P(LayersTest, IncludeNothingOfTheLayersTheyMustNotKnow) {
    int files = 0;
    auto found = ForbiddenIncludes(SourceDirectory() / GetParam().Layer, GetParam().Forbidden, files);
    EXPECT_GT(files, 0) << "no sources found under " << (SourceDirectory() / GetParam().Layer);
    EXPECT_EQ(found, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Src, LayersTest,
    testing::Values(LayerRule{"platform", {"host", "settings", "driver", "model", "guide", "testtypes", "plugin"}},
                    LayerRule{"host", {"settings", "driver", "model", "guide", "testtypes", "plugin"}},
                    LayerRule{"settings", {"driver", "model", "guide", "testtypes", "plugin"}},
                    LayerRule{"driver", {"model", "guide", "testtypes", "plugin"}},
                    LayerRule{"model", {"driver", "guide", "testtypes", "plugin"}},
                    LayerRule{"guide", {"driver", "testtypes", "plugin"}},
                    LayerRule{"plugin", {"driver", "guide", "testtypes"}},
                    LayerRule{"testtypes", {"plugin"}}),
    [](const testing::TestParamInfo<LayerRule>& info) { return std::string(info.param.Layer); });

// The check itself finds what it looks for, and only that.
TEST(LayersCheck, FindsAForbiddenIncludeAndPassesTheAllowedOnes) {
    fs::path root = fs::temp_directory_path() / ("tessig-layers-" + std::to_string(::getpid()));
    fs::create_directories(root / "model" / "sub");
    std::ofstream(root / "model" / "sub" / "A.cpp") << "#include \"model/B.h\"\n"
                                                     << "  #  include \"guide/FView.h\"\n"
                                                     << "#include \"settings/RegistrySettings.h\"\n"
                                                     << "// #include \"driver/X.h\" is only a comment\n"
                                                     << "#include <driver/System.h>\n";
    std::ofstream(root / "model" / "Notes.txt") << "#include \"driver/X.h\"\n";
    int files = 0;
    auto found = ForbiddenIncludes(root / "model", {"driver", "guide", "plugin"}, files);
    fs::remove_all(root);
    EXPECT_EQ(files, 1);
    EXPECT_EQ(found, std::vector<std::string>{"model/sub/A.cpp: guide/FView.h"});
}

}  // namespace
}  // namespace vandrel
