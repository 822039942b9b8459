/*
 * Drives RunPacerSetup through a scripted link and checks the chain it sends: IDENT, then REMOTE
 * and MODE with the given mode, then each setup command in order. The chain ends at the first
 * refusal, at a stop, at an empty command, or right after IDENT when the smaller model answers.
 * The outcome names the end, the last reply and any unknown setting. ScriptedLink supplies the
 * four callbacks of PacerLink, and they share its recorded state.
 */
#include "testtypes/pacer/common/PacerSetupChain.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/Services.h"

namespace vandrel {
namespace {

// A scripted analyzer: every command is logged and answered "*" unless a reply is set for it.
struct ScriptedLink {
    std::map<std::string, std::string> replies;
    std::vector<std::string> sent;
    // Send sets this when the stopAfter command goes out, so Stopped and Accepts already see the
    // stop for that command's own reply.
    bool stopped = false;
    std::string stopAfter;  // the operator presses Stop while this command waits
    // Counts the calls to Identified, which the chain makes after an accepted IDENT from the
    // larger model.
    int identified = 0;

    PacerLink Link() {
        PacerLink link;
        link.Send = [this](const std::string& command) {
            sent.push_back(command);
            if (command == stopAfter) stopped = true;
            auto it = replies.find(command);
            return it == replies.end() ? std::string("*") : it->second;
        };
        // A reply is accepted only if it starts with '*' and no stop is pressed, so a stop while a
        // command waits turns even its "*" into a refusal.
        link.Accepts = [this](const std::string& reply) { return !reply.empty() && reply[0] == '*' && !stopped; };
        link.Stopped = [this] { return stopped; };
        link.Identified = [this] { ++identified; };
        return link;
    }
};

// Each command carries its setting as id::default text, and UnknownSettingMessage quotes that
// default text.
const std::vector<PacerSetupCommand> kInput = {
    {"PAINPUT=DEFIB", "20105::Input Jacks"}, {"PALOAD=0050", "20106::Load"}, {"PABRAND=DEFAULT", "20107::Brand"}};

class PacerSetupChainTest : public ::testing::Test {
protected:
    void SetUp() override { tessig::ResetServices(); }
    ScriptedLink analyzer;
};

TEST_F(PacerSetupChainTest, AcceptedChainSendsEveryCommandInOrder) {
    analyzer.replies["IDENT"] = "VANDREL K40DP,1.02A";
    auto outcome = RunPacerSetup(analyzer.Link(), "ECG", kInput);
    EXPECT_EQ(outcome.End, PacerSetupEnd::Ready);
    EXPECT_EQ(analyzer.sent, (std::vector<std::string>{"IDENT", "REMOTE", "MODE=ECG", "PAINPUT=DEFIB", "PALOAD=0050",
                                                        "PABRAND=DEFAULT"}));
    EXPECT_EQ(outcome.LastReply, "*");
    EXPECT_EQ(analyzer.identified, 1);
}

// A K30D ident ends the chain without calling Identified.
TEST_F(PacerSetupChainTest, SmallerModelEndsAfterIdent) {
    analyzer.replies["IDENT"] = "VANDREL K30D,1.00A";
    auto outcome = RunPacerSetup(analyzer.Link(), "ECG", kInput);
    EXPECT_EQ(outcome.End, PacerSetupEnd::SmallerModel);
    EXPECT_EQ(analyzer.sent, std::vector<std::string>{"IDENT"});
    EXPECT_EQ(analyzer.identified, 0);
}

// The match is exact: both the comma and the upper case are required.
TEST_F(PacerSetupChainTest, SmallerModelIsMatchedExactly) {
    EXPECT_TRUE(IsSmallerModelIdent("VANDREL K30D,1.00A"));
    EXPECT_FALSE(IsSmallerModelIdent("VANDREL K30D 1.00A"));
    EXPECT_FALSE(IsSmallerModelIdent("vandrel k30d,1.00A"));
    EXPECT_FALSE(IsSmallerModelIdent("VANDREL K40DP,1.02A"));
}

// A stop pressed while IDENT waits ends as Stopped and keeps the ident as the last reply, unlike a
// stop on a later command.
TEST_F(PacerSetupChainTest, StopDuringIdentSendsNothingMore) {
    analyzer.replies["IDENT"] = "VANDREL K40DP,1.02A";
    analyzer.stopAfter = "IDENT";
    auto outcome = RunPacerSetup(analyzer.Link(), "ECG", kInput);
    EXPECT_EQ(outcome.End, PacerSetupEnd::Stopped);
    EXPECT_EQ(analyzer.sent, std::vector<std::string>{"IDENT"});
    EXPECT_EQ(outcome.LastReply, "VANDREL K40DP,1.02A");
}

TEST_F(PacerSetupChainTest, FirstRefusalEndsTheChainWithItsReply) {
    struct Case {
        const char* refused;
        // The refused command's position in the chain, counting IDENT as 1.
        size_t sentCount;
    } cases[] = {{"REMOTE", 2}, {"MODE=ECG", 3}, {"PAINPUT=DEFIB", 4}, {"PALOAD=0050", 5}, {"PABRAND=DEFAULT", 6}};
    for (const auto& c : cases) {
        ScriptedLink link;
        link.replies["IDENT"] = "VANDREL K40DP,1.02A";
        link.replies[c.refused] = "!0003\r\n";
        auto outcome = RunPacerSetup(link.Link(), "ECG", kInput);
        EXPECT_EQ(outcome.End, PacerSetupEnd::NotAccepted) << c.refused;
        EXPECT_EQ(outcome.LastReply, "!0003\r\n") << c.refused;
        EXPECT_EQ(link.sent.size(), c.sentCount) << c.refused;
        EXPECT_EQ(link.sent.back(), c.refused);
    }
}

TEST_F(PacerSetupChainTest, StopWhileACommandWaitsEndsTheChainThere) {
    analyzer.stopAfter = "MODE=ECG";
    auto outcome = RunPacerSetup(analyzer.Link(), "ECG", kInput);
    EXPECT_EQ(outcome.End, PacerSetupEnd::NotAccepted);
    EXPECT_EQ(analyzer.sent.back(), "MODE=ECG");
}

// Clearing the brand command stops the chain just before it, after PALOAD, and the outcome names
// the brand setting.
TEST_F(PacerSetupChainTest, AnEmptyCommandIsNeverSentAndNamesItsSetting) {
    auto commands = kInput;
    commands[2].Command.clear();
    auto outcome = RunPacerSetup(analyzer.Link(), "ECG", commands);
    EXPECT_EQ(outcome.End, PacerSetupEnd::UnknownSetting);
    EXPECT_EQ(outcome.Setting, "20107::Brand");
    EXPECT_EQ(analyzer.sent.back(), "PALOAD=0050");
    for (const auto& command : analyzer.sent) EXPECT_FALSE(command.empty());
    EXPECT_NE(UnknownSettingMessage(outcome.Setting).find("\"Brand\""), std::string::npos)
        << UnknownSettingMessage(outcome.Setting);
}

// The cleared input command comes after MODE, so MODE's refusal ends the chain first and decides
// the outcome.
TEST_F(PacerSetupChainTest, ARefusalBeforeAnEmptyCommandIsReportedAsTheRefusal) {
    auto commands = kInput;
    commands[0].Command.clear();
    analyzer.replies["MODE=ECG"] = "!0012";
    auto outcome = RunPacerSetup(analyzer.Link(), "ECG", commands);
    EXPECT_EQ(outcome.End, PacerSetupEnd::NotAccepted);
    EXPECT_EQ(outcome.LastReply, "!0012");
}

}  // namespace
}  // namespace vandrel
