// Reading the analyzer's identity at the end of a run, against the analyzer simulator on a
// pseudo-terminal through the real driver and serial layer.
#include <gtest/gtest.h>

#include <chrono>

#include "driver/IVandrelK40VTi.h"
#include "host/Services.h"
#include "model/CMtiData2.h"
#include "model/MMiscUtils.h"
#include "testtypes/frame/AnalyzerIdentity.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "support/SimulatorFixture.h"

namespace vandrel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class AnalyzerIdentity : public SimulatorFixture {
protected:
    void SetUp() override {
        SimulatorFixture::SetUp();
        tessig::ResetServices();
        TestLibrary().Reset();
        vti = com::CreateObjectAs<IVandrelK40VTi>(kVandrelK40VTiProgId);
        vti->OpenChannel();
        ClearCommandLog();
        mti = std::make_shared<CMtiData2>();
    }
    void TearDown() override {
        if (vti) vti->CloseChannel();
        vti.reset();
        TestLibrary().Reset();
        SimulatorFixture::TearDown();
    }
    // The record as a run found it before it read the analyzer (the guide panel's record).
    void PresetRecord() {
        mti->SetMtiType("VANDREL K40DP");
        mti->SetSerialNo("OLD-SERIAL");
        mti->SetFWVersion("0.99");
        SetFirmwareVersion("0.99");
    }
    // An exchange that did not identify the analyzer leaves no record: the run's result names
    // no analyzer rather than the one the run started with. The record itself (the guide
    // panel's) and the firmware version are left as they were.
    void ExpectNoAnalyzerNamed() {
        auto before = mti;
        ReadAnalyzerIdentity(mti, vti);
        EXPECT_EQ(mti, nullptr);
        EXPECT_EQ(before->SerialNo(), "OLD-SERIAL");
        EXPECT_EQ(GetFirmwareVersion(), "0.99");
    }

    std::shared_ptr<IVandrelK40VTi> vti;
    std::shared_ptr<CMtiData2> mti;
};

TEST_F(AnalyzerIdentity, ExitThenIdentThenSerialNumberWithTheirWaits) {
    Sim().SetSerialNumber("40012345");
    Sim().SetFirmwareVersion("1.02A");
    auto start = Clock::now();
    ReadAnalyzerIdentity(mti, vti);

    auto commands = Sim().Commands();
    ASSERT_EQ(commands.size(), 3u) << CommandLogText();
    EXPECT_EQ(commands[0].Text, "EXIT");
    EXPECT_EQ(commands[0].LineEnd, "\r");
    EXPECT_EQ(commands[1].Text, "IDENT");
    EXPECT_EQ(commands[1].LineEnd, "\n");
    EXPECT_EQ(commands[2].Text, "SN");
    EXPECT_EQ(commands[2].LineEnd, "\n");
    // 100 ms before "EXIT" for the analyzer to finish the test's last exchange, 50 ms after
    // its acceptance before the identity questions.
    EXPECT_GE(commands[0].Time - start, 100ms);
    EXPECT_GE(commands[1].Time - commands[0].Time, 50ms);

    EXPECT_EQ(mti->MtiType(), "VANDREL K40DP");
    EXPECT_EQ(mti->FWVersion(), "1.02A");
    EXPECT_EQ(mti->SerialNo(), "40012345");
    EXPECT_EQ(GetFirmwareVersion(), "1.02A");
}

TEST_F(AnalyzerIdentity, TheSmallerModelIsAcceptedToo) {
    Sim().SetModel(analyzer_sim::AnalyzerModel::K30D);
    Sim().SetSerialNumber("30000777");
    ReadAnalyzerIdentity(mti, vti);
    EXPECT_EQ(mti->MtiType(), "VANDREL K30D");
    EXPECT_EQ(mti->SerialNo(), "30000777");
}

// Fault: a refused "EXIT" kept the record the run started with, and the result named the
// analyzer of an earlier run.
TEST_F(AnalyzerIdentity, ARefusedExitSendsNothingMoreAndNamesNoAnalyzer) {
    PresetRecord();
    Sim().ReplyError("EXIT", 3);
    ExpectNoAnalyzerNamed();
    EXPECT_EQ(SentCommands(), std::vector<std::string>{"EXIT"}) << CommandLogText();
}

TEST_F(AnalyzerIdentity, AnotherProductNamesNoAnalyzer) {
    PresetRecord();
    Sim().SetReply("IDENT", "ACME DEFIBTESTER,3.1");
    ExpectNoAnalyzerNamed();
    // Both questions were asked, but the answer names no Vandrel analyzer.
    EXPECT_EQ(SentCommands(), (std::vector<std::string>{"EXIT", "IDENT", "SN"})) << CommandLogText();
}

TEST_F(AnalyzerIdentity, ASilentIdentNamesNoAnalyzer) {
    PresetRecord();
    Sim().Silence("IDENT");
    ExpectNoAnalyzerNamed();
}

TEST_F(AnalyzerIdentity, ASilentExitNamesNoAnalyzerAndSaysItGotNoAnswer) {
    PresetRecord();
    Sim().Silence("EXIT");
    auto before = mti;
    EXPECT_FALSE(ReadAnalyzerIdentity(mti, vti));
    EXPECT_EQ(mti, nullptr);
    EXPECT_EQ(before->SerialNo(), "OLD-SERIAL");
}

TEST_F(AnalyzerIdentity, FirmwareWithoutLineEndKeepsAllItsCharacters) {
    // A reply cut short by the time-out has no CR LF: "1.02A" must not become "1.0".
    Sim().SetFirmwareVersion("1.02A");
    Sim().OmitLineEnd("IDENT");
    ReadAnalyzerIdentity(mti, vti);
    EXPECT_EQ(mti->MtiType(), "VANDREL K40DP");
    EXPECT_EQ(mti->FWVersion(), "1.02A");
    EXPECT_EQ(GetFirmwareVersion(), "1.02A");
}

TEST_F(AnalyzerIdentity, ARecordIsMadeWhenTheRunHadNone) {
    std::shared_ptr<CMtiData2> none;
    ReadAnalyzerIdentity(none, vti);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->MtiType(), "VANDREL K40DP");
}

// What the analyzer answered to "SN" and what the record keeps: an error reply or a garbled
// line is no serial number, and a record without one is never registered.
struct SerialCase {
    const char* name;
    std::string reply;
    std::string recorded;
};

void PrintTo(const SerialCase& c, std::ostream* os) { *os << c.name; }

class AnalyzerSerialReply : public AnalyzerIdentity, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(AnalyzerSerialReply, RecordsOnlyARealSerialNumber) {
    PresetRecord();
    Sim().SetReply("SN", GetParam().reply);
    ReadAnalyzerIdentity(mti, vti);
    EXPECT_EQ(mti->MtiType(), "VANDREL K40DP");
    EXPECT_EQ(mti->SerialNo(), GetParam().recorded);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyzerSerialReply,
                         ::testing::Values(SerialCase{"Plain", "40012345", "40012345"},
                                           SerialCase{"ErrorReply", "!0020", ""},
                                           SerialCase{"ControlCharacters", std::string("40\x01\x02" "12"), ""},
                                           SerialCase{"Escape", std::string("\x1b[2J40012345"), ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vandrel
