// The operator-verdict frame's and the ECG tests' own texts reach the user through the translator
// (their ids and defaults are checked with the whole list in the frame's tests).
#include <string>

#include "testtypes/ecg/common/EcgFixture.h"
#include "testtypes/frame/CConfigFrame.h"
#include "testtypes/frame/PlugInTexts.h"

namespace vandrel {
namespace {

class EcgTextsTranslated : public testing::EcgFixture {};

// Through the translator the default reads as written, its arguments filled in.
TEST_F(EcgTextsTranslated, TheTranslatorFillsTheDefaultText) {
    EXPECT_EQ(TranslateText(texts::kUnknownArrhythmia, {com::Variant(std::string("109"))}),
              "The arrhythmia of this test (code 109) is not one the analyzer can simulate. Choose the arrhythmia "
              "again in the test's configuration.");
}

}  // namespace
}  // namespace vandrel
