#include "tessig-run/Operator.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <optional>

#include "host/IToolbarItem.h"
#include "host/CReportJudgement.h"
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
#include "tessig-run/Interrupt.h"
#include "tessig-run/TerminalScreen.h"

namespace tessig_run {
namespace {

using namespace std::chrono_literals;
using Toolbar = tessig::XTgToolbar;

// How often an Abort is tried again while the guide stays open after it, and how often an
// idle guide is offered Next or Abort once the script has ended.
constexpr auto kAbortAgain = 1s;
// A verdict the view did not take yet (the run is still ending) is given again after this.
constexpr auto kVerdictAgain = 50ms;
// Clicks on the verdict of a view whose run has ended before it counts as taking none.
constexpr int kVerdictIdleClicks = 3;
// The terminal guide is drawn at most this often; the last state is always drawn.
constexpr auto kDrawInterval = 20ms;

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

bool Offers(const ui::MessageBox& box, int32_t answer) {
    auto answers = box.Answers();
    return std::find(answers.begin(), answers.end(), answer) != answers.end();
}

// The answer of an operator who accepts what the box says: OK, or Yes where it has no OK. A
// run being stopped gets it for every box, the question whether to abort the test included.
int32_t Accepting(const ui::MessageBox& box) {
    return Offers(box, ui::vbOK) ? ui::vbOK : Offers(box, ui::vbYes) ? ui::vbYes : box.DefaultAnswer();
}

// The first control of that kind in a control's tree. The tree is the guide's own (a few
// levels), not outside input.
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

// A text box of the result view that the operator can type into.
std::shared_ptr<ui::TextBox> TypingBox(const std::shared_ptr<ui::Window>& guide) {
    auto box = FindControl<ui::TextBox>(ResultView(guide));
    return box && !box->Locked() ? box : nullptr;
}

// The typing box while the operator can type into it: shown (the view shows it while it takes
// input) and enabled.
std::shared_ptr<ui::TextBox> KeyedBox(const std::shared_ptr<ui::Window>& guide) {
    auto box = TypingBox(guide);
    return box && box->Visible() && box->IsOperable() ? box : nullptr;
}

// The result view's verdict grid once it shows a row to judge.
std::shared_ptr<ui::Grid> VerdictGrid(const std::shared_ptr<ui::Window>& guide) {
    auto grid = FindControl<ui::Grid>(ResultView(guide));
    return grid && grid->Rows() >= 1 ? grid : nullptr;
}

// Gives the verdict in the result view's grid by clicking its check cell: the pass/fail grid
// has them second and third, the normal-sinus view after its rate column (found by key).
void ClickVerdict(const std::shared_ptr<ui::Grid>& grid, bool pass) {
    int32_t column = grid->ColumnIndex(pass ? "PASS" : "FAIL");
    ui::Operator::ClickCell(grid, 1, column ? column : pass ? 2 : 3);
}

// Whether the grid shows that verdict checked in its row.
bool VerdictShown(const ui::Grid& grid, bool pass) {
    int32_t column = grid.ColumnIndex(pass ? "PASS" : "FAIL");
    if (!column) column = pass ? 2 : 3;
    if (column > grid.Columns()) return false;
    return grid.CellAt(1, column).Icon > 0;
}

// The view judges only a rate it can read: a click on a verdict while its rate box takes
// input, that leaves neither verdict shown, was refused for the rate. Why, in words, with the
// rate as typed.
std::string RateNotRead(const std::string& typed) {
    size_t begin = typed.find_first_not_of(' ');
    std::string rate = begin == std::string::npos ? "" : typed.substr(begin, typed.find_last_not_of(' ') - begin + 1);
    return (rate.empty() ? std::string("no rate was typed") : "the rate typed, \"" + rate + "\", could not be read") +
           " (type the rate the monitor shows, in beats per minute)";
}

// "30", "0.5"
std::string SecondsText(int32_t milliseconds) {
    std::string text = std::to_string(milliseconds / 1000);
    if (int32_t rest = milliseconds % 1000) {
        std::string fraction = std::to_string(1000 + rest).substr(1);
        while (fraction.back() == '0') fraction.pop_back();
        text += "." + fraction;
    }
    return text;
}

size_t Width(const std::string& text) {
    size_t width = 0;
    for (unsigned char c : text) width += (c & 0xC0) != 0x80;
    return width;
}

std::string PadTo(const std::string& text, size_t width) {
    size_t have = Width(text);
    return have >= width ? text : text + std::string(width - have, ' ');
}

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// Rows of cells laid out in columns, two blanks apart.
void AddTable(std::vector<std::string>& lines, const std::vector<std::vector<std::string>>& rows) {
    std::vector<size_t> widths;
    for (const auto& row : rows)
        for (size_t i = 0; i < row.size(); ++i) {
            if (widths.size() <= i) widths.push_back(0);
            widths[i] = std::max(widths[i], Width(row[i]));
        }
    for (const auto& row : rows) {
        std::string line = " ";
        for (size_t i = 0; i < row.size(); ++i) line += " " + (i + 1 < row.size() ? PadTo(row[i], widths[i] + 1) : row[i]);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }
}

// Clicks the verdict, and then, once the click has been handled, calls `refused` with the text
// of the rate box when the view refused it for its rate (see RateNotRead). The box took input
// as the click was given and still does, so the entry was open and only the rate can have kept
// the verdict.
void ClickVerdictAndSeeItTaken(const std::shared_ptr<ui::Grid>& grid, bool pass, const std::shared_ptr<ui::Window>& guide,
                               std::function<void(const std::string&)> refused) {
    std::weak_ptr<ui::TextBox> keyed = KeyedBox(guide);
    ClickVerdict(grid, pass);
    if (keyed.expired()) return;
    ui::Operator::Do([weakGrid = std::weak_ptr<ui::Grid>(grid), keyed, refused = std::move(refused)] {
        auto grid = weakGrid.lock();
        auto box = keyed.lock();
        if (!grid || !box || !box->Visible() || !box->IsOperable()) return;
        if (!VerdictShown(*grid, true) && !VerdictShown(*grid, false)) refused(box->Text());
    });
}

// The text a text box of the view shows over the grid's cell: the box lies on the cell (its
// middle inside the cell) in the view, beside the grid. Empty when no box lies there.
std::string TextOver(const std::shared_ptr<ui::Control>& view, const ui::Grid& grid, int32_t row, int32_t column) {
    auto box = FindControl<ui::TextBox>(view);
    if (!box) return "";
    ui::Grid::Boundary cell = grid.CellBoundary(row, column);
    float left = grid.Left() + cell.Left, top = grid.Top() + cell.Top;
    float x = box->Left() + box->Width() / 2, y = box->Top() + box->Height() / 2;
    if (x < left || x >= left + cell.Width || y < top || y >= top + cell.Height) return "";
    return box->Text();
}

// The result view as the guide shows it: a list of measurements (value with unit, the
// limits, failed rows in bold red) or the verdict grid (check pictures; a text box laid over a
// cell, where the operator types a rate, shows in that cell). Once a run has ended, the
// judgement tells which rows were not measured; a row without a value that is no measurement
// (the pulse type, told in its label) has no verdict.
void AddResultView(std::vector<std::string>& lines, const std::shared_ptr<ui::Control>& view,
                   const tessig::Judgement* judgement) {
    std::vector<std::vector<std::string>> rows;
    if (auto list = FindControl<ui::ListView>(view)) {
        std::vector<std::string> header;
        for (int32_t column = 1; column <= list->ColumnCount(); ++column)
            header.push_back(list->ColumnHeader(column).Text);
        header.push_back("Verdict");
        rows.push_back(header);
        for (int32_t row = 1; row <= list->ItemCount(); ++row) {
            const ui::ListView::Cell& item = list->Item(row);
            std::vector<std::string> cells{Trim(item.Text)};
            bool failed = item.Bold || item.ForeColor == ui::RGB(255, 0, 0);
            std::string value;
            for (const ui::ListView::Cell& sub : list->SubItems(row)) {
                cells.push_back(Trim(sub.Text));
                if (value.empty()) value = cells.back();
                failed |= sub.Bold;
            }
            while (cells.size() + 1 < header.size()) cells.emplace_back();
            // A measurement without a value was not measured: it has no verdict, and says so.
            std::string verdict = failed ? "FAILED" : "passed";
            if (value.empty()) {
                bool notMeasured = judgement && std::find(judgement->NotMeasured.begin(), judgement->NotMeasured.end(),
                                                          cells.front()) != judgement->NotMeasured.end();
                verdict = notMeasured ? tessig::kNotMeasured : failed ? "FAILED" : "";
            }
            cells.push_back(verdict);
            rows.push_back(cells);
        }
    } else if (auto grid = FindControl<ui::Grid>(view)) {
        std::vector<std::string> header;
        for (int32_t column = 1; column <= grid->Columns(); ++column) header.push_back(grid->ColumnAt(column).Header);
        rows.push_back(header);
        for (int32_t row = 1; row <= grid->Rows(); ++row) {
            std::vector<std::string> cells;
            for (int32_t column = 1; column <= grid->Columns(); ++column) {
                const ui::Grid::Cell& cell = grid->CellAt(row, column);
                std::string text;
                com::IgnoreErrors([&] { text = cell.Text.ToString(); });  // a cell without text (Null) is empty
                if (Trim(text).empty()) text = TextOver(view, *grid, row, column);
                if (cell.Icon >= 0) text = (cell.Icon > 0 ? "[x] " : "[ ] ") + text;
                cells.push_back(Trim(text));
            }
            rows.push_back(cells);
        }
    }
    if (rows.size() > 1 || (rows.size() == 1 && !rows[0].empty())) AddTable(lines, rows);
}

// The terminal in raw mode while the interactive guide runs.
struct RawTerminal {
    termios saved{};
    bool active = false;
    void Enter() {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) return;
        termios raw = saved;
        raw.c_lflag &= ~(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        // A second interrupt ends the process at once: it puts these settings back first.
        interrupt::KeepTerminal(STDIN_FILENO, saved);
        active = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
    }
    void Leave() {
        if (active) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        interrupt::ForgetTerminal();
        active = false;
    }
};
RawTerminal gTerminal;

}  // namespace

ScriptedOperator::ScriptedOperator(std::vector<Action> actions, bool interactive, int32_t patience, std::string script)
    : mActions(std::move(actions)),
      mInteractive(interactive),
      mPatience(std::chrono::milliseconds(patience)),
      mScriptName(std::move(script)) {}

ScriptedOperator::~ScriptedOperator() { End(); }

void ScriptedOperator::Begin() {
    auto& loop = ui::MessageLoop::Current();
    if (interrupt::Descriptor() >= 0)
        mSignalWatch = loop.WatchFd(interrupt::Descriptor(), [this](unsigned) {
            interrupt::Drain();
            OnInterrupt();
        });
    if (mInteractive) {
        mScreen = std::make_unique<TerminalScreen>(stdout);
        gTerminal.Enter();
        ui::MessageBoxes::Instance().SetResponder([this](const ui::MessageBox& box) { return AskBox(box); });
        mKeyWatch = loop.WatchFd(STDIN_FILENO, [this](unsigned events) {
            char key = 0;
            ssize_t n = (events & ui::MessageLoop::Readable) ? read(STDIN_FILENO, &key, 1) : 0;
            if (n == 1) OnKey(key);
            else if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) OnInputEnded();
        });
        // A resized terminal gets the guide drawn anew at its new size at once.
        if (mScreen->InPlace() && TerminalScreen::ResizeDescriptor() >= 0)
            mResizeWatch = loop.WatchFd(TerminalScreen::ResizeDescriptor(), [this](unsigned) {
                TerminalScreen::DrainResizes();
                mScreen->Resized();
                mLastDraw = ui::MessageLoop::Current().Now();
                Draw();
            });
    } else {
        ui::MessageBoxes::Instance().SetResponder([this](const ui::MessageBox& box) { return AnswerBox(box); });
    }
    loop.SetIdleHandler([this] { OnIdle(); });
    // A signal that came before the operator was there still stops the run.
    if (interrupt::Received()) OnInterrupt();
}

void ScriptedOperator::End() {
    auto& loop = ui::MessageLoop::Current();
    loop.SetIdleHandler(nullptr);
    for (auto id : mWakes) loop.Cancel(id);
    mWakes.clear();
    if (mKeyWatch) loop.Unwatch(mKeyWatch);
    if (mSignalWatch) loop.Unwatch(mSignalWatch);
    if (mResizeWatch) loop.Unwatch(mResizeWatch);
    mKeyWatch = mSignalWatch = mResizeWatch = 0;
    // An answer no box took was written for a box that never came.
    if (mScriptError.empty() && !mInterrupted)
        for (const Answer& unused : mAnswers)
            std::fprintf(stderr, "tessig-run: script line %d: answer %s: no box that offers it came after the line\n",
                         unused.Line, AnswerName(unused.Given));
    mAnswers.clear();
    if (mScreen) {
        Draw();
        mScreen->Leave();
    }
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
    auto start = item == Toolbar::tbStart ? mStart : nullptr;
    if (start) {
        *start = {true, false};
        mRunEnded.clear();
        mRunEndSeen = false;
        mBoxesAtStart = ui::MessageBoxes::Instance().Shown().size();
    }
    ++*mClicksPending;
    ui::Operator::Do([toolbar, item, start, pending = mClicksPending] {
        toolbar->ClickItem(item);
        if (start) *start = {false, true};
        --*pending;
    });
}

void ScriptedOperator::PressOwnAbort() {
    auto toolbar = Toolbar();
    if (!toolbar) return;
    ui::Operator::Do([toolbar, own = mOwnAbort] {
        *own = true;
        toolbar->ClickItem(Toolbar::tbAbort);
        *own = false;
    });
}

// ---- Message boxes -----------------------------------------------------------------------------

// A box takes the first answer line waiting for one when it offers that answer; a box that
// does not (an OK box, where the line says yes) is accepted and leaves the answer for the box it
// was written for. The question whether to abort that the operator's own Abort raises is
// answered Yes without a word: the operator has said why it closes the guide.
int32_t ScriptedOperator::AnswerBox(const ui::MessageBox& box) {
    if (*mOwnAbort) return Offers(box, ui::vbYes) ? ui::vbYes : Accepting(box);
    int32_t answer = Accepting(box);
    if (!mStopping && !mAnswers.empty() && Offers(box, mAnswers.front().Given)) {
        answer = mAnswers.front().Given;
        mAnswers.pop_front();
    } else if (!mStopping) {
        mAccepted.push_back({box.Answers(), answer, mNext, box.Text});
    }
    std::printf("[message box] %s: %s -> %s\n", box.Title.c_str(), box.Text.c_str(), AnswerName(answer));
    std::fflush(stdout);
    return answer;
}

// An answer line is written after the step during which its box comes: a box that came, with
// no answer waiting, while the script stood at the step just before the line, and that offers
// the answer, is the box the line was written for. It has been answered already: by the same
// answer, and the line is done; by another, and the run did not go as the script says.
void ScriptedOperator::TakeAnswer(const Action& action) {
    size_t before = mNext;
    while (before > 0 && mActions[before - 1].What == Action::Answer) --before;
    if (before > 0) {
        size_t step = before - 1;
        for (auto it = mAccepted.begin(); it != mAccepted.end(); ++it) {
            if (it->Step != step || std::find(it->Offered.begin(), it->Offered.end(), action.Number) == it->Offered.end())
                continue;
            Accepted box = *it;
            mAccepted.erase(it);
            if (box.Given != action.Number)
                FailScript(action, std::string("answer ") + AnswerName(action.Number) + ": the box \"" + box.Text +
                                       "\" came before this line and was answered " + AnswerName(box.Given) +
                                       " (put the answer before the step during which its box comes)");
            return;
        }
    }
    mAnswers.push_back({action.Number, action.Line});
}

// ---- Ending a run that cannot go on ------------------------------------------------------------

void ScriptedOperator::OnInterrupt() {
    if (mInterrupted || !interrupt::Received()) return;
    mInterrupted = interrupt::Received();
    // With no run going on there is only the guide to close.
    BeginStopping(std::string("interrupted by ") + interrupt::Name(mInterrupted) +
                  (RunGoingOn() ? ": stopping the run" : ": closing the guide"));
    // Stop at once, before the run (whose reply wait the interrupt has just ended) polls again.
    StopTick();
}

void ScriptedOperator::FailScript(const Action& action, const std::string& why) {
    if (!mScriptError.empty()) return;
    mScriptError = "script line " + std::to_string(action.Line) + ": " + why;
    BeginStopping("");
}

void ScriptedOperator::BeginStopping(const std::string& why) {
    if (!why.empty()) {
        std::fprintf(stderr, "tessig-run: %s\n", why.c_str());
        if (mScreen) mScreen->Leave();  // the message stands below the screen; draw anew under it
    }
    mStopping = true;
}

// Stop while the run runs (it sends the analyzer back to local), then Abort. Stop is disabled
// while the curve is read: the run is then let finish, the reading being bounded by its timer.
void ScriptedOperator::StopTick() {
    auto toolbar = Toolbar();
    if (!toolbar) return;
    if (toolbar->Running()) {
        auto stop = toolbar->Item(Toolbar::tbStop);
        if (!mStopPressed && stop && stop->Enabled()) {
            mStopPressed = true;
            Press(Toolbar::tbStop);
        }
        return;
    }
    if (mStart->Pending) return;  // a Start click still on its way: it ends at once once stopped
    auto now = ui::MessageLoop::Current().Now();
    if (mLastAbort != ui::Clock::time_point{} && now - mLastAbort < kAbortAgain) return;
    mLastAbort = now;
    WakeAt(now + kAbortAgain);
    PressOwnAbort();
}

// ---- The script ------------------------------------------------------------------------------

// Steps that act on the result view need a view that takes them; a test type whose view has
// none can never do them, so the script is refused before anything runs. The built-in
// operator, for its part, cannot give a verdict nor type what the operator reads: it refuses a
// test type whose view asks for them, rather than let the run end with a verdict nobody gave.
void ScriptedOperator::CheckScriptFits() {
    auto guide = Guide();
    if (mCheckedScript || !guide) return;
    mCheckedScript = true;
    auto view = ResultView(guide);
    if (mScriptName.empty() && !mInteractive) {
        bool verdict = FindControl<ui::Grid>(view) != nullptr;
        bool typed = TypingBox(guide) != nullptr;
        if (verdict || typed) {
            mRefusal = std::string("this test type needs the operator's ") +
                       (typed ? "reading and verdict" : "verdict") +
                       ": give it with --operator SCRIPT (" + (typed ? "type RATE, " : "") +
                       "verdict pass|fail) or --interactive; nothing was run";
            BeginStopping("");
        }
        return;
    }
    for (const Action& action : mActions) {
        if (action.What == Action::Verdict && !FindControl<ui::Grid>(view)) {
            FailScript(action, "this test type takes no verdict from the operator");
            return;
        }
        if (action.What == Action::Type && !TypingBox(guide)) {
            FailScript(action, "this test type has no text to type into");
            return;
        }
    }
    // Next is enabled only by the operator's verdict: a script that would leave with Next
    // without one is told so before anything runs, rather than end with Next not enabled.
    if (FindControl<ui::Grid>(view)) {
        bool typed = TypingBox(guide) != nullptr;
        if (const Action* step = LeavesWithoutVerdict()) {
            std::string test = mTestType ? "test " + std::to_string(mTestType) : std::string("this test");
            FailScript(*step, test + " needs a verdict: add " +
                                  (typed ? "`type RATE` and `verdict pass|fail`" : "`verdict pass|fail`") +
                                  " after `wait-result`");
        }
    }
}

// The script in runs, each from a `press start` to the next: a run that is left with Next (its
// `press next`, or the end of the script, which presses Next where it can) must hold a verdict.
// A run left otherwise (N/A, Skip, Abort, Previous) needs none.
const Action* ScriptedOperator::LeavesWithoutVerdict() const {
    const Action* start = nullptr;
    bool verdict = false;
    for (const Action& action : mActions) {
        bool press = action.What == Action::Press;
        if (press && action.Item == Toolbar::tbNext && start && !verdict) return &action;
        if (press && action.Item == Toolbar::tbStart) {
            start = &action;
            verdict = false;
        } else if (press && action.Item != Toolbar::tbStop) {
            start = nullptr;  // left (with Next, or another way)
        }
        verdict |= action.What == Action::Verdict;
    }
    return start && !verdict ? start : nullptr;
}

// The loop wakes at the time even when nothing else happens then.
void ScriptedOperator::WakeAt(ui::Clock::time_point when) {
    auto& loop = ui::MessageLoop::Current();
    auto delay = std::chrono::ceil<std::chrono::milliseconds>(when - loop.Now());
    if (delay.count() < 0) delay = std::chrono::milliseconds(0);
    // Wakes that have passed are gone from the loop; cancelling them later does nothing.
    mWakes.push_back(loop.PostDelayed(delay, [] {}));
    if (mWakes.size() > 64) mWakes.erase(mWakes.begin(), mWakes.begin() + 32);
}

// A run is going on, or a Start click that begins one is on its way.
bool ScriptedOperator::RunGoingOn() const {
    auto toolbar = Toolbar();
    return (toolbar && toolbar->Running()) || mStart->Pending;
}

void ScriptedOperator::OnIdle() {
    auto toolbar = Toolbar();
    if (toolbar && toolbar->Running()) mSawRunning = true;
    if (mStart->Ended && !mRunEndSeen) {
        mRunEndSeen = true;
        if (mRunEndReason) mRunEnded = mRunEndReason();
    }
    if (mInteractive) {
        // Drawn when something changed, at most every kDrawInterval; the last state always.
        auto now = ui::MessageLoop::Current().Now();
        if (now - mLastDraw >= kDrawInterval) {
            mLastDraw = now;
            mDrawWake = false;
            Draw();
        } else if (!mDrawWake) {
            mDrawWake = true;
            WakeAt(mLastDraw + kDrawInterval);
        }
    }
    if (!mStopping && !mInteractive) {
        CheckScriptFits();
        while (!mStopping && mNext < mActions.size() && Step()) {
            ++mNext;
            mStepStarted = false;
        }
    }
    if (mStopping) {
        StopTick();
        return;
    }
    if (mInteractive || mNext < mActions.size()) return;
    ScriptEnded();
}

// The script has ended. A run still going on is given the operator's patience to end by
// itself; past it the script did not say how the run ends, and the run is stopped. A guide
// left idle is left with Next, as a person would, where Next is offered, and with Abort where
// it is not.
void ScriptedOperator::ScriptEnded() {
    auto toolbar = Toolbar();
    if (!toolbar) return;
    auto now = ui::MessageLoop::Current().Now();
    if (RunGoingOn()) {
        if (!mScriptEndWaiting) {
            mScriptEndWaiting = true;
            mScriptEndDeadline = now + mPatience;
            WakeAt(mScriptEndDeadline);
        }
        if (now < mScriptEndDeadline) return;
        mScriptError = (mScriptName.empty() ? std::string("the operator's script") : mScriptName) +
                       " ended while the run was still going on (waited " +
                       SecondsText(static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(mPatience).count())) +
                       " s for it to end; end the script with press stop, wait-result, press next)";
        BeginStopping("");
        StopTick();
        return;
    }
    mScriptEndWaiting = false;
    if (*mClicksPending > 0) return;  // the script's last press has not been handled yet
    if (mLastNext != ui::Clock::time_point{} && now - mLastNext < kAbortAgain) return;
    mLastNext = now;
    WakeAt(now + kAbortAgain);
    auto next = toolbar->Item(Toolbar::tbNext);
    bool leave = next && next->Enabled();
    // Said once, in words; the built-in operator's steps are no script of the user's.
    if (!mToldClosing && !mScriptName.empty())
        std::fprintf(stderr, "tessig-run: %s ended with the guide still open: %s\n", mScriptName.c_str(),
                     leave ? "leaving it with Next" : "Next is not enabled, so it is closed with Abort");
    mToldClosing = true;
    if (leave) Press(Toolbar::tbNext);
    else PressOwnAbort();
}

bool ScriptedOperator::Step() {
    const Action& action = mActions[mNext];
    auto guide = Guide();
    auto toolbar = Toolbar();
    auto now = ui::MessageLoop::Current().Now();
    // Steps that wait set their deadline when they begin; the loop wakes at it.
    auto deadline = [&](ui::Clock::duration limit) {
        if (!mStepStarted) {
            mStepStarted = true;
            mStepDeadline = now + limit;
            WakeAt(mStepDeadline);
        }
        return mStepDeadline;
    };
    switch (action.What) {
        case Action::Answer:
            TakeAnswer(action);
            return true;
        case Action::Sleep:
            return now >= deadline(std::chrono::milliseconds(action.Number));
        case Action::Press: {
            if (!toolbar) return false;  // the guide has not appeared yet
            // Like a person, the script waits for a disabled item to become enabled (Next
            // after a run), but not for ever, and not at all when no run goes on that could
            // enable it.
            auto limit = deadline(mPatience);
            auto item = toolbar->Item(action.Item);
            if (!item || !item->Enabled()) {
                if (now < limit && RunGoingOn()) return false;
                // The built-in operator's steps are no script of the user's: it goes on silently.
                if (!mScriptName.empty())
                    std::fprintf(stderr, "tessig-run: script line %d: press %s: %s is not enabled%s; going on\n",
                                 action.Line, ToolbarItemName(action.Item).c_str(), ToolbarItemName(action.Item).c_str(),
                                 RunGoingOn() ? " (waited as long as --patience)" : " and no run is going on");
                return true;
            }
            if (action.Item == Toolbar::tbStart) mSawRunning = false;
            Press(action.Item);
            return true;
        }
        case Action::WaitResult:
            // A run has ended: the Start click has returned, or a run that started by itself
            // was seen running and the toolbar is idle again. Waiting is only for a run that
            // runs or is about to start; otherwise nothing would ever end the wait.
            if (mStart->Ended) return true;
            if (!toolbar) return false;  // the guide has not appeared yet
            if (RunGoingOn()) return false;
            if (mSawRunning) return true;
            FailScript(action, "wait-result, but no run is running or starting (press start first)");
            return false;
        case Action::WaitStatus: {
            auto limit = deadline(std::chrono::milliseconds(action.Number));
            auto status = toolbar ? toolbar->Status() : nullptr;
            if (status && status->Text().find(action.Text) != std::string::npos) return true;
            if (now >= limit)
                FailScript(action, "the status \"" + action.Text + "\" did not appear within " +
                                       SecondsText(action.Number) + " s");
            return false;
        }
        case Action::Verdict: {
            // The verdict is given once the view takes it (it shows a check in its row): right
            // after Stop the run is still ending and the view takes none yet. The view judges
            // what it is given: a typed rate outside the limits fails whichever cell was
            // clicked, and the verdict it stored is the one the run ends with.
            auto grid = VerdictGrid(guide);
            bool pass = action.Text == "pass";
            if (!mStepStarted) {
                mVerdictIdleClicks = 0;
                mVerdictClicked = false;
                mVerdictBefore = !grid ? 0 : VerdictShown(*grid, true) ? 1 : VerdictShown(*grid, false) ? 2 : 0;
                mRateRefused->reset();
            }
            auto limit = deadline(mPatience);
            if (grid && VerdictShown(*grid, pass)) return true;
            if (*mVerdictPending) return false;  // the click has not arrived yet
            // A rate the view cannot read stays refused however often the verdict is clicked.
            if (*mRateRefused) {
                FailScript(action, "verdict " + action.Text + ": the view took no verdict: " + RateNotRead(**mRateRefused));
                return false;
            }
            bool ended = mStart->Ended && !RunGoingOn();
            // The click has reached the view and it shows the other verdict: it was taken, and
            // judged. Where the view showed that verdict before the click, only clicks that
            // change nothing tell that it holds to it.
            bool other = grid && mVerdictClicked && VerdictShown(*grid, !pass);
            if (other && (mVerdictBefore != (pass ? 2 : 1) || (ended && mVerdictIdleClicks >= kVerdictIdleClicks))) {
                std::fprintf(stderr, "tessig-run: script line %d: verdict %s: the view judged it %s\n", action.Line,
                             action.Text.c_str(), pass ? "FAIL" : "PASS");
                return true;
            }
            // The script's run has ended and the guide is idle: a view that has not taken the
            // verdict after a few clicks never will (the run ended without one), and nothing
            // else could bring one, so the patience is not waited out.
            if (ended && (!grid || mVerdictIdleClicks >= kVerdictIdleClicks)) {
                FailScript(action, "the view took no verdict (the run ended without taking one)");
                return false;
            }
            if (now >= limit) {
                FailScript(action, std::string("the view took no verdict within ") +
                                       SecondsText(static_cast<int32_t>(
                                           std::chrono::duration_cast<std::chrono::milliseconds>(mPatience).count())) +
                                       " s (no run has ended that takes one)");
                return false;
            }
            if (!grid || now < mVerdictAgain) return false;
            mVerdictAgain = now + kVerdictAgain;
            WakeAt(mVerdictAgain);
            *mVerdictPending = true;
            mVerdictClicked = true;
            if (ended) ++mVerdictIdleClicks;
            ClickVerdictAndSeeItTaken(grid, pass, guide,
                                      [refused = mRateRefused](const std::string& rate) { *refused = rate; });
            ui::Operator::Do([pending = mVerdictPending] { *pending = false; });
            return false;
        }
        case Action::Type: {
            // The step is done once the keys have arrived, so that the next step (a verdict)
            // sees what they did (a verdict they withdrew).
            if (mStepStarted) return *mTyped;
            auto box = TypingBox(guide);
            if (!box) return false;
            mStepStarted = true;
            *mTyped = false;
            // Key by key through the box's own filter, as the operator's keyboard types.
            ui::Operator::TypeKeys(box, action.Text);
            ui::Operator::Do([weak = std::weak_ptr<ui::TextBox>(box), typed = mTyped, line = action.Line,
                              wanted = action.Text] {
                *typed = true;
                auto box = weak.lock();
                if (box && box->IsOperable() && box->Text() != wanted)
                    std::fprintf(stderr, "tessig-run: script line %d: type %s: the box took \"%s\" (it drops other keys)\n",
                                 line, wanted.c_str(), box->Text().c_str());
            });
            return false;
        }
    }
    return true;
}

// ---- The interactive guide ---------------------------------------------------------------------

void ScriptedOperator::OnKey(char key) {
    if (mBox) {
        // A box is open: the key answers it (a button's number or first letter; Enter takes
        // the default button).
        auto answers = mBox->Answers();
        if (key == '\n' || key == '\r') mBoxAnswer = mBox->DefaultAnswer();
        for (size_t i = 0; i < answers.size() && !mBoxAnswer; ++i)
            if (key == static_cast<char>('1' + i) ||
                std::tolower(static_cast<unsigned char>(key)) ==
                    std::tolower(static_cast<unsigned char>(AnswerName(answers[i])[0])))
                mBoxAnswer = answers[i];
        return;
    }
    if (mStopping) return;
    auto guide = Guide();
    mKeyNotice->clear();  // it told what the last key did
    // Digits and Backspace edit the text the result view takes (the heart rate that the
    // monitor shows), key by key through the box's own filter, as a script's "type" types.
    bool digit = key >= '0' && key <= '9';
    if (digit || key == '\b' || key == 0x7f) {
        if (auto box = KeyedBox(guide)) ui::Operator::TypeKeyAtEnd(box, digit ? key : '\b');
        return;
    }
    switch (key) {
        case 's': Press(Toolbar::tbStart); break;
        case 't': Press(Toolbar::tbStop); break;
        case 'n': Press(Toolbar::tbNext); break;
        case 'p': Press(Toolbar::tbPrevious); break;
        case 'k': Press(Toolbar::tbSkip); break;
        case 'a': Press(Toolbar::tbNA); break;
        case 'x': Press(Toolbar::tbAbort); break;
        case 'P':
        case 'F':
            if (auto grid = VerdictGrid(guide))
                ClickVerdictAndSeeItTaken(grid, key == 'P', guide, [notice = mKeyNotice](const std::string& rate) {
                    *notice = "No verdict taken: " + RateNotRead(rate);
                });
            break;
        default: break;
    }
}

// Nobody is at the keyboard any more: the guide is aborted, as the operator's last act.
void ScriptedOperator::OnInputEnded() {
    if (mKeyWatch) ui::MessageLoop::Current().Unwatch(mKeyWatch);
    mKeyWatch = 0;
    if (mInputEnded) return;
    mInputEnded = true;
    BeginStopping("the keyboard's input ended: aborting the guide");
}

// A box of the run, shown on the screen and answered by a key while the loop goes on.
int32_t ScriptedOperator::AskBox(const ui::MessageBox& box) {
    if (mStopping) return Accepting(box);
    mBox = &box;
    mBoxAnswer = 0;
    Draw();
    while (!mBoxAnswer && !mStopping) ui::PumpOnce();
    int32_t answer = mBoxAnswer ? mBoxAnswer : Accepting(box);
    mBox = nullptr;
    mBoxAnswer = 0;
    Draw();
    return answer;
}

// The view takes the operator's verdict once a run has ended that opened its verdict entry:
// not before the first run, not while one goes on, and not after a run that ended for want of
// an analyzer or on an error the operator was told of. The normal-sinus view shows that entry
// (its rate box appears with it).
bool ScriptedOperator::VerdictKeysWork() const {
    auto guide = Guide();
    if (!VerdictGrid(guide) || RunGoingOn()) return false;
    if (TypingBox(guide)) return KeyedBox(guide) != nullptr;
    if (!mStart->Ended || !mRunEnded.empty()) return false;
    const auto& boxes = ui::MessageBoxes::Instance().Shown();
    for (size_t i = mBoxesAtStart; i < boxes.size(); ++i)
        if ((boxes[i].Style & 0x70) == ui::vbCritical) return false;  // the icon bits
    return true;
}

// Draws the guide: its steps, the status and pop-up texts, the result view's rows and the
// keys; in place on a terminal, whenever what it shows has changed.
void ScriptedOperator::Draw() {
    if (!mScreen) return;
    std::vector<std::string> lines;
    // Where the screen is taller than the terminal, the result rows give way first (the
    // status, the keys and a box stay in view), then the steps.
    std::vector<TerminalScreen::Elastic> elastic;
    TerminalScreen::Elastic steps{0, 0, "steps"};
    auto guide = Guide();
    if (guide) {
        lines.push_back("== " + guide->Caption() + " ==");
        steps.Begin = lines.size();
        for (auto& control : guide->Controls().Items()) {
            if (auto wizard = FindControl<tessig::XTestWizard>(control)) {
                auto items = wizard->Items();
                for (size_t i = 0; i < items.size(); ++i)
                    if (!items[i].empty())
                        lines.push_back((wizard->IsHighlighted(static_cast<int32_t>(i) + 1) ? " > " : "   ") + items[i]);
                break;
            }
        }
        steps.End = lines.size();
        auto toolbar = Toolbar();
        std::string status = toolbar && toolbar->Status() ? toolbar->Status()->Text() : std::string();
        bool running = RunGoingOn();
        lines.push_back("Status: " + (status.empty() ? std::string(running ? "running" : "ready") : status));
        // A run that ended without a result says why, as soon as it has ended.
        if (!running && !mRunEnded.empty()) lines.push_back("!!! The run ended without a result: " + mRunEnded);
        // A verdict key the view refused says why, until the next key.
        if (!mKeyNotice->empty()) lines.push_back("!!! " + *mKeyNotice);
        if (auto popup = guide->Controls().Item("xtipopup"); popup && popup->Visible())
            for (auto& child : popup->Controls().Items())
                if (!child->Caption().empty()) lines.push_back(">>> " + child->Caption() + " <<<");
        lines.emplace_back();
        // Before a run has ended nothing is judged: its rows are still to be measured.
        std::optional<tessig::Judgement> judgement;
        if (!running && mStart->Ended && mJudgement) judgement = mJudgement();
        size_t table = lines.size();
        AddResultView(lines, ResultView(guide), judgement ? &*judgement : nullptr);
        if (lines.size() > table + 1) elastic.push_back({table + 1, lines.size(), "rows"});
        elastic.push_back(steps);
        // The element's status once a run has ended, told as the reports tell it.
        if (judgement && judgement->Status != 0) lines.push_back("  Result: " + tessig::StatusText(*judgement));
        // While a message box is open the keys answer it (below), and the toolbar's keys do nothing.
        if (toolbar && !mBox) {
            static const std::pair<int32_t, const char*> keys[] = {
                {Toolbar::tbStart, "s start"},       {Toolbar::tbStop, "t stop"}, {Toolbar::tbNext, "n next"},
                {Toolbar::tbPrevious, "p previous"}, {Toolbar::tbSkip, "k skip"}, {Toolbar::tbNA, "a N/A"},
                {Toolbar::tbAbort, "x abort"}};
            std::string line = "Keys:";
            // Only the keys that work now: Start stays enabled on the toolbar while a run goes
            // on (it shows the run's state), but starts nothing then.
            for (auto& [id, text] : keys)
                if (auto item = toolbar->Item(id); item && item->Enabled() && !(id == Toolbar::tbStart && running))
                    line += std::string("  ") + text;
            if (KeyedBox(guide)) line += "  0-9/Backspace rate";
            if (VerdictKeysWork()) line += "  P pass  F fail";
            lines.emplace_back();
            lines.push_back(line);
        }
    }
    if (mBox) {
        lines.emplace_back();
        lines.push_back("-- " + (mBox->Title.empty() ? std::string("Message") : mBox->Title) + " --");
        std::string text = mBox->Text;
        for (size_t start = 0; start <= text.size();) {
            size_t end = text.find_first_of("\r\n", start);
            lines.push_back("  " + text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
        auto answers = mBox->Answers();
        std::string choice = "Answer:";
        for (size_t i = 0; i < answers.size(); ++i)
            choice += "  " + std::to_string(i + 1) + ") " + AnswerName(answers[i]) +
                      (answers[i] == mBox->DefaultAnswer() ? " (Enter)" : "");
        lines.push_back(choice);
    }
    if (!lines.empty()) mScreen->Show(lines, elastic);
}

}  // namespace tessig_run
