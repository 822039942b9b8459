#include "tessig-run/Operator.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "host/IToolbarItem.h"
#include "host/IToolbarStatus.h"
#include "host/XTestWizard.h"
#include "host/XTgToolbar.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlExtender.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Operator.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Window.h"

namespace tessig_run {
namespace {

using namespace std::chrono_literals;

// How often the operator looks at the guide: a person's pace, not a busy loop.
constexpr auto kLookInterval = 20ms;
// How long a scripted press waits for its item to become enabled.
constexpr auto kItemPatience = 10s;

const char* AnswerName(int32_t answer) {
    switch (answer) {
        case ui::vbOK: return "OK";
        case ui::vbCancel: return "Cancel";
        case ui::vbYes: return "Yes";
        case ui::vbNo: return "No";
        case ui::vbAbort: return "Abort";
        case ui::vbRetry: return "Retry";
        case ui::vbIgnore: return "Ignore";
        default: return "?";
    }
}

// The first control of that kind in a control's tree.
template <class T>
std::shared_ptr<T> FindControl(const std::shared_ptr<ui::Control>& control) {
    if (!control) return nullptr;
    if (auto found = std::dynamic_pointer_cast<T>(control)) return found;
    for (auto& child : control->Controls().Items())
        if (auto found = FindControl<T>(child)) return found;
    return nullptr;
}

std::shared_ptr<ui::Control> ResultView(const std::shared_ptr<ui::Window>& guide) {
    if (!guide) return nullptr;
    if (auto extender = guide->Controls().Extender("irvResult")) return extender->Control();
    return guide->Controls().Item("irvResult");
}

// The terminal in raw mode while the interactive guide runs.
struct RawTerminal {
    termios saved{};
    bool active = false;
    void Enter() {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) return;
        termios raw = saved;
        raw.c_lflag &= ~(ICANON | ECHO);
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        active = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
    }
    void Leave() {
        if (active) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        active = false;
    }
};
RawTerminal gTerminal;

}  // namespace

ScriptedOperator::ScriptedOperator(std::vector<Action> actions, bool interactive)
    : mActions(std::move(actions)), mInteractive(interactive) {}

ScriptedOperator::~ScriptedOperator() { End(); }

void ScriptedOperator::Begin() {
    auto& loop = ui::MessageLoop::Current();
    if (mInteractive) {
        gTerminal.Enter();
        ui::MessageBoxes::Instance().SetResponder(ui::TerminalResponder(STDIN_FILENO, std::cout));
        mKeyWatch = loop.WatchFd(STDIN_FILENO, [this](unsigned events) {
            char key = 0;
            ssize_t n = (events & ui::MessageLoop::Readable) ? read(STDIN_FILENO, &key, 1) : 0;
            if (n == 1) OnKey(key);
            else if (mKeyWatch) {  // end of input: stop listening
                ui::MessageLoop::Current().Unwatch(mKeyWatch);
                mKeyWatch = 0;
            }
        });
        std::puts("keys: s start, t stop, n next, p previous, k skip, a N/A, x abort");
    } else {
        ui::MessageBoxes::Instance().SetResponder([this](const ui::MessageBox& box) {
            // A box the script does not expect is accepted: OK, or Yes where it has no OK.
            auto answers = box.Answers();
            auto offers = [&](int32_t a) { return std::find(answers.begin(), answers.end(), a) != answers.end(); };
            int32_t answer = offers(ui::vbOK) ? ui::vbOK : offers(ui::vbYes) ? ui::vbYes : box.DefaultAnswer();
            if (!mAnswers.empty()) {
                answer = mAnswers.front();
                mAnswers.pop_front();
            }
            std::printf("[message box] %s: %s -> %s\n", box.Title.c_str(), box.Text.c_str(), AnswerName(answer));
            std::fflush(stdout);
            return answer;
        });
    }
    mTimer = loop.StartTimer(kLookInterval, [this] { Tick(); });
}

void ScriptedOperator::End() {
    auto& loop = ui::MessageLoop::Current();
    if (mTimer) loop.Cancel(mTimer);
    if (mKeyWatch) loop.Unwatch(mKeyWatch);
    mTimer = mKeyWatch = 0;
    gTerminal.Leave();
    ui::MessageBoxes::Instance().SetResponder(nullptr);
}

std::shared_ptr<ui::Window> ScriptedOperator::Guide() const {
    for (auto& window : ui::Window::LoadedWindows())
        if (window && window->Visible() && window->Controls().Item("xtbToolbar")) return window;
    return nullptr;
}

std::shared_ptr<tessig::XTgToolbar> ScriptedOperator::Toolbar() const {
    auto guide = Guide();
    return guide ? std::dynamic_pointer_cast<tessig::XTgToolbar>(guide->Controls().Item("xtbToolbar")) : nullptr;
}

void ScriptedOperator::Press(int32_t item) {
    auto toolbar = Toolbar();
    if (!toolbar) return;
    // A run executes inside the Start click's handler, so the click returning means the run
    // has ended.
    auto ended = mRunEnded;
    ui::Operator::Do([toolbar, item, ended] {
        toolbar->ClickItem(item);
        if (item == tessig::XTgToolbar::tbStart) *ended = true;
    });
}

void ScriptedOperator::Tick() {
    if (auto toolbar = Toolbar(); toolbar && toolbar->Running()) mSawRunning = true;
    if (mInteractive) {
        Draw();
        return;
    }
    while (mNext < mActions.size() && Step()) ++mNext;
    if (mNext < mActions.size()) return;
    // The script has ended: a guide still shown is left with Next, as a person would, once a
    // second, for a run may still be going on; where Next is not offered and nothing runs, with
    // Abort.
    auto now = ui::MessageLoop::Current().Now();
    auto toolbar = Toolbar();
    if (!toolbar || now - mLastNext < 1s) return;
    mLastNext = now;
    auto next = toolbar->Item(tessig::XTgToolbar::tbNext);
    if (next && next->Enabled()) Press(tessig::XTgToolbar::tbNext);
    else if (!toolbar->Running()) Press(tessig::XTgToolbar::tbAbort);
}

bool ScriptedOperator::Step() {
    const Action& action = mActions[mNext];
    auto guide = Guide();
    auto toolbar = Toolbar();
    switch (action.What) {
        case Action::Answer:
            mAnswers.push_back(action.Number);
            return true;
        case Action::Sleep: {
            auto now = ui::MessageLoop::Current().Now();
            if (!mSleeping) {
                mSleeping = true;
                mSleepUntil = now + std::chrono::milliseconds(action.Number);
            }
            if (now < mSleepUntil) return false;
            mSleeping = false;
            return true;
        }
        case Action::Press: {
            if (!toolbar) return false;  // the guide has not appeared yet
            // Like a person, the script waits for a disabled item to become enabled (Next
            // after a run), but not for ever.
            auto now = ui::MessageLoop::Current().Now();
            if (!mWaitingForItem) {
                mWaitingForItem = true;
                mItemDeadline = now + kItemPatience;
            }
            auto item = toolbar->Item(action.Item);
            if (!item || !item->Enabled()) {
                if (now < mItemDeadline) return false;
                std::fprintf(stderr, "tessig-run: script line %d: toolbar item %d is not enabled; going on\n",
                             action.Line, action.Item);
                mWaitingForItem = false;
                return true;
            }
            mWaitingForItem = false;
            if (action.Item == tessig::XTgToolbar::tbStart) {
                mSawRunning = false;
                *mRunEnded = false;
            }
            Press(action.Item);
            return true;
        }
        case Action::WaitResult:
            // A run has ended: the Start click has returned, or a run that started by itself
            // was seen running and the toolbar is idle again.
            if (*mRunEnded) return true;
            if (!toolbar) return mSawRunning;
            return mSawRunning && !toolbar->Running();
        case Action::WaitStatus: {
            if (!toolbar) return false;
            auto status = toolbar->Status();
            return status && status->Text().find(action.Text) != std::string::npos;
        }
        case Action::Verdict: {
            auto grid = FindControl<ui::Grid>(ResultView(guide));
            if (!grid) return false;
            ui::Operator::ClickCell(grid, 1, action.Text == "pass" ? 2 : 3);
            return true;
        }
        case Action::Type: {
            auto box = FindControl<ui::TextBox>(ResultView(guide));
            if (!box) return false;
            ui::Operator::Type(box, action.Text);
            return true;
        }
    }
    return true;
}

void ScriptedOperator::OnKey(char key) {
    switch (key) {
        case 's': Press(tessig::XTgToolbar::tbStart); break;
        case 't': Press(tessig::XTgToolbar::tbStop); break;
        case 'n': Press(tessig::XTgToolbar::tbNext); break;
        case 'p': Press(tessig::XTgToolbar::tbPrevious); break;
        case 'k': Press(tessig::XTgToolbar::tbSkip); break;
        case 'a': Press(tessig::XTgToolbar::tbNA); break;
        case 'x': Press(tessig::XTgToolbar::tbAbort); break;
        default: break;
    }
}

// Draws the guide as text whenever what it shows has changed.
void ScriptedOperator::Draw() {
    auto guide = Guide();
    if (!guide) return;
    std::string text = "== " + guide->Caption() + " ==\n";
    for (auto& control : guide->Controls().Items()) {
        if (auto wizard = FindControl<tessig::XTestWizard>(control)) {
            auto items = wizard->Items();
            for (size_t i = 0; i < items.size(); ++i)
                text += (wizard->IsHighlighted(static_cast<int32_t>(i) + 1) ? " > " : "   ") + items[i] + "\n";
            break;
        }
    }
    if (auto toolbar = Toolbar())
        if (auto status = toolbar->Status()) text += "status: " + status->Text() + "\n";
    if (auto popup = guide->Controls().Item("xtipopup"); popup && popup->Visible())
        for (auto& child : popup->Controls().Items())
            if (!child->Caption().empty()) text += "[" + child->Caption() + "]\n";
    if (auto grid = FindControl<ui::Grid>(ResultView(guide))) {
        for (int32_t row = 1; row <= grid->Rows(); ++row) {
            std::string line = " ";
            for (int32_t column = 1; column <= grid->Columns(); ++column) {
                std::string cell;
                com::IgnoreErrors([&] { cell = grid->CellAt(row, column).Text.ToString(); });
                line += " | " + cell;
            }
            text += line + "\n";
        }
    }
    if (auto list = FindControl<ui::ListView>(ResultView(guide))) {
        for (int32_t row = 1; row <= list->ItemCount(); ++row) text += "  " + list->Item(row).Text + "\n";
    }
    if (text != mLastDrawn) {
        mLastDrawn = text;
        std::fputs(("\n" + text).c_str(), stdout);
        std::fflush(stdout);
    }
}

}  // namespace tessig_run
