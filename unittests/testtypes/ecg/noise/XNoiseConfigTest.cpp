/*
 * Drives the noise configuration editor against a real CConfigNoise and a recording callback. Open
 * creates the controls, wires the callback, then initializes with the configuration wrapped in a
 * Variant. The lists then show the configuration, and each choice in a list writes its setting
 * back and raises one Change.
 */
#include "testtypes/ecg/noise/XNoiseConfig.h"

#include <optional>

#include "guide/XTestGuideSettings.h"
#include "host/CCallBack.h"
#include "platform/ui/ComboBox.h"
#include "testtypes/ecg/common/EcgFixture.h"
#include "testtypes/ecg/noise/CConfigNoise.h"

namespace vandrel {
namespace {

class XNoiseConfigTest : public testing::EcgFixture {
protected:
    // The callback is set before Initialize, yet filling the lists on opening raises no Change.
    void Open() {
        editor = std::make_shared<XNoiseConfig>();
        editor->EnsureCreated();
        editor->SetCallBack(callBack);
        editor->Initialize(com::Variant(std::static_pointer_cast<com::Object>(config)));
    }
    std::shared_ptr<CConfigNoise> config = std::make_shared<CConfigNoise>();
    std::shared_ptr<XNoiseConfig> editor;
    std::shared_ptr<tessig::CCallBack> callBack = std::make_shared<tessig::CCallBack>();
};

// The wave list shows "Off" while the configuration keeps its stored "20544::Off": opening writes
// nothing back.
TEST_F(XNoiseConfigTest, ListsAndANewConfigurationShownWithoutAChange) {
    Open();
    EXPECT_EQ(editor->NoiseAmpList()->ListCount(), 21);
    EXPECT_EQ(editor->NoiseAmpList()->List(0), "0.0");
    EXPECT_EQ(editor->NoiseAmpList()->List(20), "10.0");
    EXPECT_EQ(editor->LineFreqList()->ListCount(), 2);
    EXPECT_EQ(editor->ECGWaveList()->List(0), "On");
    EXPECT_EQ(editor->NoiseAmpList()->Text(), "1.0");
    EXPECT_EQ(editor->LineFreqList()->Text(), "60");
    EXPECT_EQ(editor->ECGWaveList()->Text(), "Off");
    EXPECT_EQ(callBack->Count("Change"), 0);
    EXPECT_EQ(config->ECGWave(), "20544::Off");
}

TEST_F(XNoiseConfigTest, EachChoiceWritesItsSettingWithOneChange) {
    for (bool german : {false, true}) {
        std::optional<testing::CommaLocale> locale;
        if (german) {
            locale.emplace();
            if (!locale->Active()) continue;
        }
        // A fresh configuration and callback each pass, so the Change count starts at zero.
        config = std::make_shared<CConfigNoise>();
        callBack = std::make_shared<tessig::CCallBack>();
        Open();
        editor->NoiseAmpList()->SetText(german ? "2,5" : "2.5");
        EXPECT_FLOAT_EQ(config->NoiseAmp(), 2.5f);
        EXPECT_EQ(callBack->Count("Change"), 1);
        // Index 0 of the frequency list is 50 and index 1 is 60.
        editor->LineFreqList()->SetListIndex(0);
        EXPECT_EQ(config->LineFreq(), 50);
        editor->ECGWaveList()->SetListIndex(0);
        EXPECT_EQ(config->ECGWave(), "On");
        EXPECT_EQ(config->GenerateCommand(0), "NOISE=50,T");
        EXPECT_EQ(config->GenerateCommand(2), "NOISEAMPL=02.5");
        EXPECT_EQ(callBack->Count("Change"), 3);
    }
}

// Values that no list entry matches open with no selection (index -1) instead of failing, and a
// later choice still writes.
TEST_F(XNoiseConfigTest, StoredValuesWithoutAnEntryStillOpen) {
    config->SetNoiseAmp(0.7f);
    config->SetLineFreq(55);
    config->SetECGWave("Ein");
    Open();
    EXPECT_EQ(editor->NoiseAmpList()->ListIndex(), -1);
    EXPECT_EQ(editor->LineFreqList()->ListIndex(), -1);
    editor->LineFreqList()->SetListIndex(1);
    EXPECT_EQ(config->LineFreq(), 60);
}

TEST_F(XNoiseConfigTest, LockedDisablesTheListsAndTheGuideSettings) {
    Open();
    // Locking twice in a row must be harmless.
    editor->SetLocked(true);
    editor->SetLocked(true);
    for (const auto& list : {editor->NoiseAmpList(), editor->LineFreqList(), editor->ECGWaveList()})
        EXPECT_FALSE(list->Enabled());
    EXPECT_TRUE(editor->TestGuideSettings()->Locked());
    editor->SetLocked(false);
    EXPECT_TRUE(editor->ECGWaveList()->Enabled());
}

}  // namespace
}  // namespace vandrel
