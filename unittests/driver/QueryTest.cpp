// The instrument query: the host's scan asks whether the analyzer sits on one serial port.
#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "driver/CVandrelK40Query.h"
#include "driver/IVandrelK40VTi.h"
#include "host/ITessigZKVQuery.h"
#include "platform/com/ClassTable.h"

namespace vandrel {
namespace {

// Adds only a way to create the query object through the class table by its ProgId.
class QueryTest : public DriverFixture {
protected:
    std::shared_ptr<tessig::ITessigZKVQuery> NewQuery() {
        return com::CreateObjectAs<tessig::ITessigZKVQuery>(kVandrelK40QueryProgId);
    }
};

TEST_F(QueryTest, AnalyzerOnThePortGivesTheRecord) {
    // Both models must give the same combined type text. The serial number and firmware stay
    // empty, so the record only says that the analyzer was found.
    for (auto model : {analyzer_sim::AnalyzerModel::K40DP, analyzer_sim::AnalyzerModel::K30D}) {
        Sim().SetModel(model);
        auto record = NewQuery()->QueryMTI(3);
        EXPECT_EQ(record.MtiType, "Vandrel K30D/K40DP");
        EXPECT_EQ(record.SerialNo, "");
        EXPECT_EQ(record.FWVersion, "");
        EXPECT_EQ(record.Found, 1);
    }
    // The log holds the commands of both passes; only the first is checked: IDENT, ended with CR
    // LF.
    auto commands = Sim().Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands[0].Text, "IDENT");
    EXPECT_EQ(commands[0].LineEnd, "\r\n");
}

TEST_F(QueryTest, PortWithoutDeviceGivesAnEmptyRecord) {
    auto query = NewQuery();
    // After a failed query, the accessors must stay empty as well as the record.
    auto record = query->QueryMTI(9);
    EXPECT_EQ(record.MtiType, "");
    EXPECT_EQ(record.Found, 0);
    EXPECT_EQ(query->FWVersion(), "");
    EXPECT_EQ(query->MtiType(), "");
    EXPECT_EQ(query->SerialNo(), "");
}

TEST_F(QueryTest, SilentPortGivesAnEmptyRecordAndClosesThePort) {
    auto query = NewQuery();
    Sim().Silence("IDENT");
    auto record = query->QueryMTI(3);
    EXPECT_EQ(record.Found, 0);
    // The port was closed again: the driver can open it now.
    serial::CommControl comm;
    comm.SetCommPort(3);
    comm.SetPortOpen(true);
    EXPECT_EQ(comm.Status(), serial::kConnected);
}

TEST_F(QueryTest, AnswerWithoutLineEndStillCountsAfterTheTimeOut) {
    Sim().OmitLineEnd("IDENT");
    auto start = std::chrono::steady_clock::now();
    auto record = NewQuery()->QueryMTI(3);
    EXPECT_EQ(record.Found, 1);
    // An answer without its line end is taken only once the settle time and the identification
    // time-out have passed; for example, kSettleTime + 250 − 20 ms at least. The 20 ms allow for
    // timer slack.
    EXPECT_GE(MillisecondsSince(start), CVandrelK40Query::kSettleTime + kTestCommTimeOut - 20);
}

TEST_F(QueryTest, GarbledAnswerIsNotTheAnalyzer) {
    // A reply that is not an identification answer gives Found 0, not a partial match.
    Sim().SetReply("IDENT", std::string("\xff\x01vandrel?", 10));
    EXPECT_EQ(NewQuery()->QueryMTI(3).Found, 0);
}

TEST_F(QueryTest, LineClosedMidAnswerGivesAnEmptyRecord) {
    Sim().CloseMidReply("IDENT");
    EXPECT_EQ(NewQuery()->QueryMTI(3).Found, 0);
}

// A value outside the setting's range is not used: the query keeps its default.
TEST_F(QueryTest, TimeOutFromTheSettings) {
    struct {
        int32_t stored;
        int32_t used;
    } cases[] = {{0, 600}, {-1, 600}, {450, 450}, {30000, 30000}, {30001, 600}, {999999999, 600}};
    for (auto c : cases) {
        SetCommTimeOut(c.stored);
        // A fresh query for each case, so it reads the value just stored.
        EXPECT_EQ(CVandrelK40Query().Timeout(), c.used) << c.stored;
    }
    ::setenv("TESSIG_REGISTRY", (mTempDir + "/empty.xml").c_str(), 1);
    EXPECT_EQ(CVandrelK40Query().Timeout(), 600);
}

}  // namespace
}  // namespace vandrel
