#pragma once
// The operator of the command-line host: works the guide window that a test element shows
// modally, from a script of actions or from the keyboard, and answers its message boxes.
// Everything happens from tasks and timers of the message loop, like real clicks; nothing
// here blocks, since the test's own waits run nested inside the loop.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/MessageLoop.h"
#include "tessig-run/OperatorScript.h"

namespace ui {
class Window;
}
namespace tessig {
class XTgToolbar;
}

namespace tessig_run {

class ScriptedOperator {
public:
    // interactive: the guide is drawn in the terminal and keys work its toolbar; otherwise the
    // actions are played in order.
    ScriptedOperator(std::vector<Action> actions, bool interactive);
    ~ScriptedOperator();

    // Installs the message-box answers and starts watching for the guide.
    void Begin();
    // Stops the timers and the keyboard.
    void End();

private:
    void Tick();
    bool Step();  // true when the current action is done and the next may follow
    void Press(int32_t item);
    void Draw();
    void OnKey(char key);

    std::shared_ptr<ui::Window> Guide() const;
    std::shared_ptr<tessig::XTgToolbar> Toolbar() const;

    std::vector<Action> mActions;
    size_t mNext = 0;
    bool mInteractive;
    std::deque<int32_t> mAnswers;
    ui::MessageLoop::Id mTimer = 0;
    ui::MessageLoop::Id mKeyWatch = 0;
    ui::Clock::time_point mSleepUntil{};
    bool mSleeping = false;
    bool mSawRunning = false;
    bool mWaitingForItem = false;
    ui::Clock::time_point mItemDeadline{};
    std::shared_ptr<bool> mRunEnded = std::make_shared<bool>(false);
    ui::Clock::time_point mLastNext{};
    std::string mLastDrawn;
};

}  // namespace tessig_run
