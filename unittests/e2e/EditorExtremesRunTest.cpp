// A test element of every type, its editor's every input driven to its low and to its high
// extremes (unittests/support/EditorExtremes.h), then started against the analyzer simulator:
// the set-up that the edited configuration asks for reaches the analyzer (its mode command is
// sent), and the operator's Stop ends the run.
#include "RunFixture.h"
#include "host/XTgToolbar.h"
#include "platform/ui/MessageBoxes.h"
#include "support/EditorExtremes.h"

namespace vandrel::e2e {
namespace {

using Toolbar = tessig::XTgToolbar;
using Extreme = std::tuple<const TestTypeRecord*, bool>;

class EditorExtremesRun : public RunFixture, public ::testing::WithParamInterface<Extreme> {
protected:
    bool ModeSent() {
        for (const auto& command : Commands())
            if (command.rfind("MODE=", 0) == 0) return true;
        return false;
    }
    // Start, Stop once the set-up has sent its mode (or the run ended without it), then leave.
    void StartStopAndLeave(const std::shared_ptr<tessig::ITestElement>& element) {
        When([this, element] { return Guide(element) && Guide(element)->Visible(); },
             [this, element] {
                 mStarted = true;
                 When([this, element] { return ModeSent() || RunEnded(element); },
                      [this, element] {
                          Click(element, Toolbar::tbStop);
                          When([this, element] { return RunEnded(element); },
                               [this, element] { Click(element, Toolbar::tbAbort); });
                      });
                 Click(element, Toolbar::tbStart);
             });
    }
};

TEST_P(EditorExtremesRun, TheEditedConfigurationLoadsAndItsSetUpReachesTheAnalyzer) {
    const auto& [type, high] = GetParam();
    auto element = NewElement(TestTypeRecord::ProgId(type->ElementClass()), type->TestID);
    testing::EditorExtremes extremes(*type, element->Configuration());
    extremes.DriveEveryInput(high);
    ASSERT_TRUE(extremes.SavedAndLoaded(high ? "every input at its high end" : "every input at its low end"));

    // What the run says after Stop differs from type to type: every box takes its default answer,
    // and leaving with Abort is confirmed.
    ui::MessageBoxes::Instance().SetResponder([](const ui::MessageBox& box) {
        return box.Text == "Do you want to abort the test?" ? ui::vbYes : box.DefaultAnswer();
    });
    StartStopAndLeave(element);
    element->Perform(mSetup);

    EXPECT_TRUE(ModeSent()) << CommandLogText();
    for (const auto& box : mBoxes->Shown()) EXPECT_EQ(box.Text.find("stored setting"), std::string::npos) << box.Text;
}

std::string RunName(const ::testing::TestParamInfo<Extreme>& info) {
    return std::string(std::get<0>(info.param)->Name) + (std::get<1>(info.param) ? "_High" : "_Low");
}

INSTANTIATE_TEST_SUITE_P(Defibrillator, EditorExtremesRun,
                         ::testing::Combine(::testing::ValuesIn(testing::FamilyRecords(TestFamily::Defib)),
                                            ::testing::Bool()),
                         RunName);
INSTANTIATE_TEST_SUITE_P(Pacemaker, EditorExtremesRun,
                         ::testing::Combine(::testing::ValuesIn(testing::FamilyRecords(TestFamily::Pacer)),
                                            ::testing::Bool()),
                         RunName);
INSTANTIATE_TEST_SUITE_P(Ecg, EditorExtremesRun,
                         ::testing::Combine(::testing::ValuesIn(testing::FamilyRecords(TestFamily::Ecg)),
                                            ::testing::Bool()),
                         RunName);

}  // namespace
}  // namespace vandrel::e2e
