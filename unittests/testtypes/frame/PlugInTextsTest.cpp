// The plug-in's own texts: each a text id of its family's block with an English default, no id
// taken twice across the whole list, so that a translation reaches every one of them.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {
namespace {

struct TextBlock {
    const char* Name;
    std::span<const char* const> Texts;
    long First;
    long Last;
};

TEST(PlugInTexts, EveryTextIsAnIdOfItsBlockWithADefault) {
    const TextBlock blocks[] = {
        {"defibrillator", texts::kDefibTexts, 30100, 30199},
        {"pacemaker", texts::kPacerTexts, 30300, 30399},
        {"verdict frame and ECG", texts::kVerdictAndEcgTexts, 30500, 30599},
    };
    std::set<long> ids;
    for (const auto& block : blocks) {
        for (const char* text : block.Texts) {
            std::string s = text;
            size_t colons = s.find("::");
            ASSERT_NE(colons, std::string::npos) << block.Name << ": " << s;
            long id = std::stol(s.substr(0, colons));
            EXPECT_GE(id, block.First) << block.Name << ": " << s;
            EXPECT_LE(id, block.Last) << block.Name << ": " << s;
            EXPECT_TRUE(ids.insert(id).second) << "id used twice: " << s;
            EXPECT_GT(s.size(), colons + 2) << "no default text: " << s;
        }
    }
}

}  // namespace
}  // namespace vandrel
