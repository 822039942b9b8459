#pragma once
// Hostile stored numbers, tried on every number of a family's configurations: each is refused on
// load naming the setting and the value, or read as the setting's reading rule reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/CErrorService.h"
#include "host/IConfigData.h"
#include "platform/com/ClassTable.h"
#include "testtypes/TestTypeFixture.h"

namespace vandrel::testing {

// One stored number of one configuration class and the largest value its run can carry out.
struct RangedSetting {
    const char* Class;     // "CConfigBatCap"
    const char* Child;     // "TotalDisc"
    const char* High = nullptr;       // "86400"
    const char* AboveHigh = nullptr;  // "86401"
    const char* Before = "";  // children that make the setting apply ("<ECGType>Mono VTach</ECGType>")
    bool RefusesZero = false; // the setting starts at 1 (a step of no time)
};

struct StoredRangeCase {
    RangedSetting Setting;
    std::string Text;   // the stored text
    std::string Saved;  // what is saved again; empty: refused
    std::string Name;   // the case's name
    std::string Shown = Text;  // the value the refusal quotes (the child's own text)
};

inline void PrintTo(const StoredRangeCase& c, std::ostream* os) { *os << c.Name; }

// 0, -1, the top of the range and one above, 2^31-1, 2^32, 1e308, "NaN", "1e5", "0x10", " 7",
// "7 ", an Arabic-Indic three, and the child given twice (the first counts).
inline std::vector<StoredRangeCase> HostileCases(const std::vector<RangedSetting>& settings) {
    std::vector<StoredRangeCase> cases;
    for (const auto& s : settings) {
        std::string id = std::string(s.Class).substr(7) + "_" + s.Child + "_";
        double high = std::stod(s.High);
        auto refusedAbove = [&](double value, const char* saved) { return high >= value ? std::string(saved) : ""; };
        const char* zero = s.RefusesZero ? "" : "0";
        cases.push_back({s, "0", zero, id + "Zero"});
        cases.push_back({s, "-1", "", id + "MinusOne"});
        cases.push_back({s, s.High, s.High, id + "Top"});
        cases.push_back({s, s.AboveHigh, "", id + "AboveTop"});
        cases.push_back({s, "2147483647", refusedAbove(2147483647.0, "2147483647"), id + "Int32Max"});
        cases.push_back({s, "4294967296", refusedAbove(4294967296.0, "4294967296"), id + "TwoPow32"});
        cases.push_back({s, "1e308", "", id + "OneE308"});
        cases.push_back({s, "NaN", "", id + "NaN"});
        cases.push_back({s, "1e5", refusedAbove(1e5, "100000"), id + "Exponent"});
        cases.push_back({s, "0x10", zero, id + "Hex"});
        cases.push_back({s, " 7", refusedAbove(7, "7"), id + "LeadingBlank"});
        cases.push_back({s, "7 ", refusedAbove(7, "7"), id + "TrailingBlank"});
        cases.push_back({s, "\xd9\xa3", "", id + "ArabicIndicDigit"});
        if (high >= 8) cases.push_back({s, "7</" + std::string(s.Child) + "><" + s.Child + ">8", "7", id + "GivenTwice"});
    }
    return cases;
}

// A numeric setting of one configuration class, and the children that make it apply.
struct NumberSetting {
    const char* Class;
    const char* Child;
    const char* Before = "";
};

// Texts that hold no number at all (empty, letters, only child elements, a number no double
// holds) are refused naming the setting and the value; a leading number followed by text keeps
// its reading ("1 unit" is 1). Flags (`flag`) take no trailing text.
inline std::vector<StoredRangeCase> NoNumberCases(const std::vector<NumberSetting>& settings, bool flag = false) {
    std::vector<StoredRangeCase> cases;
    for (const auto& n : settings) {
        RangedSetting s{n.Class, n.Child, "", "", n.Before};
        std::string id = std::string(n.Class).substr(7) + "_" + n.Child + "_";
        cases.push_back({s, "", "", id + "Empty"});
        cases.push_back({s, "abc", "", id + "Letters"});
        cases.push_back({s, "<Value>5</Value>", "", id + "OnlyAChildElement", ""});
        cases.push_back({s, "-", "", id + "OnlyASign"});
        if (!flag) {
            cases.push_back({s, "1" + std::string(400, '0'), "", id + "FourHundredDigits"});
            cases.push_back({s, "1 unit", "1", id + "LeadingNumberFollowedByText"});
        }
    }
    return cases;
}

class StoredRangeTest : public TestTypeFixture, public ::testing::WithParamInterface<StoredRangeCase> {
protected:
    void SetUp() override {
        TestTypeFixture::SetUp();
        tessig::SetErrorService(mErrors);
    }

    void Check() {
        const StoredRangeCase& c = GetParam();
        auto config = com::CreateObjectAs<tessig::IConfigData>(std::string("TessigVandrelK40Test.") + c.Setting.Class);
        std::string child = c.Setting.Child;
        config->Load(Parse("<PlugInData PlugIn=\"VandrelK40\">" + std::string(c.Setting.Before) + "<" + child + ">" +
                           c.Text + "</" + child + "></PlugInData>"),
                     nullptr);
        if (c.Saved.empty()) {
            ASSERT_EQ(mErrors->Reported().size(), 1u) << c.Text;
            const std::string& message = mErrors->Reported()[0].Description;
            EXPECT_NE(message.find("\"" + child + "\""), std::string::npos) << message;
            EXPECT_NE(message.find("\"" + c.Shown + "\""), std::string::npos) << message;
            // The refused value does not stand as the setting: it keeps what it held.
            auto held = com::CreateObjectAs<tessig::IConfigData>(std::string("TessigVandrelK40Test.") + c.Setting.Class);
            held->Load(Parse("<PlugInData PlugIn=\"VandrelK40\">" + std::string(c.Setting.Before) + "</PlugInData>"),
                       nullptr);
            auto document = NewDocument();
            EXPECT_EQ(ChildText(config->Save(document), child), ChildText(held->Save(document), child));
            return;
        }
        EXPECT_TRUE(mErrors->Reported().empty()) << mErrors->Reported()[0].Description;
        auto document = NewDocument();
        auto saved = config->Save(document);
        ASSERT_TRUE(saved);
        EXPECT_EQ(ChildText(saved, child), c.Saved);
    }

    std::shared_ptr<tessig::CErrorService> mErrors = std::make_shared<tessig::CErrorService>();
};

inline std::string CaseName(const ::testing::TestParamInfo<StoredRangeCase>& info) { return info.param.Name; }

}  // namespace vandrel::testing
