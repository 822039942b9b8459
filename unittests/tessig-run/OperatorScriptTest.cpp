// How an operator script's text lines are read: a text in double quotes is the text inside
// them (blanks at its ends, a '#' and a closing number included), the limit of wait-status
// follows it, and an unquoted text reads as before, up to its comment.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tessig-run/OperatorScript.h"

namespace tessig_run {
namespace {

// Each case reads one script line. An unquoted trailing number is the limit, so "Phase 2" becomes
// text "Phase" with 2 s, that is 2000 ms. Quoted, "Phase 2" stays text and keeps
// kDefaultStatusWait.
TEST(OperatorScriptText, AQuotedTextIsTheTextInsideItsQuotes) {
    struct Case {
        const char* Name;
        const char* Line;
        Action::Kind What;
        const char* Text;
        // The script gives the limit in seconds, so "5" is stored as 5000 and "0.5" as 500.
        int32_t Number;  // wait-status: its limit in milliseconds
    };
    const Case cases[] = {
        {"QuotedStatus", "wait-status \"Test in progress\"", Action::WaitStatus, "Test in progress", kDefaultStatusWait},
        {"QuotedStatusAndLimit", "wait-status \"Test in progress\" 5", Action::WaitStatus, "Test in progress", 5000},
        {"NumberInsideTheQuotesIsText", "wait-status \"Phase 2\"", Action::WaitStatus, "Phase 2", kDefaultStatusWait},
        {"HashInsideTheQuotesIsText", "wait-status \"Test #1\" 0.5 # the first", Action::WaitStatus, "Test #1", 500},
        {"UnquotedStatusAndLimit", "wait-status Test in progress 5", Action::WaitStatus, "Test in progress", 5000},
        {"UnquotedNumberIsTheLimit", "wait-status Phase 2", Action::WaitStatus, "Phase", 2000},
        {"UnquotedUpToTheComment", "wait-status Ready # soon", Action::WaitStatus, "Ready", kDefaultStatusWait},
        {"QuotesInsideAnUnquotedText", "wait-status say \"hi\"", Action::WaitStatus, "say \"hi\"", kDefaultStatusWait},
        {"QuotedType", "type \"72\"", Action::Type, "72", 0},
        {"QuotedTypeKeepsItsBlanks", "type \" 7 2 \"", Action::Type, " 7 2 ", 0},
        {"EmptyQuotedTypeClearsTheBox", "type \"\"  # nothing", Action::Type, "", 0},
        {"UnquotedType", "type 72 # the monitor's", Action::Type, "72", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto actions = ParseScript(std::string("# a script\n") + c.Line + "\n", "s.txt");
        // ASSERT ends this case before actions[0] is read when the line gave no action or several.
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].What, c.What);
        EXPECT_EQ(actions[0].Text, c.Text);
        EXPECT_EQ(actions[0].Line, 2);
        // Number is compared only for wait-status; the type cases hold 0 there, and that 0 is
        // never checked.
        if (c.What == Action::WaitStatus) {
            EXPECT_EQ(actions[0].Number, c.Number);
        }
    }
}

// Each message must begin with "s.txt:1: ", the file name passed to ParseScript and the line
// number, so that the operator can find the faulty line.
TEST(OperatorScriptText, AQuotedTextThatIsNotWholeIsAnErrorNamingItsLine) {
    struct Case {
        const char* Name;
        const char* Line;
        const char* Message;
    };
    const Case cases[] = {
        {"NoClosingQuote", "wait-status \"Test in progress 5", "s.txt:1: wait-status: the text's closing double quote is missing"},
        {"NoClosingQuoteTyped", "type \"72", "s.txt:1: type: the text's closing double quote is missing"},
        {"WordsAfterTheQuotedStatus", "wait-status \"Test\" in progress",
         "s.txt:1: wait-status: after the quoted text comes the limit in seconds, not \"in progress\""},
        {"WordsAfterTheQuotedType", "type \"7\"2", "s.txt:1: type: after the quoted text comes nothing, not \"2\""},
        {"EmptyQuotedStatus", "wait-status \"\" 5", "s.txt:1: wait-status needs a text"},
        {"QuotedStatusWithAZeroLimit", "wait-status \"Ready\" 0", "s.txt:1: wait-status waits more than 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            ParseScript(std::string(c.Line) + "\n", "s.txt");
            // ADD_FAILURE is not fatal, so the loop still tries the remaining cases.
            ADD_FAILURE() << "read without an error";
        } catch (const std::runtime_error& error) {
            // rfind at position 0 only matches at the start, so the message may carry more text
            // after the expected prefix. An exception that is not a std::runtime_error is not
            // caught here and ends the whole test.
            EXPECT_EQ(std::string(error.what()).rfind(c.Message, 0), 0u) << error.what();
        }
    }
}

}  // namespace
}  // namespace tessig_run
