// The operator-verdict frame's and the ECG tests' own texts in the plug-in's list: each a text
// id of their block with its English default, so that a translation reaches every one of them.
#include <set>
#include <string>

#include "testtypes/ecg/common/EcgFixture.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {
namespace {

TEST(EcgTextsTest, EveryOwnTextIsAnIdOfItsBlockWithItsDefault) {
    std::set<long> ids;
    for (const char* text : {texts::kAnalyzerRefusedSimulation, texts::kUnknownArrhythmia,
                             texts::kUnknownPerformanceWave, texts::kRWaveWidthNotInList,
                             texts::kRWaveAmplitudeNotInList, texts::kRWaveStepRefused}) {
        std::string entry = text;
        size_t colons = entry.find("::");
        ASSERT_NE(colons, std::string::npos) << entry;
        long id = std::stol(entry.substr(0, colons));
        EXPECT_GE(id, 30500) << entry;
        EXPECT_LE(id, 30599) << entry;
        EXPECT_TRUE(ids.insert(id).second) << "the id is taken twice: " << entry;
        EXPECT_GT(entry.size(), colons + 2) << "no default text: " << entry;
    }
}

class EcgTextsTranslated : public testing::EcgFixture {};

// Through the translator the default reads as written, its arguments filled in.
TEST_F(EcgTextsTranslated, TheTranslatorFillsTheDefaultText) {
    EXPECT_EQ(TranslateText(texts::kUnknownArrhythmia, {com::Variant(std::string("109"))}),
              "The arrhythmia of this test (code 109) is not one the analyzer can simulate. Choose the arrhythmia "
              "again in the test's configuration.");
}

}  // namespace
}  // namespace vandrel
