// The energy's preset of a discharge run (energy, charge-time and sync-time results) stored with
// the result and taken back when it is loaded: the energy's limits are computed from it.
#include <functional>
#include <string>

#include "host/CErrorService.h"
#include "host/Services.h"
#include "model/CMeasurement.h"
#include "testtypes/TestTypeFixture.h"
#include "testtypes/defib/charge/CConfigCharge.h"
#include "testtypes/defib/charge/CResultCharge.h"
#include "testtypes/defib/energy/CConfigEnergy.h"
#include "testtypes/defib/energy/CResultEnergy.h"
#include "testtypes/defib/sync/CConfigSync.h"
#include "testtypes/defib/sync/CResultSync.h"

namespace vandrel {
namespace {

// A result of the type, made from a configuration of the type (a fresh one, or one set to the
// run's energy) and holding a stored monophasic report.
struct ResultType {
    const char* Name;
    float FreshPreset;
    std::function<std::shared_ptr<CResultFrame>(const float* runPreset)> Make;
};

template <class Result, class Config>
ResultType TypeOf(const char* name, float freshPreset) {
    return {name, freshPreset, [](const float* runPreset) {
                auto config = std::make_shared<Config>();
                if (runPreset) config->SetPresetEnergy(*runPreset);
                auto result = std::make_shared<Result>();
                result->Initialize(config);
                result->StoreResult("1,199.5,2105,41.3,4.51,6.02,38,0,5.3\r\n");
                return result;
            }};
}

const ResultType kTypes[] = {
    TypeOf<CResultEnergy, CConfigEnergy>("Energy", 100.0f),
    TypeOf<CResultCharge, CConfigCharge>("ChargeTime", 300.0f),
    TypeOf<CResultSync, CConfigSync>("SyncTime", 100.0f),
};

// What the result stored by a run at 200 J holds as its preset child, and what the loaded result
// then shows. Without the child the result keeps the preset of the configuration it was made
// from; a child that holds no energy a run could be set to fails the load, naming it.
struct StoredPreset {
    const char* Name;
    const char* Child;  // the element's text; null: no such child (a result stored before it was kept)
    bool Taken;
    float Loaded;  // when taken
    bool Refused = false;
};

const StoredPreset kStored[] = {
    {"TheRunsPreset", "200", true, 200.0f},
    {"AFraction", "150.5", true, 150.5f},
    {"Zero", "0", true, 0.0f},
    {"NoChild", nullptr, false, 0.0f},
    {"Empty", "", false, 0.0f, true},
    {"NoNumber", "abc", false, 0.0f, true},
    {"Negative", "-1", false, 0.0f, true},
    {"BeyondASingle", "1e39", false, 0.0f, true},
    {"NotANumber", "NaN", false, 0.0f, true},
    {"Infinite", "inf", false, 0.0f, true},
};

void PrintTo(const ResultType& type, std::ostream* os) { *os << type.Name; }
void PrintTo(const StoredPreset& stored, std::ostream* os) { *os << stored.Name; }

class EnergyPresetTest : public testing::TestTypeFixture,
                         public ::testing::WithParamInterface<std::tuple<ResultType, StoredPreset>> {
protected:
    void SetUp() override {
        TestTypeFixture::SetUp();
        tessig::SetErrorService(mErrors);
    }
    std::shared_ptr<tessig::CErrorService> mErrors = std::make_shared<tessig::CErrorService>();

    std::string Saved(const std::shared_ptr<CResultFrame>& result) {
        auto document = NewDocument();
        return XmlOf(document, result->Save(document));
    }
};

TEST_P(EnergyPresetTest, ALoadedResultKeepsThePresetOfItsRun) {
    const auto& [type, stored] = GetParam();
    const float runPreset = 200.0f;
    auto performed = type.Make(&runPreset);
    performed->SetStatus(CResultFrame::kPassed);
    std::string xml = Saved(performed);
    const std::string child = "<PresetEnergy>200</PresetEnergy>";
    size_t at = xml.find(child);
    ASSERT_NE(at, std::string::npos) << xml;
    if (stored.Child)
        xml.replace(at, child.size(), std::string("<PresetEnergy>") + stored.Child + "</PresetEnergy>");
    else
        xml.erase(at - 2, child.size() + 2);  // with its line: "\n\t"

    auto loaded = type.Make(nullptr);
    loaded->Load(Parse(xml), nullptr);
    if (stored.Refused) {
        ASSERT_EQ(mErrors->Reported().size(), 1u);
        const std::string& message = mErrors->Reported()[0].Description;
        EXPECT_NE(message.find("\"PresetEnergy\" holds \"" + std::string(stored.Child) + "\""), std::string::npos)
            << message;
    } else {
        EXPECT_TRUE(mErrors->Reported().empty()) << mErrors->Reported()[0].Description;
    }
    auto energy = loaded->Measurements().Find("ENGY");
    ASSERT_TRUE(energy);
    EXPECT_FLOAT_EQ(energy->PresetValue().ToSingle(), stored.Taken ? stored.Loaded : type.FreshPreset);
    EXPECT_DOUBLE_EQ(energy->Value().ToDouble(), 199.5);
    EXPECT_EQ(loaded->Status(), CResultFrame::kPassed);

    // Saved again: a preset taken is written as it was read; a document without one (or with one
    // that was refused) gains none, so the fresh result's preset is never stored as the run's.
    std::string again = Saved(loaded);
    if (stored.Taken) {
        EXPECT_EQ(again, xml);
    } else {
        EXPECT_EQ(again.find("PresetEnergy"), std::string::npos) << again;
    }
    if (!stored.Child) {
        EXPECT_EQ(again, xml);
    }
}

INSTANTIATE_TEST_SUITE_P(
    DischargeResults, EnergyPresetTest, ::testing::Combine(::testing::ValuesIn(kTypes), ::testing::ValuesIn(kStored)),
    [](const ::testing::TestParamInfo<std::tuple<ResultType, StoredPreset>>& info) {
        return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
    });

}  // namespace
}  // namespace vandrel
