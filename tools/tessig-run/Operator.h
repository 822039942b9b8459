#pragma once
// The operator of the command-line host: works the guide window that a test element shows
// modally, from a script of actions or from the keyboard, and answers its message boxes.
// Everything happens from tasks and timers of the message loop, like real clicks; nothing
// here blocks, since the test's own waits run nested inside the loop.
//
// The operator also ends a run that cannot go on: on an interrupt signal, on a script step
// that cannot be done, and at the end of the keyboard's input, it stops the run as a person
// would (Stop while it runs, then Abort), so that the analyzer is sent back to local.
#include <deque>
#include <memory>
#include <string>
#include <vector>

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
    ScriptedOperator(std::vector<Action> actions, bool interactive, int32_t patience = 10000);
    ~ScriptedOperator();

    // Installs the message-box answers and starts watching for the guide and for interrupts.
    void Begin();
    // Stops the timers and the keyboard and gives the terminal back.
    void End();

    // Why the operator ended the run: "script line N: ..." when a step could not be done.
    const std::string& ScriptError() const { return mScriptError; }
    // The interrupt signal that stopped the run; 0 when none did.
    int Interrupted() const { return mInterrupted; }
    // --interactive: standard input ended, and the guide was aborted.
    bool InputEnded() const { return mInputEnded; }

private:
    struct StartClick {
        bool Pending = false;  // posted, its handler not yet returned
        bool Ended = false;    // its handler (the run) has returned
    };

    void Tick();
    bool Step();  // true when the current action is done and the next may follow
    void FailScript(const Action& action, const std::string& why);
    void CheckScriptFits();
    void Press(int32_t item);
    void BeginStopping(const std::string& why);
    void StopTick();
    void OnInterrupt();

    // The interactive guide.
    void Draw();
    void OnKey(char key);
    void OnInputEnded();
    int32_t AskBox(const ui::MessageBox& box);

    std::shared_ptr<ui::Window> Guide() const;
    std::shared_ptr<tessig::XTgToolbar> Toolbar() const;

    std::vector<Action> mActions;
    size_t mNext = 0;
    bool mInteractive;
    ui::Clock::duration mPatience;
    std::deque<int32_t> mAnswers;
    ui::MessageLoop::Id mTimer = 0;
    ui::MessageLoop::Id mKeyWatch = 0;
    ui::MessageLoop::Id mSignalWatch = 0;
    bool mStepStarted = false;  // the current step's deadline (sleep, press, wait-status) is set
    ui::Clock::time_point mStepDeadline{};
    bool mSawRunning = false;
    bool mCheckedScript = false;
    std::shared_ptr<StartClick> mStart = std::make_shared<StartClick>();
    ui::Clock::time_point mLastNext{};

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
