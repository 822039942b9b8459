// The pulse-repetition configuration (stored form, rows) and result (type rows where the pulse
// type changes, pulses not reported, a list rebuilt from the stored measurements).
#include <clocale>

#include "testtypes/TestTypeFixture.h"
#include "host/CReport.h"
#include "host/IFilter.h"
#include "host/ITestElement.h"
#include "model/CMeasurement.h"
#include "platform/com/ClassTable.h"
#include "testtypes/defib/pulserep/CConfigDefib.h"
#include "testtypes/defib/pulserep/CResultDefib.h"
#include "testtypes/defib/pulserep/CTestDefib.h"

namespace vandrel {
namespace {

using Strings = std::vector<std::string>;
using testing::EnergyFixture;

class CPulseRepTest : public EnergyFixture {
protected:
    std::shared_ptr<tessig::IXmlElement> Saved(const std::shared_ptr<tessig::IConfigData>& c) {
        auto document = NewDocument();
        mDocuments.push_back(document);
        return c->Save(document);
    }
    std::shared_ptr<tessig::IXmlElement> SavedResult(const std::shared_ptr<CResultDefib>& r) {
        auto document = NewDocument();
        mDocuments.push_back(document);
        return r->Save(document);
    }
    std::shared_ptr<tessig::ITestElement> Owner() {
        auto owner = com::CreateObjectAs<tessig::ITestElement>("TessigVandrelK40Test.CTestDefib");
        owner->Filter()->SetFlags(1);
        return owner;
    }
    Strings Keys(const std::shared_ptr<CResultDefib>& r) {
        Strings keys;
        for (const auto& m : r->Measurements()) keys.push_back(m->Key());
        return keys;
    }
    std::shared_ptr<CResultDefib> Stored(const Strings& pulses) {
        auto result = std::make_shared<CResultDefib>();
        result->Initialize(config);
        result->StoreResult(pulses, static_cast<int32_t>(pulses.size()));
        return result;
    }
    std::shared_ptr<CConfigDefib> config = std::make_shared<CConfigDefib>();
};

TEST_F(CPulseRepTest, NewConfigurationSavesItsChildren) {
    auto element = Saved(config);
    EXPECT_EQ(ChildNames(element),
              (Strings{"PresetEnergy", "PulseCount", "Minutes", "LoadCheckValue", "TestGuideSettings"}));
    EXPECT_EQ(ChildText(element, "PulseCount"), "10");
    EXPECT_EQ(ChildText(element, "Minutes"), "5");
    config->SetUseExternalLoad(true);
    config->SetExternalLoad(75);
    element = Saved(config);
    EXPECT_EQ(ChildText(element, "LoadCheckValue"), "1");
    EXPECT_EQ(ChildText(element, "ExternalLoad"), "75");
}

TEST_F(CPulseRepTest, LoadRoundsCountsToEven) {
    struct Case {
        const char* Text;
        int32_t Count;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"0", 0}};
    for (const auto& c : cases) {
        auto loaded = std::make_shared<CConfigDefib>();
        loaded->Load(Parse(std::string("<PlugInData PlugIn=\"VandrelK40\"><PulseCount>") + c.Text +
                           "</PulseCount><LoadCheckValue>0</LoadCheckValue><ExternalLoad>75</ExternalLoad></PlugInData>"),
                     nullptr);
        EXPECT_EQ(loaded->PulseCount(), c.Count) << c.Text;
        EXPECT_EQ(loaded->ExternalLoad(), 50);  // read only with the external load chosen
    }
}

TEST_F(CPulseRepTest, ReportRowsOfTheConfiguration) {
    EXPECT_EQ(config->ReportRows(nullptr),
              "|      No. of Pulses|10;|      No. of Minutes|5 Mins;|      Internal Load|50 Ohms;");
}

TEST_F(CPulseRepTest, TypeRowsStandWhereThePulseTypeChanges) {
    auto result = Stored({"1,150.1", "1,150.2", "1,150.3", "2,149.0", "2,149.1"});
    EXPECT_EQ(Keys(result), (Strings{"TYPE-M-0", "ENGY1", "ENGY2", "ENGY3", "TYPE-B-3", "ENGY4", "ENGY5"}));
    EXPECT_DOUBLE_EQ(result->Measurements().Find("ENGY3")->Value().ToDouble(), 150.3);
    EXPECT_FLOAT_EQ(result->Measurements().Find("ENGY5")->PresetValue().ToSingle(), 100.0f);
    EXPECT_EQ(result->Measurements().Find("ENGY1")->DescriptionText(), "Discharge Energy1");
    EXPECT_EQ(result->Measurements().Find("TYPE-B-3")->DescriptionText(), "Type = Biphasic");
}

// Fault: a type field far beyond the range of int was converted to int regardless (undefined).
TEST_F(CPulseRepTest, ATypeFieldThatIsNoPulseTypeAddsNoTypeRow) {
    for (const char* type : {"5555555555555555555555555555555555555555", "-1e300", "4", "0.5", "nan"}) {
        auto result = Stored({std::string(type) + ",150.1", "2,149.0"});
        EXPECT_EQ(Keys(result), (Strings{"ENGY1", "TYPE-B-1", "ENGY2"})) << type;
        EXPECT_DOUBLE_EQ(result->Measurements().Find("ENGY1")->Value().ToDouble(), 150.1) << type;
    }
    EXPECT_EQ(Keys(Stored({"3.7,150.1"})), (Strings{"TYPE-PB-0", "ENGY1"}));
}

// Fault: a pulse that never came, and an energy that was out of range or no number, were stored
// as a measured 0 J, and passed where no limit was set.
TEST_F(CPulseRepTest, PulsesNotMeasuredHaveNoValueAndFailWhateverTheLimits) {
    auto first = Stored({"0.0", "2,149.0", "2,149.1"});
    EXPECT_EQ(Keys(first), (Strings{"TYPE", "ENGY1", "ENGY2", "ENGY3"}));
    EXPECT_TRUE(first->Measurements().Find("ENGY1")->NotMeasured());
    auto middle = Stored({"1,150", "1,150", "0.0", "1,150"});
    EXPECT_EQ(Keys(middle), (Strings{"TYPE-M-0", "ENGY1", "ENGY2", "ENGY3", "ENGY4"}));
    EXPECT_TRUE(middle->Measurements().Find("ENGY3")->NotMeasured());
    for (const char* energy : {"1,X", "1,abc", "1,", "1,  .x"}) {
        auto garbled = Stored({energy, "1,150"});
        EXPECT_TRUE(garbled->Measurements().Find("ENGY1")->NotMeasured()) << energy;
        EXPECT_DOUBLE_EQ(garbled->Measurements().Find("ENGY2")->Value().ToDouble(), 150.0) << energy;
        garbled->UpdateStatus(Owner(), nullptr, false);  // no standard limits the energy
        EXPECT_EQ(garbled->Status(), CResultFrame::kFailed) << energy;
        EXPECT_EQ(garbled->Measurements().Find("ENGY1")->Status(), CResultFrame::kFailed) << energy;
        EXPECT_EQ(garbled->Measurements().Find("ENGY2")->Status(), CResultFrame::kPassed) << energy;
    }
    EXPECT_TRUE(Stored({})->Measurements().Count() == 0);
    auto whole = Stored({"1,150", "2,.5"});
    whole->UpdateStatus(Owner(), nullptr, false);
    EXPECT_EQ(whole->Status(), CResultFrame::kPassed);
}

// Fault: the "not reported" marker was a zero formatted in the user's locale.
TEST_F(CPulseRepTest, NotReportedMarkerIsTheSameInEveryLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no comma-decimal locale";
    auto result = Stored({CResultDefib::kNotReported, "1,150"});
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(Keys(result), (Strings{"TYPE", "ENGY1", "ENGY2"}));
    EXPECT_EQ(std::string(CResultDefib::kNotReported), "0.0");
}

TEST_F(CPulseRepTest, StoredResultLoadsWhateverMeasurementsItHolds) {
    auto result = Stored({"1,150.1", "2,149.0", "0.0"});
    result->UpdateStatus(Owner(), nullptr, false);
    auto stored = SavedResult(result);
    auto reloaded = std::make_shared<CResultDefib>();
    auto other = std::make_shared<CConfigDefib>();
    other->SetPulseCount(2);
    other->SetPresetEnergy(150);
    reloaded->Initialize(other);
    reloaded->Load(stored, nullptr);
    EXPECT_EQ(Keys(reloaded), Keys(result));
    EXPECT_DOUBLE_EQ(reloaded->Measurements().Find("ENGY2")->Value().ToDouble(), 149.0);
    EXPECT_FLOAT_EQ(reloaded->Measurements().Find("ENGY3")->PresetValue().ToSingle(), 150.0f);
    // Each pulse's energy keeps the display format it had at the bench.
    for (const char* key : {"ENGY1", "ENGY2", "ENGY3"})
        EXPECT_EQ(reloaded->Measurements().Find(key)->ValueFormat(), "0.0") << key;
    // The pulse that never came is still not measured, and fails again when judged again.
    EXPECT_TRUE(reloaded->Measurements().Find("ENGY3")->NotMeasured());
    reloaded->UpdateStatus(Owner(), nullptr, false);
    EXPECT_EQ(reloaded->Status(), CResultFrame::kFailed);
}

// A result made from a configuration of no pulses (no energy row to take the preset from)
// still gives its loaded pulses the configured preset, and prints them as at the bench.
TEST_F(CPulseRepTest, LoadedPulsesPrintThePresetAndValuesOfTheBench) {
    config->SetPresetEnergy(150);
    auto result = Stored({"1,150.14", "1,149.0"});
    result->UpdateStatus(Owner(), nullptr, false);
    auto reloaded = std::make_shared<CResultDefib>();
    auto none = std::make_shared<CConfigDefib>();
    none->SetPulseCount(0);
    none->SetPresetEnergy(150);
    reloaded->Initialize(none);
    ExpectSaveLoadSaveIdentical(*result, *reloaded);
    auto report = std::make_shared<tessig::CReport>();
    std::string bench = result->ReportRows(report);
    EXPECT_NE(bench.find("|150.0|150.1|"), std::string::npos) << bench;
    EXPECT_EQ(reloaded->ReportRows(report), bench);
}

TEST_F(CPulseRepTest, PulseOfAReportEndsAtItsSecondComma) {
    std::string kept;
    EXPECT_TRUE(CTestDefib::PulseOfReport("1,150.2,1812,36.4", kept));
    EXPECT_EQ(kept, "1,150.2");
    EXPECT_TRUE(CTestDefib::PulseOfReport("2,X,", kept));
    EXPECT_EQ(kept, "2,X");
    EXPECT_FALSE(CTestDefib::PulseOfReport("1,150.2", kept));
    EXPECT_FALSE(CTestDefib::PulseOfReport("garbage", kept));
    // Lines with two commas whose first field is no pulse type are no discharge.
    for (const char* line : {"X,,", "X,150.2,1", ",150.2,1", "4,150.2,1", "2.5,150.2,1", "0,150,1"})
        EXPECT_FALSE(CTestDefib::PulseOfReport(line, kept)) << line;
}

// Fault: the test time in milliseconds of 35,792 minutes and more overflowed 32 bits.
TEST_F(CPulseRepTest, StatusBlockOfALongTestTime) {
    const int64_t seconds = int64_t{50000} * 60;
    auto lines = CTestDefib::StatusBlock("150.2", 1, 1, seconds - 1);
    EXPECT_EQ(lines[4], "Time remaining             : 2999999s");
}

}  // namespace
}  // namespace vandrel
