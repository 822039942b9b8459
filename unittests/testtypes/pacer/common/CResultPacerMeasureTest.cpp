// The results of the measuring pacemaker tests: measurement tables, presets, stored values and
// the load rules of the result frame as these types use them.
#include "testtypes/pacer/common/CResultPacerMeasure.h"

#include "host/CProtocol.h"
#include "model/CMeasurement.h"
#include "platform/com/ErrorNumbers.h"
#include "testtypes/TestTypeFixture.h"
#include "testtypes/pacer/pulse/CConfigPacerPar.h"
#include "testtypes/pacer/pulse/CResultPacerPar.h"
#include "testtypes/pacer/refractory/CConfigPacerRef.h"
#include "testtypes/pacer/refractory/CResultPacerRef.h"
#include "testtypes/pacer/sensitivity/CConfigPacerSen.h"
#include "testtypes/pacer/sensitivity/CResultPacerSen.h"

namespace vandrel {
namespace {

using testing::TestTypeFixture;

// Shares TestTypeFixture's Parse and NewDocument with the tests below; config is the
// pulse-parameter configuration that Initialize and ApplyPresets read here.
class CResultPacerTest : public TestTypeFixture {
protected:
    // Lists the keys in the table's iteration order, so the vector comparisons check the order as
    // well as the members.
    static std::vector<std::string> Keys(CResultFrame& result) {
        std::vector<std::string> keys;
        for (const auto& m : result.Measurements()) keys.push_back(m->Key());
        return keys;
    }
    // Find's result is dereferenced without a check, so callers pass only keys that the
    // initialized table holds.
    static com::Variant Value(CResultFrame& result, const char* key) { return result.Measurements().Find(key)->Value(); }
    // Each new document is kept in mDocuments before Save, so the fixture holds the document that
    // the returned element was written into.
    std::shared_ptr<tessig::IXmlElement> Saved(CResultFrame& result) {
        auto document = NewDocument();
        mDocuments.push_back(document);
        return result.Save(document);
    }
    // Left untouched, this configuration gives the presets 60 for the rate and 50 for the
    // amplitude, as the preset test reads.
    std::shared_ptr<CConfigPacerPar> config = std::make_shared<CConfigPacerPar>();
};

TEST_F(CResultPacerTest, EachTypeHoldsItsTableWithFormatsAndUnits) {
    CResultPacerPar par;
    par.Initialize(config);
    EXPECT_EQ(Keys(par), (std::vector<std::string>{"PACR", "PACA", "PULW", "PACE"}));
    EXPECT_EQ(par.Measurements().Find("PULW")->ValueFormat(), "0.0#");
    EXPECT_EQ(par.Measurements().Find("PACE")->Unit(), "mJ");
    CResultPacerRef ref;
    ref.Initialize(std::make_shared<CConfigPacerRef>());
    ref.Initialize(std::make_shared<CConfigPacerRef>());  // a second one replaces the set
    EXPECT_EQ(Keys(ref), (std::vector<std::string>{"PARP", "SERP"}));
    EXPECT_EQ(ref.Measurements().Find("SERP")->ValueFormat(), "0");
    // Neither refractory period nor the sensitivity threshold takes a preset, unlike the pulse
    // rate and amplitude.
    EXPECT_TRUE(ref.Measurements().Find("PARP")->PresetValue().IsEmpty());
    CResultPacerSen sen;
    sen.Initialize(std::make_shared<CConfigPacerSen>());
    EXPECT_EQ(Keys(sen), (std::vector<std::string>{"SENS"}));
    EXPECT_EQ(sen.Measurements().Find("SENS")->Unit(), "mV");
    EXPECT_TRUE(sen.Measurements().Find("SENS")->PresetValue().IsEmpty());
}

// Initialize copies rate and amplitude from the configuration, and ApplyPresets reads them again
// later: after SetRate(72) and SetAmplitude(10), the PACR and PACA presets become 72 and 10, while
// PULW stays without one.
TEST_F(CResultPacerTest, RateAndAmplitudePresetsFollowTheConfiguration) {
    CResultPacerPar result;
    result.Initialize(config);
    EXPECT_FLOAT_EQ(result.Measurements().Find("PACR")->PresetValue().ToSingle(), 60.0f);
    EXPECT_FLOAT_EQ(result.Measurements().Find("PACA")->PresetValue().ToSingle(), 50.0f);
    EXPECT_TRUE(result.Measurements().Find("PULW")->PresetValue().IsEmpty());
    config->SetRate(72);
    config->SetAmplitude(10);
    result.ApplyPresets(*config);
    EXPECT_FLOAT_EQ(result.Measurements().Find("PACR")->PresetValue().ToSingle(), 72.0f);
    EXPECT_FLOAT_EQ(result.Measurements().Find("PACA")->PresetValue().ToSingle(), 10.0f);
}

TEST_F(CResultPacerTest, EachTypeStoresItsReply) {
    CResultPacerPar par;
    par.Initialize(config);
    // A 30-character reply in the order rate, width, energy, amplitude, unlike the table's order
    // PACR, PACA, PULW, PACE. The energy field 00125.0 is stored as 0.125, a thousandth of the
    // number in the reply.
    std::string reading = "0060.0,000.50,00125.0,0070.0\r\n";
    EXPECT_TRUE(par.StoreResult(reading));
    EXPECT_DOUBLE_EQ(Value(par, "PACR").ToDouble(), 60);
    EXPECT_DOUBLE_EQ(Value(par, "PACA").ToDouble(), 70);
    EXPECT_DOUBLE_EQ(Value(par, "PULW").ToDouble(), 0.5);
    EXPECT_DOUBLE_EQ(Value(par, "PACE").ToDouble(), 0.125);
    // The same four numbers without their zero padding make 22 characters, and StoreResult returns
    // false for them.
    std::string shortText = "60.0,0.50,125.0,70.0\r\n";
    EXPECT_FALSE(par.StoreResult(shortText));
    EXPECT_EQ(par.Status(), CResultFrame::kNotTested);  // storing does not judge

    CResultPacerRef ref;
    // A null configuration is enough for storing replies; P= fills PARP and S= fills SERP, one
    // line each.
    ref.Initialize(nullptr);
    std::string periods = "P=180\r\nS=250\r\n";
    EXPECT_TRUE(ref.StoreResult(periods));
    EXPECT_DOUBLE_EQ(Value(ref, "PARP").ToDouble(), 180);
    EXPECT_DOUBLE_EQ(Value(ref, "SERP").ToDouble(), 250);

    CResultPacerSen sen;
    sen.Initialize(nullptr);
    std::string empty;
    // An empty reply returns false and leaves SENS empty rather than 0.
    EXPECT_FALSE(sen.StoreResult(empty));
    EXPECT_TRUE(Value(sen, "SENS").IsEmpty());
    std::string threshold = "A=1.25\r\n";
    EXPECT_TRUE(sen.StoreResult(threshold));
    EXPECT_DOUBLE_EQ(Value(sen, "SENS").ToDouble(), 1.25);
}

// For each type, Load on a root that is no result item throws eeNotResult. The log still starts
// with the type's own title, and no group is left open after the throw. The MTI attribute is then
// rounded with halves going to the even id: 7.5 gives 8 and 6.5 gives 6.
TEST_F(CResultPacerTest, LoadOpensItsOwnLogGroupRoundsTheAnalyzerIdAndStopsAtAForeignKey) {
    struct Case {
        std::shared_ptr<CResultPacerMeasure> Result;
        const char* Title;
    } cases[] = {{std::make_shared<CResultPacerPar>(), "Loading Pacer Parameter Test result data"},
                 {std::make_shared<CResultPacerRef>(), "Loading Pacer Refractory Test result data"},
                 {std::make_shared<CResultPacerSen>(), "Loading Pacer Sensitivity Test result data"}};
    for (auto& c : cases) {
        c.Result->Initialize(nullptr);
        auto log = std::make_shared<tessig::CProtocol>();
        try {
            c.Result->Load(Parse("<PlugInData/>"), log);
            ADD_FAILURE() << "no error";
        } catch (const com::Error& error) {
            EXPECT_EQ(error.Number(), com::errors::eeNotResult);
        }
        ASSERT_FALSE(log->Lines().empty());
        // Only the title's length is compared, so any text after the title on the first line does
        // not matter.
        EXPECT_EQ(log->Lines().front().Text.substr(0, std::string(c.Title).size()), c.Title);
        EXPECT_TRUE(log->OpenGroups().empty());
    }
    CResultPacerPar result;
    result.Initialize(config);
    result.Load(Parse("<ResultItem MTI=\"7.5\"/>"), nullptr);
    EXPECT_EQ(result.MTIID(), 8);
    // ENGY is not a key of the pulse table, so loading stops there and the second Comment is never
    // read.
    result.Load(Parse("<ResultItem MTI=\"6.5\"><Comment>a</Comment><Measurement Key=\"ENGY\"/>"
                      "<Comment>b</Comment></ResultItem>"),
                nullptr);
    EXPECT_EQ(result.MTIID(), 6);
    EXPECT_EQ(result.Comment(), "a");  // nothing after the foreign key is read
}

// Storing without UpdateStatus leaves the result not tested, and such a result is saved with no
// Measurement children.
TEST_F(CResultPacerTest, NotTestedResultIsStoredWithoutMeasurements) {
    CResultPacerSen result;
    result.Initialize(nullptr);
    std::string threshold = "A=1.25\r\n";
    result.StoreResult(threshold);
    auto names = ChildNames(Saved(result));
    EXPECT_EQ(std::count(names.begin(), names.end(), "Measurement"), 0);
}

}  // namespace
}  // namespace vandrel
