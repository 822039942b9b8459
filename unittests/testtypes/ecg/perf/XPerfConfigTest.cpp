/*
 * Tests XPerfConfig, the editor of a shared CConfigPerf. Its wave list shows the stored code as
 * the one selected row, at index code − 200, and its amplitude list holds nineteen entries.
 * Opening selects the stored wave without raising "Change". A wave edit raises "Change" on the
 * callback once before the new code is stored and once after it, while an amplitude edit raises
 * one. The tests also cover the texts on its labels and the disabling of its inputs when locked.
 */
#include "testtypes/ecg/perf/XPerfConfig.h"

#include "guide/XTestGuideSettings.h"
#include "host/CCallBack.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "testtypes/ecg/common/EcgFixture.h"
#include "testtypes/ecg/perf/CConfigPerf.h"

namespace vandrel {
namespace {

class XPerfConfigTest : public testing::EcgFixture {
protected:
    void Open() {
        editor = std::make_shared<XPerfConfig>();
        editor->EnsureCreated();
        editor->SetCallBack(callBack);
        editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(config)));
    }
    // Collects every selected row, so a test can prove that exactly one wave, or none, is shown
    // checked.
    std::vector<int32_t> Checked() {
        std::vector<int32_t> checked;
        for (int32_t i = 0; i < editor->WaveList()->ListCount(); ++i)
            if (editor->WaveList()->Selected(i)) checked.push_back(i);
        return checked;
    }
    std::shared_ptr<CConfigPerf> config = std::make_shared<CConfigPerf>();
    std::shared_ptr<XPerfConfig> editor;
    std::shared_ptr<tessig::CCallBack> callBack = std::make_shared<tessig::CCallBack>();
};

TEST_F(XPerfConfigTest, ListsAndTheStoredWaveShownWithoutAChange) {
    config->SetWaveType(203);
    Open();
    EXPECT_EQ(editor->AmplitudeList()->ListCount(), 19);
    EXPECT_EQ(editor->AmplitudeList()->List(0), "0.05");
    EXPECT_EQ(editor->AmplitudeList()->List(18), "5.00");
    EXPECT_EQ(editor->AmplitudeList()->Text(), "1.00");
    ASSERT_EQ(editor->WaveList()->ListCount(), 15);
    EXPECT_EQ(editor->WaveList()->List(0), "Square 0.125 Hz");
    EXPECT_EQ(editor->WaveList()->List(14), "Triangle 2.5 Hz");
    // Code 203 sits at index 3.
    EXPECT_EQ(Checked(), std::vector<int32_t>{3});
    EXPECT_EQ(callBack->Count("Change"), 0);
    EXPECT_EQ(config->WaveType(), 203);
}

// A code outside the table shows no wave checked (not the first one).
TEST_F(XPerfConfigTest, ACodeOutsideTheTableChecksNoWave) {
    config->SetWaveType(230);
    Open();
    EXPECT_TRUE(Checked().empty());
    EXPECT_EQ(config->WaveType(), 230);
}

// The host hears of a wave edit twice: once before the new code is stored and once after it;
// unchecking the checked wave checks it again and is an edit alike.
TEST_F(XPerfConfigTest, CheckingAWaveWritesItsCodeBetweenTwoChanges) {
    // What the configuration holds at each "Change" the host hears.
    class WatchingCallBack : public tessig::ICallBack {
    public:
        // Records the config's wave code at each "Change", showing what the host would read at
        // that moment.
        explicit WatchingCallBack(std::shared_ptr<CConfigPerf> watched) : config(std::move(watched)) {}
        void Notify(const std::string& event, const com::VariantArray&) override {
            if (event == "Change") codes.push_back(config->WaveType());
        }
        std::shared_ptr<CConfigPerf> config;
        std::vector<int32_t> codes;
    };
    auto watching = std::make_shared<WatchingCallBack>(config);
    editor = std::make_shared<XPerfConfig>();
    editor->EnsureCreated();
    editor->SetCallBack(watching);
    editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(config)));
    ASSERT_TRUE(watching->codes.empty());

    editor->WaveList()->SetSelected(12, true);
    EXPECT_EQ(Checked(), std::vector<int32_t>{12});
    EXPECT_EQ(config->WaveType(), 212);
    EXPECT_EQ(config->Wavename(), "Sine 200 Hz");
    // The first "Change" still sees the default code 200 and the second sees 212 (index 12 + 200).
    EXPECT_EQ(watching->codes, (std::vector<int32_t>{200, 212}));
    editor->WaveList()->SetSelected(12, false);
    EXPECT_EQ(Checked(), std::vector<int32_t>{12});
    // Unchecking the checked row selects it again and raises the same pair of changes, both
    // reading 212.
    EXPECT_EQ(watching->codes, (std::vector<int32_t>{200, 212, 212, 212}));
    editor->AmplitudeList()->SetListIndex(9);
    EXPECT_FLOAT_EQ(config->ECGAmplitude(), 0.5f);
    // An amplitude edit raises a single "Change", bringing the total to five.
    EXPECT_EQ(watching->codes.size(), 5u);  // one "Change" for an amplitude
}

// The list's label and the help text along the bottom are the performance wave's own.
TEST_F(XPerfConfigTest, TheWaveListAndTheHelpTextSayWhatToChoose) {
    Open();
    EXPECT_EQ(editor->ContentFrame()->Controls().Item("lblPerformance")->Caption(), "Performance Wave");
    EXPECT_EQ(editor->Controls().Item("xhtHelpText")->Caption(),
              "Select the type of waveform and desired duration of the Performance Wave Test.");
}

TEST_F(XPerfConfigTest, LockedDisablesEveryInput) {
    Open();
    // Locking reaches the guide settings panel as well as the editor's own inputs.
    editor->SetLocked(true);
    EXPECT_FALSE(editor->WaveList()->Enabled());
    EXPECT_FALSE(editor->AmplitudeList()->Enabled());
    EXPECT_FALSE(editor->IndefiniteCheck()->Enabled());
    EXPECT_TRUE(editor->TestGuideSettings()->Locked());
    editor->SetLocked(false);
    EXPECT_TRUE(editor->WaveList()->Enabled());
}

}  // namespace
}  // namespace vandrel
