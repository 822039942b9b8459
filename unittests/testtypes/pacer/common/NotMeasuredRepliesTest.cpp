// Nothing passes without a measurement, in every measuring pacemaker type: a reply that lacks a
// value's field, is shorter than the value's position, or holds there a number beyond a double
// ("1e999", "-1e999", 400 digits) or a word ("inf", "nan") measured nothing. The value stays not
// measured (never a 0), and the result fails with the service record "F" under every standard.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testtypes/NotMeasuredJudging.h"
#include "testtypes/TestTypeFixture.h"
#include "testtypes/pacer/pulse/CConfigPacerPar.h"
#include "testtypes/pacer/pulse/CResultPacerPar.h"
#include "testtypes/pacer/refractory/CConfigPacerRef.h"
#include "testtypes/pacer/refractory/CResultPacerRef.h"
#include "testtypes/pacer/sensitivity/CConfigPacerSen.h"
#include "testtypes/pacer/sensitivity/CResultPacerSen.h"

namespace vandrel {
namespace {

template <class Result, class Config>
std::shared_ptr<CResultFrame> Stored(std::string reply) {
    auto result = std::make_shared<Result>();
    result->Initialize(std::make_shared<Config>());
    result->StoreResult(reply);
    return result;
}

// The value under test in each reply form: the pulse width of the live reading (field 1, six
// characters of a 30-character line), the sensed refractory period (after the second "="), the
// sensitivity threshold (after "A=").
std::string Reading(const std::string& width) {
    std::string field = width;
    field.resize(6, ' ');
    return "0060.0," + field + ",00125.0,0070.0\r\n";
}
std::string Refractory(const std::string& sensed) { return "P=300\r\nS=" + sensed + "\r\n"; }
std::string Sensitivity(const std::string& threshold) { return "A=" + threshold + "\r\n"; }

struct Case {
    const char* Type;
    const char* Shape;
    const char* Element;
    const char* Key;
    std::function<std::shared_ptr<CResultFrame>()> Store;
};

std::vector<Case> Cases() {
    using Par = CResultPacerPar;
    using Ref = CResultPacerRef;
    using Sen = CResultPacerSen;
    const std::string digits(400, '9');
    const char* par = "TessigVandrelK40Test.CTestPacerPar";
    const char* ref = "TessigVandrelK40Test.CTestPacerRef";
    const char* sen = "TessigVandrelK40Test.CTestPacerSen";
    auto pulse = [](std::string reply) { return [reply] { return Stored<Par, CConfigPacerPar>(reply); }; };
    auto refractory = [](std::string reply) { return [reply] { return Stored<Ref, CConfigPacerRef>(reply); }; };
    auto sensitivity = [](std::string reply) { return [reply] { return Stored<Sen, CConfigPacerSen>(reply); }; };
    return {
        // Pulse parameters: a reading without its fourth field is no reading; one cut before
        // its line end neither (400 digits do not fit a 30-character reading).
        {"pulse", "field missing", par, "PULW", pulse("0060.0,000.50,00125.000000000\r\n")},
        {"pulse", "report shorter than the position", par, "PULW", pulse("0060.0,000.50\r\n")},
        {"pulse", "1e999", par, "PULW", pulse(Reading("1e999"))},
        {"pulse", "-1e999", par, "PULW", pulse(Reading("-1e999"))},
        {"pulse", "400 digits", par, "PULW", pulse("0060.0," + digits + ",00125.0,0070.0\r\n")},
        {"pulse", "inf", par, "PULW", pulse(Reading("inf"))},
        {"pulse", "nan", par, "PULW", pulse(Reading("nan"))},
        // Refractory periods: the sensed one follows the second "=".
        {"refractory", "field missing", ref, "SERP", refractory("P=300\r\n")},
        {"refractory", "report shorter than the position", ref, "SERP", refractory("300\r\n")},
        {"refractory", "1e999", ref, "SERP", refractory(Refractory("1e999"))},
        {"refractory", "-1e999", ref, "SERP", refractory(Refractory("-1e999"))},
        {"refractory", "400 digits", ref, "SERP", refractory(Refractory(digits))},
        {"refractory", "inf", ref, "SERP", refractory(Refractory("inf"))},
        {"refractory", "nan", ref, "SERP", refractory(Refractory("nan"))},
        // Sensitivity: the threshold follows "A=".
        {"sensitivity", "field missing", sen, "SENS", sensitivity("A=\r\n")},
        {"sensitivity", "report shorter than the position", sen, "SENS", sensitivity("")},
        {"sensitivity", "1e999", sen, "SENS", sensitivity(Sensitivity("1e999"))},
        {"sensitivity", "-1e999", sen, "SENS", sensitivity(Sensitivity("-1e999"))},
        {"sensitivity", "400 digits", sen, "SENS", sensitivity(Sensitivity(digits))},
        {"sensitivity", "inf", sen, "SENS", sensitivity(Sensitivity("inf"))},
        {"sensitivity", "nan", sen, "SENS", sensitivity(Sensitivity("nan"))},
    };
}

using PacerNotMeasured = testing::TestTypeFixture;

TEST_F(PacerNotMeasured, EveryShapeOfAMissingValueFailsEveryTypeUnderEveryStandard) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(std::string(c.Type) + ", " + c.Shape);
        auto result = c.Store();
        testing::ExpectNotMeasuredAndFailed(*result, testing::JudgingOwner(c.Element), c.Key);
    }
}

// The replies of the analyzer's own form pass where no bound is enabled.
TEST_F(PacerNotMeasured, TheSameRepliesWithANumberPass) {
    for (const auto& [element, result] :
         {std::pair{"TessigVandrelK40Test.CTestPacerPar", Stored<CResultPacerPar, CConfigPacerPar>(Reading("000.50"))},
          std::pair{"TessigVandrelK40Test.CTestPacerRef", Stored<CResultPacerRef, CConfigPacerRef>(Refractory("250"))},
          std::pair{"TessigVandrelK40Test.CTestPacerSen", Stored<CResultPacerSen, CConfigPacerSen>(Sensitivity("1.25"))}}) {
        SCOPED_TRACE(element);
        result->UpdateStatus(testing::JudgingOwner(element), nullptr, false);
        EXPECT_EQ(result->Status(), CResultFrame::kPassed);
        EXPECT_EQ(result->ServiceRecord()->Code(), "");
    }
}

// The record keeps every value in its place: a reading whose pulse width is no number has an
// empty place for it, and the values after it stay in theirs.
TEST_F(PacerNotMeasured, TheRecordKeepsTheValuesInTheirPlaces) {
    auto result = Stored<CResultPacerPar, CConfigPacerPar>("0060.0,xxx.xx,00125.0,0070.0\r\n");
    result->UpdateStatus(testing::JudgingOwner("TessigVandrelK40Test.CTestPacerPar"), nullptr, false);
    EXPECT_EQ(result->ServiceRecord()->Code(), "F");
    EXPECT_EQ(result->ServiceRecord()->Values(), "/60/70//0.125");
}

}  // namespace
}  // namespace vandrel
