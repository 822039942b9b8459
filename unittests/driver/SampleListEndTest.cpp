// The waveform's sample list is whole only at the line holding its "*" (or "!"), on the serial
// line and on the wireless link alike, against the simulator through the real serial layer and
// the connector's TCP link. Pauses between its lines that are shorter than the reply time never
// end it. A list that stops before its end (without its "*", mid-line, or between whole lines)
// fails the exchange once the reply time has passed since its last part, with the line still
// up: no part of the curve is handed out, the operator is told why, and the next command gets
// its own reply. Both links hold the list to the same longest reply: one that passes it before
// its "*" is garbled, and the exchange fails as soon as it does, however long the analyzer goes on.
#include <gtest/gtest.h>

#include <tuple>

#include "DriverFixture.h"
#include "analyzer-sim/Protocol.h"
#include "driver/MComm.h"
#include "driver/ReplyCollector.h"
#include "platform/connector/ConnectorUtility.h"
#include "platform/ui/MessageBoxes.h"

namespace vandrel {
namespace {

using Clock = std::chrono::steady_clock;

enum class Link { Serial, Wireless };

const char* LinkName(Link link) { return link == Link::Serial ? "Serial" : "Wireless"; }

void PrintTo(Link link, std::ostream* os) { *os << LinkName(link); }

// A row's name: the link, then the case.
template <class Case>
std::string RowName(const ::testing::TestParamInfo<std::tuple<Link, Case>>& info) {
    return std::string(LinkName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).Name;
}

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

// A driver whose channel is open to the simulator on the serial line or the wireless link, the
// analyzer having reported a discharge, so that it has a curve to send.
class SampleListFixture : public DriverFixture {
protected:
    void TearDown() override {
        connector::ConnectorUtility().DisconnectWireless();
        DriverFixture::TearDown();
    }

    analyzer_sim::Simulator& Discharged(Link link) {
        bool wireless = link == Link::Wireless;
        analyzer_sim::Simulator* sim = &Sim();
        if (wireless) {
            UnmapSimulatorPort();
            sim = &StartConnectorSimulator();
        }
        mDriver = NewDriver();
        mDriver->OpenChannel();
        EXPECT_EQ(mDriver->State(), evtiIdle);
        EXPECT_EQ(mDriver->Wireless(), wireless);
        EXPECT_FALSE(mDriver->SendCommand("DREADY", false).ToString().empty());
        return *sim;
    }

    struct ListRead {
        std::string Reply;
        bool Failed = false;
        double ElapsedMs = 0;
    };

    // Asks for the sample list; a failed exchange is the driver's error, and the line stays up.
    ListRead ReadList() {
        ListRead read;
        auto start = Clock::now();
        try {
            read.Reply = mDriver->SendCommand("DWAVEDATA", false).ToString();
        } catch (const com::Error& error) {
            read.Failed = true;
            EXPECT_EQ(error.Number(), eeVTI_Error);
        }
        read.ElapsedMs = MillisecondsSince(start);
        EXPECT_FALSE(mDriver->LineLost());
        return read;
    }

    // The operator is told why, once: in a box on the serial line, in the connector's log on the
    // wireless link (its failures go there, not into a box).
    void ExpectToldOnce(Link link, const std::string& why) {
        const auto& boxes = ui::MessageBoxes::Instance().Shown();
        if (link == Link::Wireless) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_NE(ConnectorLog().find(why), std::string::npos) << ConnectorLog();
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].Text.find(why), std::string::npos) << boxes[0].Text;
        }
    }

    std::shared_ptr<CVandrelK40VTi> mDriver;
};

using Param = std::tuple<Link, ListCase>;

class SampleListEndTest : public SampleListFixture, public ::testing::WithParamInterface<Param> {};

TEST_P(SampleListEndTest, IsWholeOnlyAtItsStar) {
    auto [link, c] = GetParam();
    analyzer_sim::Simulator* sim = &Discharged(link);
    ASSERT_FALSE(HasFailure());

    std::vector<double> samples = sim->Waveform();
    ASSERT_GT(samples.size(), 100u);
    auto half = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::string firstLines = analyzer_sim::FormatWaveform({samples.begin(), half});
    std::string nextLine = analyzer_sim::FormatWaveform({half, samples.end()});
    int32_t replyTime = link == Link::Wireless ? kWirelessReplyTime : c.How == Sending::WithItsStar ? kReplyTimeOut : kShortReplyTime;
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

    ListRead read = ReadList();
    if (c.How == Sending::WithItsStar) {
        EXPECT_FALSE(read.Failed);
        EXPECT_EQ(Without(read.Reply, "\r\n"), analyzer_sim::FormatWaveform(samples) + "*");
        EXPECT_GE(read.ElapsedMs, 2 * c.GapMs);  // both pauses were waited through
        EXPECT_TRUE(ui::MessageBoxes::Instance().Shown().empty());
    } else {
        EXPECT_TRUE(read.Failed) << "handed out " << read.Reply.size() << " characters";
        EXPECT_GE(read.ElapsedMs, replyTime);
        ExpectToldOnce(link, kUnfinished);
    }
    // The line is still the analyzer's: the next command gets its own reply, not the rest of a
    // list.
    EXPECT_EQ(mDriver->SendCommand("DEFLOAD=050", false).ToString(), "*\r\n");
    mDriver->CloseChannel();
}

INSTANTIATE_TEST_SUITE_P(Lists, SampleListEndTest,
                         ::testing::Combine(::testing::Values(Link::Serial, Link::Wireless), ::testing::ValuesIn(kSampleListEnds)),
                         RowName<ListCase>);

// The longest reply bounds the list on both links alike: the largest list the serial line keeps
// is kept whole on the wireless link too, and a list that passes the bound, with or without its
// "*", is a garbled reply on both.
struct BoundCase {
    const char* Name;
    size_t Samples;
    int Lines;
    int GapMs;  // between the list's lines
    bool Star;  // the list ends with its "*"
    bool Whole;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.Name; }

// 10,920 samples in six lines and the "*" line make exactly the longest reply (one sample of
// seven characters, the others of six, see BoundList).
const BoundCase kBounds[] = {
    {"LargestWholeList", 10920, 6, 50, true, true},
    {"OneSamplePastTheBound", 10921, 6, 50, true, false},
    // A faulty analyzer that goes on sending 100 samples every 3 ms for ten seconds, never its
    // "*": to the reader it never ends.
    {"EndlessWithoutItsStar", 333300, 3333, 3, false, false},
};

std::vector<double> BoundList(size_t count) {
    std::vector<double> samples(count, 12.5);
    samples.front() = -12.5;
    return samples;
}

using BoundParam = std::tuple<Link, BoundCase>;

class SampleListBoundTest : public SampleListFixture, public ::testing::WithParamInterface<BoundParam> {};

TEST_P(SampleListBoundTest, IsTheLongestReplyOnBothLinks) {
    auto [link, c] = GetParam();
    auto& sim = Discharged(link);
    ASSERT_FALSE(HasFailure());
    std::vector<double> samples = BoundList(c.Samples);
    std::string list = analyzer_sim::FormatWaveform(samples);
    size_t bytes = list.size() + 2 * static_cast<size_t>(c.Lines) + (c.Star ? 3 : 0);
    if (c.Whole) ASSERT_EQ(bytes, kLongestReply);
    else ASSERT_GT(bytes, kLongestReply);
    sim.SetWaveform(samples);
    sim.SetWaveformLines(c.Lines, c.GapMs);
    if (!c.Star) sim.SetWaveformTrailer("");

    ListRead read = ReadList();
    if (c.Whole) {
        EXPECT_FALSE(read.Failed);
        EXPECT_EQ(Without(read.Reply, "\r\n"), list + "*");
        EXPECT_TRUE(ui::MessageBoxes::Instance().Shown().empty());
        EXPECT_EQ(mDriver->SendCommand("DEFLOAD=050", false).ToString(), "*\r\n");
    } else {
        EXPECT_TRUE(read.Failed) << "handed out " << read.Reply.size() << " characters";
        ExpectToldOnce(link, "the reply is garbled");
    }
    // The endless list fails once it passes the bound, a small part of the way into what the
    // analyzer sends.
    if (!c.Star) {
        EXPECT_LT(read.ElapsedMs, c.Lines * c.GapMs / 2.0);
    }
    mDriver->CloseChannel();
}

INSTANTIATE_TEST_SUITE_P(Bounds, SampleListBoundTest,
                         ::testing::Combine(::testing::Values(Link::Serial, Link::Wireless), ::testing::ValuesIn(kBounds)),
                         RowName<BoundCase>);

}  // namespace
}  // namespace vandrel
