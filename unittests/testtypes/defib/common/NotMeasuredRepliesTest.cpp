// Nothing passes without a measurement, in every defibrillator type: a discharge report that
// lacks a value's field, is shorter than the value's position, or holds there a number beyond a
// double ("1e999", "-1e999", 400 digits) or a word ("inf", "nan") measured nothing. The value
// stays not measured (never a 0), and the result fails with the service record "F" under every
// standard, also where no bound is enabled.
#include <algorithm>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "testtypes/NotMeasuredJudging.h"
#include "testtypes/TestTypeFixture.h"
#include "testtypes/defib/batcap/CConfigBatCap.h"
#include "testtypes/defib/batcap/CResultBatCap.h"
#include "testtypes/defib/charge/CConfigCharge.h"
#include "testtypes/defib/charge/CResultCharge.h"
#include "testtypes/defib/energy/CConfigEnergy.h"
#include "testtypes/defib/energy/CResultEnergy.h"
#include "testtypes/defib/pulserep/CConfigDefib.h"
#include "testtypes/defib/pulserep/CResultDefib.h"
#include "testtypes/defib/sync/CConfigSync.h"
#include "testtypes/defib/sync/CResultSync.h"

namespace vandrel {
namespace {

// A type: its element, the key of the value under test, and a fresh result that has stored
// one discharge report.
struct DefibType {
    const char* Name;
    const char* Element;
    const char* Key;
    std::function<std::shared_ptr<CResultFrame>(const std::string&)> Store;
};

// A fresh result of the type that has stored the report: as the run of one discharge stores it,
// or as the one discharge of a run of several.
template <class Result, class Config>
std::shared_ptr<CResultFrame> OneReport(const std::string& report) {
    auto result = std::make_shared<Result>();
    result->Initialize(std::make_shared<Config>());
    result->StoreResult(report);
    return result;
}
template <class Result, class Config>
std::shared_ptr<CResultFrame> OneDischargeOfARun(const std::string& report) {
    auto result = std::make_shared<Result>();
    result->Initialize(std::make_shared<Config>());
    result->StoreResult({report}, 1);
    return result;
}

const std::vector<DefibType>& Types() {
    static const std::vector<DefibType> types = {
        {"energy", "TessigVandrelK40Test.CTestEnergy", "ENGY", OneReport<CResultEnergy, CConfigEnergy>},
        {"charge time", "TessigVandrelK40Test.CTestCharge", "CHTI", OneReport<CResultCharge, CConfigCharge>},
        {"sync time", "TessigVandrelK40Test.CTestSync", "SYNC", OneReport<CResultSync, CConfigSync>},
        {"battery capacity", "TessigVandrelK40Test.CTestBatCap", "CHTI1",
         OneDischargeOfARun<CResultBatCap, CConfigBatCap>},
        {"pulse repetition", "TessigVandrelK40Test.CTestDefib", "ENGY1",
         OneDischargeOfARun<CResultDefib, CConfigDefib>},
    };
    return types;
}

// A monophasic report whose field `field` holds `text` (fields after it as the analyzer writes
// them for the type: the charge time in field 8, the sync time in field 6).
std::string MonophasicWith(size_t field, const std::string& text) {
    std::vector<std::string> fields = {"1", "150.2", "1812", "36.4", "4.12", "6.85", "42", "0", "5.3"};
    fields[field] = text;
    std::string report;
    for (const auto& f : fields) report += (report.empty() ? "" : ",") + f;
    return report + "\r\n";
}

// The field of the value under test in a monophasic report of each type.
size_t FieldOf(const std::string& key) {
    if (key == "CHTI" || key == "CHTI1") return 8;
    if (key == "SYNC") return 6;
    return 1;
}

struct Shape {
    const char* Name;
    // The report for a type whose value under test is `key`.
    std::function<std::string(const std::string& key)> Report;
};

const std::vector<Shape>& Shapes() {
    static const std::string digits(400, '9');
    static const std::vector<Shape> shapes = {
        // The report ends before the value's field: the monophasic report cut there.
        {"field missing",
         [](const std::string& key) {
             std::string report = MonophasicWith(FieldOf(key), "");
             size_t end = 0;
             for (size_t field = 0; field < FieldOf(key); ++field) end = report.find(',', end) + 1;
             return report.substr(0, end - 1) + "\r\n";
         }},
        // A report shorter than the value's position: a biphasic report of its twelve phase
        // fields, whose last field is a pulse width, not a charge or sync time; the energy's
        // field is there but empty.
        {"report shorter than the position",
         [](const std::string& key) {
             if (FieldOf(key) == 1) return std::string("1,\r\n");
             return std::string("2,150.2,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00\r\n");
         }},
        {"1e999", [](const std::string& key) { return MonophasicWith(FieldOf(key), "1e999"); }},
        {"-1e999", [](const std::string& key) { return MonophasicWith(FieldOf(key), "-1e999"); }},
        {"400 digits", [](const std::string& key) { return MonophasicWith(FieldOf(key), digits); }},
        {"inf", [](const std::string& key) { return MonophasicWith(FieldOf(key), "inf"); }},
        {"nan", [](const std::string& key) { return MonophasicWith(FieldOf(key), "nan"); }},
    };
    return shapes;
}

class DefibNotMeasured : public testing::TestTypeFixture {
protected:
    void SetUp() override {
        TestTypeFixture::SetUp();
        ui::MessageBoxes::Instance().SetResponder([](const ui::MessageBox&) { return ui::vbOK; });
    }
};

TEST_F(DefibNotMeasured, EveryShapeOfAMissingValueFailsEveryTypeUnderEveryStandard) {
    for (const auto& type : Types()) {
        for (const auto& shape : Shapes()) {
            // A monophasic report that ends before its sync field says the shock never
            // synchronised: "NO SYNC", which fails as well (CSyncTest).
            if (std::string(type.Key) == "SYNC" && std::string(shape.Name) == "field missing") continue;
            SCOPED_TRACE(std::string(type.Name) + ", " + shape.Name);
            auto result = type.Store(shape.Report(type.Key));
            testing::ExpectNotMeasuredAndFailed(*result, testing::JudgingOwner(type.Element), type.Key);
        }
    }
}

// The same reports with a number in the field pass where no bound is enabled: the failures
// above come from the missing value, not from the report's other fields.
TEST_F(DefibNotMeasured, TheSameReportsWithANumberPass) {
    for (const auto& type : Types()) {
        auto owner = testing::JudgingOwner(type.Element);
        std::string report = MonophasicWith(FieldOf(type.Key), "12.5");
        auto result = type.Store(report);
        SCOPED_TRACE(std::string(type.Name) + ": " + report);
        EXPECT_DOUBLE_EQ(result->Measurements().Find(type.Key)->Value().ToDouble(), 12.5);
        result->UpdateStatus(owner, nullptr, false);
        EXPECT_EQ(result->Status(), CResultFrame::kPassed);
        EXPECT_EQ(result->ServiceRecord()->Code(), "");
    }
}

// The charge time is read only where the report carries it: a six-field report's last field is
// the 10 % pulse width, a report of the type and energy alone carries nothing but the energy.
TEST_F(DefibNotMeasured, AChargeTimeIsNeverAnotherFieldsValue) {
    for (const char* name : {"charge time", "battery capacity"}) {
        const auto& type = *std::find_if(Types().begin(), Types().end(),
                                         [&](const DefibType& t) { return std::string(t.Name) == name; });
        for (const char* report : {"1,150.2,1812,36.4,4.12,6.85\r\n", "1,150.2\r\n",
                                   "2,150.2,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00\r\n"}) {
            SCOPED_TRACE(std::string(name) + ": " + report);
            auto result = type.Store(report);
            EXPECT_TRUE(result->Measurements().Find(type.Key)->NotMeasured());
        }
    }
}

// The battery test reads its charge time in the last seven characters: a longer field is no
// charge time of the analyzer's, a field of seven or fewer is.
TEST_F(DefibNotMeasured, TheBatteryChargeTimeIsReadWithinItsSevenCharacters) {
    EXPECT_EQ(ReportChargeTime("1,150.2,1812,36.4,4.12,6.85,0,0,0005.30\r\n"), std::optional<double>(5.3));
    EXPECT_EQ(ReportChargeTime("1,150.2,1812,36.4,4.12,6.85,0,0,5.3\r\n"), std::optional<double>(5.3));
    EXPECT_EQ(ReportChargeTime("1,150.2,1812,36.4,4.12,6.85,0,0,00005.30\r\n"), std::nullopt);
    EXPECT_EQ(ReportChargeTime("2,150.2,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00,0012.25"),
              std::optional<double>(12.25));
}

}  // namespace
}  // namespace vandrel
