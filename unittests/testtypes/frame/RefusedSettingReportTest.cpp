// A stored value that a load refuses is not printed as the setting: the settings report shows
// what the configuration kept, for every type alike, whether one row refused its own text or a
// check over several settings refused the value once they were all read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/CErrorService.h"
#include "host/CReport.h"
#include "host/IConfigData.h"
#include "platform/com/ClassTable.h"
#include "testtypes/TestTypeFixture.h"

namespace vandrel {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct RefusedCase {
    const char* Name;
    const char* Class;
    const char* Read;     // children the load accepts, read before the refused one
    const char* Refused;  // the refused child
    const char* Label;    // its report row
    const char* Kept;     // the value the row shows
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.Name; }

const RefusedCase kCases[] = {
    {"AsyncLoadWithoutANumber", "CConfigPacerAsync", "", "<Load>abc</Load>", "Load", "50 Ohms"},
    {"AsyncLoadAboveItsField", "CConfigPacerAsync", "<InputJacks>Pacer</InputJacks>", "<Load>10000</Load>", "Load", "50 Ohms"},
    {"DemandStepsLongerThanADay", "CConfigPacerDem", "", "<DurStep>7000</DurStep>", "Duration per step", "7 s"},
    {"AsyncRampOfManyRatesLongerThanADay", "CConfigPacerAsync",
     "<StartRate>10</StartRate><EndRate>360</EndRate><AutoIncDec>1</AutoIncDec>", "<DurStep>300</DurStep>",
     "Duration per step", "7 s"},
    {"BatteryWindowsLongerThanADay", "CConfigBatCap", "<DiscPerMin>1</DiscPerMin>", "<TotalDisc>2000</TotalDisc>",
     "Total Discharges", "15"},
    {"InteractiveDurationAboveADay", "CConfigPacerInt", "", "<Duration>86401</Duration>", "Duration", "7 s"},
    {"RWaveRateWithoutANumber", "CConfigECGR", "", "<Rate>abc</Rate>", "Rate", "60 BPM"},
    {"EnergyWaveRateBelowZero", "CConfigEnergy", "<ECGType>Mono VTach</ECGType>", "<Rate>-1</Rate>", "Rate",
     "120 BPM"},
};

class RefusedSettingReportTest : public testing::TestTypeFixture, public ::testing::WithParamInterface<RefusedCase> {
protected:
    void SetUp() override {
        TestTypeFixture::SetUp();
        tessig::SetErrorService(mErrors);
    }
    std::shared_ptr<tessig::IConfigData> Loaded(const std::string& children) {
        auto config = com::CreateObjectAs<tessig::IConfigData>(std::string("TessigVandrelK40Test.") + GetParam().Class);
        config->Load(Parse("<PlugInData PlugIn=\"VandrelK40\">" + children + "</PlugInData>"), nullptr);
        return config;
    }
    static Rows ReportRows(const std::shared_ptr<tessig::IConfigData>& config) {
        auto report = std::make_shared<tessig::CReport>();
        report->SetMetric(7, 11000);
        config->PrintReport(report);
        auto tables = report->Tables();
        return tables.size() == 1 ? tables[0].Rows : Rows{};
    }

    std::shared_ptr<tessig::CErrorService> mErrors = std::make_shared<tessig::CErrorService>();
};

TEST_P(RefusedSettingReportTest, TheReportShowsWhatTheConfigurationKept) {
    const RefusedCase& c = GetParam();
    auto refused = Loaded(std::string(c.Read) + c.Refused);
    ASSERT_EQ(mErrors->Reported().size(), 1u);
    Rows rows = ReportRows(refused);
    const std::string label = std::string("      ") + c.Label;
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return !r.empty() && r[0] == label; });
    ASSERT_NE(row, rows.end()) << c.Label;
    ASSERT_GE(row->size(), 2u);
    EXPECT_EQ((*row)[1].substr(0, (*row)[1].find('|')), c.Kept);
    // Every row as a load of the accepted children alone prints it: those read before the
    // refused one keep their values, the refused one what it held.
    EXPECT_EQ(rows, ReportRows(Loaded(c.Read)));
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfRefusal, RefusedSettingReportTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vandrel
