/*
 * Checks ui::MsgBox against each kind of responder: scripted answers given in order with every box
 * recorded, an answer that is not one of the box's buttons, no responder at all, and a terminal
 * responder reading replies from a descriptor while the message loop keeps running timers.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>

#include "support/ScriptedMessageBoxes.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"

namespace {

TEST(MessageBoxesTest, ScriptedAnswersAreGivenInOrderAndEveryBoxIsRecorded) {
    ScriptedMessageBoxes boxes;
    boxes.Answer(ui::vbNo).Answer(ui::vbOK);
    EXPECT_EQ(ui::MsgBox("Abort the test?", ui::vbYesNo | ui::vbQuestion, "Test Guide"), ui::vbNo);
    EXPECT_EQ(ui::MsgBox("Done"), ui::vbOK);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Shown()[0].Text, "Abort the test?");
    EXPECT_EQ(boxes.Shown()[0].Title, "Test Guide");
    EXPECT_EQ(boxes.Shown()[0].Buttons(), ui::vbYesNo);
    EXPECT_EQ(boxes.Shown()[0].Icon(), ui::vbQuestion);
    EXPECT_EQ(boxes.Last().Answer, ui::vbOK);
}

TEST(MessageBoxesTest, AnAnswerThatIsNotOneOfTheButtonsCountsAsTheDefaultButton) {
    ScriptedMessageBoxes boxes;
    boxes.Answer(ui::vbCancel);
    // vbDefaultButton2 makes No the default of Yes/No, and Cancel, which this box does not offer,
    // turns into it.
    EXPECT_EQ(ui::MsgBox("Overwrite?", ui::vbYesNo | ui::vbDefaultButton2), ui::vbNo);
}

TEST(MessageBoxesTest, WithoutAResponderEveryBoxGetsItsDefaultButton) {
    ui::MessageBoxes::Instance().SetResponder(nullptr);
    EXPECT_EQ(ui::MsgBox("Retry?", ui::vbRetryCancel), ui::vbRetry);
    // With no default flag the first button, Retry, answers; vbDefaultButton3 picks Cancel, the
    // third of Yes, No and Cancel.
    EXPECT_EQ(ui::MsgBox("Keep?", ui::vbYesNoCancel | ui::vbDefaultButton3), ui::vbCancel);
}

TEST(MessageBoxesTest, TerminalResponderReadsAButtonByNumberOrLetterWhileTheLoopRuns) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::ostringstream out;
    auto responder = ui::TerminalResponder(fds[0], out);
    ui::MessageBox box{"Abort the test?", "Test Guide", ui::vbYesNo, 0};
    // The answer is typed later; a timer set meanwhile still ticks.
    int ticks = 0;
    auto& loop = ui::MessageLoop::Current();
    auto timer = loop.StartTimer(ui::Milliseconds(1), [&] {
        // The replies arrive on the third tick: "x" matches no button, so the responder asks
        // again, and "n" then gives No.
        if (++ticks == 3) (void)!write(fds[1], "x\nn\n2\n", 6);
    });
    EXPECT_EQ(responder(box), ui::vbNo);
    EXPECT_EQ(responder(box), ui::vbNo);  // "2"
    loop.Cancel(timer);
    EXPECT_GE(ticks, 3);
    close(fds[1]);
    EXPECT_EQ(responder(box), ui::vbYes);  // end of input: the default button
    close(fds[0]);
    EXPECT_NE(out.str().find("Abort the test?"), std::string::npos);
    EXPECT_NE(out.str().find("Please answer"), std::string::npos);
}

}  // namespace
