// The waveform's sample list is whole only at the line holding its "*" (or "!"), on the serial
// line and on the wireless link alike, against the simulator through the real serial layer and
// the connector's TCP link. Pauses between its lines that are shorter than the reply time never
// end it. A list that stops before its end (without its "*", mid-line, or between whole lines)
// fails the exchange once the reply time has passed since its last part, with the line still
// up: no part of the curve is handed out, the operator is told why, and the next command gets
// its own reply.
#include <gtest/gtest.h>

#include <tuple>

#include "DriverFixture.h"
#include "analyzer-sim/Protocol.h"
#include "driver/MComm.h"
#include "platform/connector/ConnectorUtility.h"
#include "platform/ui/MessageBoxes.h"

namespace vandrel {
namespace {

using Clock = std::chrono::steady_clock;

enum class Link { Serial, Wireless };

enum class Sending { WithItsStar, WithoutItsStar, StoppingMidLine, StoppingBetweenWholeLines };

struct ListCase {
    const char* Name;
    Sending How;
    int GapMs = 0;  // between the list's lines
};

const ListCase kSampleListEnds[] = {
    {"WithItsStarAndPausesOf450ms", Sending::WithItsStar, 450},
    {"WithItsStarAndPausesOf1s", Sending::WithItsStar, 1000},
    {"WithoutItsStar", Sending::WithoutItsStar},
    {"StoppingMidLine", Sending::StoppingMidLine},
    {"StoppingBetweenWholeLines", Sending::StoppingBetweenWholeLines},
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.Name; }

// The serial link's reply time is the test's to set: the analyzer's full time where the list
// pauses, a short one where it stops, so those rows end soon. The driver gives the connector
// two and a half seconds.
constexpr int32_t kShortReplyTime = 600;
constexpr int32_t kWirelessReplyTime = 2500;

constexpr const char* kUnfinished = "did not finish its sample list";

using Param = std::tuple<Link, ListCase>;

class SampleListEndTest : public DriverFixture, public ::testing::WithParamInterface<Param> {
protected:
    void TearDown() override {
        connector::ConnectorUtility().DisconnectWireless();
        DriverFixture::TearDown();
    }
};

TEST_P(SampleListEndTest, IsWholeOnlyAtItsStar) {
    auto [link, c] = GetParam();
    bool wireless = link == Link::Wireless;
    analyzer_sim::Simulator* sim = &Sim();
    if (wireless) {
        UnmapSimulatorPort();
        sim = &StartConnectorSimulator();
    }
    auto driver = NewDriver();
    driver->OpenChannel();
    ASSERT_EQ(driver->State(), evtiIdle);
    ASSERT_EQ(driver->Wireless(), wireless);
    ASSERT_FALSE(driver->SendCommand("DREADY", false).ToString().empty());

    std::vector<double> samples = sim->Waveform();
    ASSERT_GT(samples.size(), 100u);
    auto half = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::string firstLines = analyzer_sim::FormatWaveform({samples.begin(), half});
    std::string nextLine = analyzer_sim::FormatWaveform({half, samples.end()});
    int32_t replyTime = wireless ? kWirelessReplyTime : c.How == Sending::WithItsStar ? kReplyTimeOut : kShortReplyTime;
    SerialLink().ReplyTimeOut = replyTime;
    switch (c.How) {
        case Sending::WithItsStar: sim->SetWaveformLines(3, c.GapMs); break;
        case Sending::WithoutItsStar:
            sim->SetWaveformLines(10);
            sim->SetWaveformTrailer("");
            break;
        case Sending::StoppingMidLine:
            sim->SetReply("DWAVEDATA", firstLines + "\r\n" + nextLine.substr(0, nextLine.size() / 2), 1);
            sim->OmitLineEnd("DWAVEDATA", 1);
            break;
        case Sending::StoppingBetweenWholeLines: sim->SetReply("DWAVEDATA", firstLines, 1); break;
    }

    auto start = Clock::now();
    std::string reply;
    bool failed = false;
    try {
        reply = driver->SendCommand("DWAVEDATA", false).ToString();
    } catch (const com::Error& error) {
        failed = true;
        EXPECT_EQ(error.Number(), eeVTI_Error);
    }
    double elapsed = MillisecondsSince(start);
    EXPECT_FALSE(driver->LineLost());

    const auto& boxes = ui::MessageBoxes::Instance().Shown();
    if (c.How == Sending::WithItsStar) {
        EXPECT_FALSE(failed);
        EXPECT_EQ(Without(reply, "\r\n"), analyzer_sim::FormatWaveform(samples) + "*");
        EXPECT_GE(elapsed, 2 * c.GapMs);  // both pauses were waited through
        EXPECT_TRUE(boxes.empty());
    } else {
        EXPECT_TRUE(failed) << "handed out " << reply.size() << " characters";
        EXPECT_GE(elapsed, replyTime);
        if (wireless) {
            // The connector's failures go to its log, not into a box.
            EXPECT_TRUE(boxes.empty());
            EXPECT_NE(ConnectorLog().find(kUnfinished), std::string::npos) << ConnectorLog();
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].Text.find(kUnfinished), std::string::npos) << boxes[0].Text;
        }
    }
    // The line is still the analyzer's: the next command gets its own reply, not the rest of a
    // list.
    EXPECT_EQ(driver->SendCommand("DEFLOAD=050", false).ToString(), "*\r\n");
    driver->CloseChannel();
}

INSTANTIATE_TEST_SUITE_P(Lists, SampleListEndTest,
                         ::testing::Combine(::testing::Values(Link::Serial, Link::Wireless), ::testing::ValuesIn(kSampleListEnds)),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             return std::string(std::get<0>(info.param) == Link::Serial ? "Serial_" : "Wireless_") +
                                    std::get<1>(info.param).Name;
                         });

}  // namespace
}  // namespace vandrel
