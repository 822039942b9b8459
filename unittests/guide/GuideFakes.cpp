/*
 * Gives the fakes declared in the header their behaviour. It covers the connector's D-wave answer,
 * which a static switch drives, the abort confirmation, a picture lookup that always throws,
 * measurement lookup by position or key, and a translator that logs and marks each text. The last
 * line registers FakeConnector under the connector utility's class name, so code that creates that
 * class by name gets the fake.
 */
#include "GuideFakes.h"

#include "host/HostErrors.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"

namespace guidetest {

// Static, so every instance shares these values; nothing in this file resets them between tests.
int FakeConnector::sDWaveOn = 0;
int FakeConnector::sDisconnects = 0;
int FakeConnector::sDWaveQuestions = 0;

bool FakeConnector::IsDWaveOn() {
    ++sDWaveQuestions;
    if (sDWaveOn < 0) throw com::Error(1, connector::kErrorSource, "not connected");
    return sDWaveOn == 1;
}

bool FakeGuideHelper::ConfirmAbort() {
    ++mQuestions;
    if (mFail) throw com::Error(5, "Tessig", "no confirmation");
    return mAnswer;
}

std::shared_ptr<tessig::IPicture> NoPictures::Picture(const com::Variant& index) {
    throw com::Error(tessig::errors::eeResourceMissing, "Tessig.Resources", "There is no picture \"" + index.ToString() + "\"");
}

std::shared_ptr<tessig::IMeasurement> FakeResult::Measurement(const com::Variant& vKey) {
    if (vKey.IsNumeric()) {
        int32_t index = vKey.ToLong();
        // Numeric keys count from 1: key 1 returns mMeasurements[0], and 0 or anything past the
        // count gives nullptr.
        if (index >= 1 && index <= MeasurementCount()) return mMeasurements[index - 1];
        return nullptr;
    }
    for (auto& measurement : mMeasurements)
        if (measurement->Key() == vKey.ToString()) return measurement;
    return nullptr;
}

std::string MarkingTranslator::Translate(const std::string& section, const std::string& text,
                                         const com::VariantArray&) {
    mCalls.push_back(section + "|" + text);
    if (text == "20595::Pass") return "Bestanden";
    if (text == "20596::Fail") return "Durchgefallen";
    size_t at = text.find("::");
    // Other texts lose everything up to the first "::"; for example "7::Volts" becomes "<Volts>",
    // and a text without "::" is wrapped whole.
    return "<" + (at == std::string::npos ? text : text.substr(at + 2)) + ">";
}

}  // namespace guidetest

// The guide's own connector utility, in this test program only.
TESSIG_REGISTER_CLASS("TessigConnector.ConnectorUtility", guidetest::FakeConnector)
