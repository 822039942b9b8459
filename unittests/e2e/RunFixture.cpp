#include "RunFixture.h"

#include "host/ILimit.h"
#include "host/ILimitData.h"
#include "host/IRegistry.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITestElementBase.h"
#include "host/IXmlDocument.h"
#include "host/Services.h"
#include "driver/MComm.h"
#include "driver/ReplyCollector.h"
#include "host/XTgToolbar.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "platform/serial/WireTrace.h"
#include "platform/ui/MessageLoop.h"

namespace vandrel::e2e {

std::vector<std::string> Around(std::vector<std::string> run, bool identity) {
    std::vector<std::string> all{"IDENT"};
    all.insert(all.end(), run.begin(), run.end());
    if (identity) all.insert(all.end(), {"EXIT", "IDENT", "SN"});
    all.insert(all.end(), {"EXIT", "LOCAL"});
    return all;
}

void RunFixture::SetUp() {
    SimulatorFixture::SetUp();
    tessig::ResetServices();
    TestLibrary().Reset();
    // Only the simulator's port is mapped, and the simulator answers the identification at
    // once: the time-out bounds nothing but a stalled machine, so it is the plug-in's own
    // default (a short one made runs fail on a loaded machine as if no analyzer were there),
    // and below the waits that the tests' skipping clocks pass at once.
    auto registry = tessig::CreateRegistry();
    registry->CreateKey(tessig::HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VANDRELK40");
    registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, "Software\\Marrick\\tessig\\VANDRELK40");
    registry->SetValue("CommTimeOut", com::Variant(int32_t{3000}));
    NewRunContext();
    mBoxes = std::make_unique<ScriptedMessageBoxes>();
    // A test whose operator script went wrong must fail, not hang: after a generous time the
    // watchdog stops every run and closes every guide (again and again until the test ends).
    ui::MessageLoop::Current().StartTimer(ui::Milliseconds(30000), [this] {
        ADD_FAILURE() << "the run did not end: stopped by the test's watchdog";
        for (const auto& element : mElements) {
            if (auto frame = std::dynamic_pointer_cast<CTestElementFrame>(element)) frame->StopTest();
            if (auto guide = Guide(element)) guide->Hide();
        }
    });
}

void RunFixture::TearDown() {
    GiveTheFullReplyTime();
    mBoxes.reset();
    mElements.clear();
    ui::MessageLoop::Current().Reset();
    SimulatorFixture::TearDown();
}

std::string RunFixture::SavedXml(const std::shared_ptr<tessig::ITestElement>& element) {
    auto document = tessig::CreateXmlDocument();
    auto saved = element->Save(document, 0);
    if (!saved) return {};
    document->SetDocumentElement(saved);
    return document->Xml();
}

void RunFixture::GiveUpOnSilenceSoon() { SerialLink().ReplyTimeOut = 300; }

void RunFixture::NewRunContext() {
    mSetup = std::make_shared<tessig::CTestSetup>();
    mSetup->SetMtiList(tessig::CreateMtiList());
    mSetup->SetSelectedStandards(tessig::CreateStandardCollection());
}

void RunFixture::GiveTheFullReplyTime() { SerialLink().ReplyTimeOut = ui::ScaledWait(kReplyTimeOut); }

bool RunFixture::PollingForDischarge() {
    const auto& link = SerialLink();
    return link.LinkState == lsReceiving && link.CommandText == "DREADY\r";
}

std::function<bool()> RunFixture::KeepingReplyTime(std::function<bool()> gate) {
    return [gate = std::move(gate)] {
        bool jump = gate();
        const auto& link = SerialLink();
        if (jump && link.LinkState == lsReceiving && !IsOpenEnded(RuleForCommand(link.CommandText)))
            ADD_FAILURE() << "the clock jumped while the reply to \"" << serial::EscapeControl(link.CommandText)
                          << "\" was awaited";
        return jump;
    };
}

std::shared_ptr<tessig::ITestElement> RunFixture::NewElement(const std::string& progId, int32_t testId) {
    auto element = com::CreateObjectAs<tessig::ITestElement>(progId);
    element->Initialize("VandrelK40", testId, testId);
    return Adopt(element);
}

std::shared_ptr<tessig::ITestElement> RunFixture::Adopt(std::shared_ptr<tessig::ITestElement> element) {
    mElements.push_back(element);
    return element;
}

void RunFixture::SelectStandard(const std::shared_ptr<tessig::ITestElement>& element, const std::string& key,
                                float high, float low) {
    auto standard = element->Limits()->CreateStandard("IEC", "IEC 60601-2-4");
    ASSERT_TRUE(standard);
    for (const auto& limit : standard->Limits()) {
        if (limit->Key() != key) continue;
        limit->SetFormula(0, "");  // plain bounds, not computed from the preset
        limit->SetFormula(1, "");
        limit->SetBoundEnabled(0, true);
        limit->SetBoundValue(0, high);
        limit->SetBoundEnabled(1, true);
        limit->SetBoundValue(1, low);
    }
    mSetup->SelectedStandards()->Add(standard);
}

std::shared_ptr<FVandrelK40TestGuide> RunFixture::Guide(const std::shared_ptr<tessig::ITestElement>& element) {
    return PerformingGuide(element);
}

void RunFixture::Click(const std::shared_ptr<tessig::ITestElement>& element, int32_t item) {
    auto guide = Guide(element);
    ASSERT_TRUE(guide) << "no guide for item " << item;
    guide->xtbToolbar()->ClickItem(item);
}

void RunFixture::When(std::function<bool()> condition, std::function<void()> action) {
    // The check reposts itself until the condition holds. Only the posted task holds it: the
    // check reaches itself weakly, so a check still waiting when the test ends (the loop's tasks
    // are dropped then) frees what it holds, the elements among it.
    auto check = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> self = check;
    auto deadline = ui::Clock::now() + std::chrono::seconds(20);
    *check = [this, condition, action, self, deadline]() {
        if (condition()) {
            action();
            return;
        }
        if (ui::Clock::now() > deadline) {
            ADD_FAILURE() << "the operator waited in vain";
            // End the modal guide, so that the test fails instead of hanging.
            for (const auto& element : mElements)
                if (auto guide = Guide(element)) guide->Hide();
            return;
        }
        if (auto again = self.lock())
            ui::MessageLoop::Current().PostDelayed(ui::Milliseconds(5), [again] { (*again)(); });
    };
    ui::MessageLoop::Current().Post([check] { (*check)(); });
}

bool RunFixture::RunEnded(const std::shared_ptr<tessig::ITestElement>& element) {
    auto guide = Guide(element);
    return guide && guide->Visible() && guide->xtbToolbar()->Mode() != tessig::XTgToolbar::tmRunning;
}

void RunFixture::StartThen(const std::shared_ptr<tessig::ITestElement>& element, int32_t finish) {
    When([this, element] { return Guide(element) && Guide(element)->Visible(); },
         [this, element, finish] {
             mStarted = true;
             Click(element, tessig::XTgToolbar::tbStart);  // the whole run happens inside this click
             if (finish) When([this, element] { return RunEnded(element); },
                              [this, element, finish] { Click(element, finish); });
         });
}

}  // namespace vandrel::e2e
