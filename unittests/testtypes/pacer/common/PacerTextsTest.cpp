// The pacemaker tests' own texts: each a text id of their block with an English default, so
// that the translator reaches every one of them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/com/Variant.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {
namespace {

TEST(PacerTexts, EveryTextIsAnIdOfTheBlockWithADefault) {
    std::set<long> ids;
    for (const char* text : texts::kPacerTexts) {
        std::string s = text;
        size_t colons = s.find("::");
        ASSERT_NE(colons, std::string::npos) << s;
        long id = std::stol(s.substr(0, colons));
        EXPECT_GE(id, 30300) << s;
        EXPECT_LE(id, 30399) << s;
        EXPECT_TRUE(ids.insert(id).second) << "id used twice: " << s;
        EXPECT_GT(s.size(), colons + 2) << "no default text: " << s;
    }
}

}  // namespace
}  // namespace vandrel
