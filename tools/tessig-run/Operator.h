#pragma once
// The operator of the command-line host: works the guide window that a test element shows
// modally, from a script of actions or from the keyboard, and answers its message boxes.
// Everything happens on the message loop, like real clicks; nothing here blocks, since the
// test's own waits run nested inside the loop. The operator looks at the guide whenever the
// loop has done what was due and is about to wait (whatever changed the guide has happened
// by then), and at the deadlines of its own steps: it acts at once, and never polls.
//
// The operator also ends a run that cannot go on: on an interrupt signal, on a script step
// that cannot be done, and at the end of the keyboard's input, it stops the run as a person
// would (Stop while it runs, then Abort), so that the analyzer is sent back to local.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/CReportJudgement.h"
#include "platform/ui/MessageLoop.h"
#include "tessig-run/OperatorScript.h"

namespace ui {
class Control;
class Window;
struct MessageBox;
}
namespace tessig {
class XTgToolbar;
}

namespace tessig_run {

class TerminalScreen;

class ScriptedOperator {
public:
    // interactive: the guide is drawn in the terminal and keys work its toolbar; otherwise the
    // actions are played in order. patience: how long a press waits for its item to become
    // enabled while a run goes on (milliseconds).
    // script: the script's name for messages; empty for the built-in operator (start, wait
    // for the result, next), which refuses a test type that needs the operator's verdict.
    ScriptedOperator(std::vector<Action> actions, bool interactive, int32_t patience = 10000,
                     std::string script = "");
    ~ScriptedOperator();

    // Installs the message-box answers and starts watching for the guide and for interrupts.
    void Begin();
    // Stops the timers and the keyboard and gives the terminal back.
    void End();

    // Why the operator ended the run: "script line N: ..." when a step could not be done, or
    // the script ended while the run was going on.
    const std::string& ScriptError() const { return mScriptError; }
    // The built-in operator refused the test type before anything ran: why, and how to give
    // what it needs.
    const std::string& Refusal() const { return mRefusal; }
    // Called when a run has ended (the Start click returned); it answers why the run ended
    // without a result ("no analyzer answered"), empty when it does not know. The guide shows it.
    void SetRunEndReason(std::function<std::string()> reason) { mRunEndReason = std::move(reason); }
    // Answers how the element's result is judged, as the reports judge it; once a run has
    // ended the guide shows its status under the result rows ("passed — no limits enabled")
    // and which rows were not measured.
    void SetJudgement(std::function<tessig::Judgement()> judgement) { mJudgement = std::move(judgement); }
    // The test type performed, for the messages that name it.
    void SetTestType(int32_t testId) { mTestType = testId; }
    // The interrupt signal that stopped the run; 0 when none did.
    int Interrupted() const { return mInterrupted; }
    // A run was started (by the operator, or by the guide itself).
    bool Started() const { return mStart->Pending || mStart->Ended || mSawRunning; }
    // --interactive: standard input ended, and the guide was aborted.
    bool InputEnded() const { return mInputEnded; }

private:
    struct StartClick {
        bool Pending = false;  // posted, its handler not yet returned
        bool Ended = false;    // its handler (the run) has returned
    };
    // An answer line of the script, waiting for a box that offers its answer.
    struct Answer {
        int32_t Given = 0;
        int Line = 0;
    };
    // A box the script had no answer for when it came, answered by accepting it.
    struct Accepted {
        std::vector<int32_t> Offered;
        int32_t Given = 0;
        size_t Step = 0;  // the script's step while the box was open
        std::string Text;
    };

    void OnIdle();
    void WakeAt(ui::Clock::time_point when);
    bool RunGoingOn() const;
    void ScriptEnded();
    bool Step();  // true when the current action is done and the next may follow
    void FailScript(const Action& action, const std::string& why);
    void CheckScriptFits();
    void Press(int32_t item);
    // Abort pressed by the operator on its own account (the script left the guide open, or the
    // run is being stopped): the question whether to abort is answered Yes without a word.
    void PressOwnAbort();
    int32_t AnswerBox(const ui::MessageBox& box);
    void TakeAnswer(const Action& action);
    // The script's run of a test whose view takes a verdict would leave the guide with Next
    // without one: the step to name, or nothing.
    const Action* LeavesWithoutVerdict() const;
    void BeginStopping(const std::string& why);
    void StopTick();
    void OnInterrupt();

    // The interactive guide.
    void Draw();
    bool VerdictKeysWork() const;
    void OnKey(char key);
    void OnInputEnded();
    int32_t AskBox(const ui::MessageBox& box);

    std::shared_ptr<ui::Window> Guide() const;
    std::shared_ptr<tessig::XTgToolbar> Toolbar() const;

    std::vector<Action> mActions;
    size_t mNext = 0;
    bool mInteractive;
    ui::Clock::duration mPatience;
    std::deque<Answer> mAnswers;
    std::vector<Accepted> mAccepted;
    std::shared_ptr<bool> mOwnAbort = std::make_shared<bool>(false);  // its click is being handled
    bool mToldClosing = false;
    int32_t mTestType = 0;
    std::string mScriptName;
    std::vector<ui::MessageLoop::Id> mWakes;
    ui::MessageLoop::Id mKeyWatch = 0;
    ui::MessageLoop::Id mResizeWatch = 0;
    ui::MessageLoop::Id mSignalWatch = 0;
    bool mStepStarted = false;  // the current step's deadline (sleep, press, wait-status) is set
    ui::Clock::time_point mStepDeadline{};
    bool mSawRunning = false;
    bool mCheckedScript = false;
    std::shared_ptr<StartClick> mStart = std::make_shared<StartClick>();
    std::shared_ptr<int> mClicksPending = std::make_shared<int>(0);  // toolbar clicks posted, not yet handled
    ui::Clock::time_point mLastNext{};
    ui::Clock::time_point mScriptEndDeadline{};
    bool mScriptEndWaiting = false;
    // A verdict click posted and not yet handled; the next try, when the view did not take it.
    std::shared_ptr<bool> mVerdictPending = std::make_shared<bool>(false);
    ui::Clock::time_point mVerdictAgain{};
    std::shared_ptr<bool> mTyped = std::make_shared<bool>(false);  // a type step's keys have arrived
    int mVerdictIdleClicks = 0;  // verdict clicks given while no run was going on
    bool mVerdictClicked = false;  // the verdict step has clicked
    int mVerdictBefore = 0;        // the verdict the view showed as the step began: 0 none, 1 pass, 2 fail
    // The rate box's text, once the view has refused the verdict step's click for its rate.
    std::shared_ptr<std::optional<std::string>> mRateRefused = std::make_shared<std::optional<std::string>>();
    // Why the last key did nothing (a verdict refused for its rate), shown in the guide.
    std::shared_ptr<std::string> mKeyNotice = std::make_shared<std::string>();
    ui::Clock::time_point mLastDraw{};
    bool mDrawWake = false;
    std::string mRefusal;
    std::function<std::string()> mRunEndReason;
    std::function<tessig::Judgement()> mJudgement;
    bool mRunEndSeen = false;
    std::string mRunEnded;  // why the last run ended without a result, shown in the guide
    size_t mBoxesAtStart = 0;  // the boxes shown before the last Start

    bool mStopping = false;
    bool mStopPressed = false;
    ui::Clock::time_point mLastAbort{};
    std::string mScriptError;
    int mInterrupted = 0;
    bool mInputEnded = false;

    std::unique_ptr<TerminalScreen> mScreen;
    const ui::MessageBox* mBox = nullptr;  // the box the operator is asked, while it is open
    int32_t mBoxAnswer = 0;
};

}  // namespace tessig_run
