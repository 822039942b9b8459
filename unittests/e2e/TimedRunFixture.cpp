/*
 * Extends RunFixture for runs whose timed steps must be skipped. SetUp replaces the loop-timer
 * watchdog with a thread that waits in real time and, every 30 s until the test ends, posts a stop
 * of every element and guide. It also installs a GatedClock that jumps while InTimedPause or
 * mAlsoSkip allows it, with KeepingReplyTime failing any jump taken during a timed reply wait, and
 * it records the loop time of each played tone. NewElementOf sets mElement, the element that
 * InTimedPause inspects. TearDown stops and joins the thread before removing the clock and the
 * tone player.
 */
#include "TimedRunFixture.h"

#include "guide/XTestInstruction.h"
#include "host/IMeasurement.h"
#include "host/IResultData.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "host/XTestWizard.h"
#include "platform/com/ClassTable.h"
#include "testtypes/frame/CTestElementFrame.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ControlCollection.h"

namespace vandrel::e2e {

void TimedRunFixture::SetUp() {
    RunFixture::SetUp();
    // The energy fixture's watchdog runs on the loop's clock, which jumps here.
    ui::MessageLoop::Current().Reset();
    mWatchdog = std::thread([this] {
        std::unique_lock lock(mWatchdogLock);
        while (!mTestOver) {
            // The predicate makes wait_for return true once mTestOver is set, which ends the
            // thread. A timeout posts the stop and then waits again.
            if (mWatchdogWake.wait_for(lock, std::chrono::seconds(30), [this] { return mTestOver; })) return;
            ui::MessageLoop::Current().Post([this] {
                ADD_FAILURE() << "the run did not end: stopped by the test's watchdog";
                for (const auto& element : mElements) {
                    if (auto frame = std::dynamic_pointer_cast<CTestElementFrame>(element)) frame->StopTest();
                    if (auto guide = Guide(element)) guide->Hide();
                }
            });
        }
    });
    mClock = std::make_shared<GatedClock>(KeepingReplyTime([this] { return InTimedPause() || (mAlsoSkip && mAlsoSkip()); }));
    ui::MessageLoop::Current().SetTimeSource(mClock);
    ui::Sounds::Instance().ClearRecord();
    ui::Sounds::Instance().SetPlayer([this](const ui::Tone&) { mToneTimes.push_back(ui::MessageLoop::Current().Now()); });
}

void TimedRunFixture::TearDown() {
    {
        // The flag is set under the lock and only then notified, so the waiting thread cannot miss
        // it. Joining the thread first means no watchdog post can come after the clock is removed.
        std::lock_guard lock(mWatchdogLock);
        mTestOver = true;
    }
    mWatchdogWake.notify_all();
    if (mWatchdog.joinable()) mWatchdog.join();
    ui::Sounds::Instance().SetPlayer(nullptr);
    ui::MessageLoop::Current().SetTimeSource(nullptr);
    mElement.reset();
    RunFixture::TearDown();
}

std::shared_ptr<tessig::ITestElement> TimedRunFixture::NewElementOf(const std::string& progId, int32_t testId) {
    auto element = RunFixture::NewElement(progId, testId);
    mElement = element;
    return element;
}

bool TimedRunFixture::InTimedPause() {
    // The pop-up keeps its last count after the countdown is over (into the first window's
    // polls, through a refused run's closing EXIT and LOCAL): only the element's own timer
    // running says that no reply of the analyzer is awaited. A reply wait cut short leaves the
    // reply on the line, where the next run's identification takes it for its answer.
    auto frame = std::dynamic_pointer_cast<CTestElementFrame>(mElement);
    if (!frame || !frame->TimedStepRunning()) return false;
    auto guide = Guide(mElement);
    if (!guide) return false;
    auto popup = guide->xtipopup();
    if (!popup || !popup->Visible()) return false;
    auto text = popup->Controls().Item("lblHelpTxt");
    // rfind with position 0 is a prefix test: the caption only has to begin with the standby text.
    return text && text->Caption().rfind("Standby to initiate charge", 0) == 0;
}

size_t TimedRunFixture::Tones() const { return ui::Sounds::Instance().Played().size(); }

std::vector<ui::Clock::duration> TimedRunFixture::ToneGaps() const {
    std::vector<ui::Clock::duration> gaps;
    // Each gap is the time between two consecutive tones, so fewer than two tones give no gaps.
    for (size_t i = 1; i < mToneTimes.size(); ++i) gaps.push_back(mToneTimes[i] - mToneTimes[i - 1]);
    return gaps;
}

std::vector<std::string> TimedRunFixture::Keys(const std::shared_ptr<tessig::IResultData>& result) {
    std::vector<std::string> keys;
    // Measurements are indexed from 1 through MeasurementCount.
    for (int32_t i = 1; i <= result->MeasurementCount(); ++i) keys.push_back(result->Measurement(com::Variant(i))->Key());
    return keys;
}

double TimedRunFixture::ValueOf(const std::shared_ptr<tessig::IResultData>& result, const std::string& key) {
    auto measurement = result->Measurement(com::Variant(key));
    // A key that is missing gives -1.
    return measurement ? measurement->Value().ToDouble() : -1;
}

// The fresh element is tracked in mElements through NewElement, but it does not become mElement.
std::shared_ptr<tessig::ITestElement> TimedRunFixture::LoadedFresh(const std::string& progId, int32_t testId,
                                                                   const std::string& xml) {
    auto fresh = RunFixture::NewElement(progId, testId);
    auto input = tessig::CreateXmlDocument();
    input->LoadXml(xml);
    fresh->Load(input->DocumentElement(), nullptr);
    return fresh;
}

}  // namespace vandrel::e2e
