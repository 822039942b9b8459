/*
 * Tests the host's error service through the test fixture's Errors() record. Raise always throws a
 * com::Error that carries the number, the source and a description looked up by section and
 * number, and it records each call with its severity and section. Raise with an empty section,
 * number 0 and an empty source passes on the error being handled, or throws eeNoErrorInHand when
 * there is none. Report records the error without throwing and calls the listener at once,
 * including for reports made from inside the listener.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/HostFixture.h"
#include "host/HostErrors.h"
#include "host/Services.h"
#include "platform/com/ErrorNumbers.h"

namespace tessig {
namespace {

using ErrorService = tessig::test::HostFixture;

// One row holds the arguments passed to Raise and the description expected back for that section
// and number.
struct RaiseCase {
    const char* section;
    int32_t number;
    const char* source;
    int32_t severity;
    const char* description;
};

TEST_F(ErrorService, RaiseThrowsTheErrorWithItsNumberSourceAndDescription) {
    // The last row's number has no text of its own, so the expected description is built from its
    // hex form and the section.
    const RaiseCase cases[] = {
        {"VandrelK40", com::errors::eeMeasurementLoad, "TessigVandrelK40Test.CMeasurement", 4,
         "The measurement cannot be loaded"},
        {"VandrelK40", com::errors::eeVTI_Error, "TessigVandrelK40VTI.CVandrelK40VTi", 3,
         "The analyzer does not answer or reported an error"},
        {"VandrelK40", com::ErrorCode(0x8004A999), "X.Y", 1, "Error 0x8004A999 (VandrelK40)"},
    };
    for (const RaiseCase& c : cases) {
        try {
            tessig::ErrorService()->Raise(c.section, c.number, c.source, c.severity);
            // This is reached only if Raise returns, and Raise must always throw.
            FAIL() << "Raise returned";
        } catch (const com::Error& error) {
            EXPECT_EQ(error.Number(), c.number);
            EXPECT_EQ(error.Source(), c.source);
            EXPECT_EQ(error.Description(), c.description);
        }
    }
    // A throwing Raise is still recorded, so three rows give three entries in order, and the first
    // keeps its severity 4 and its section.
    ASSERT_EQ(Errors().Raised().size(), 3u);
    EXPECT_EQ(Errors().Raised()[0].Severity, 4);
    EXPECT_EQ(Errors().Raised()[0].Section, "VandrelK40");
}

TEST_F(ErrorService, PassOnFormRethrowsTheErrorInHandUnchanged) {
    try {
        try {
            throw com::Error(com::errors::eeNotResult, "CResultEnergy", "own text");
        } catch (const com::Error&) {
            // Section "" with number 0 means "pass on": the arguments are ignored and the caught
            // error is rethrown as it is.
            tessig::ErrorService()->Raise("", 0, "", 1);
        }
        FAIL() << "not passed on";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), com::errors::eeNotResult);
        EXPECT_EQ(error.Source(), "CResultEnergy");
        EXPECT_EQ(error.Description(), "own text");
    }
}

TEST_F(ErrorService, PassOnInsideANestedCallOfTheHandlerStillPassesTheError) {
    // The handler runs inside the catch block, so the exception is still being handled there and
    // can be passed on from a nested call.
    auto handler = [] { tessig::ErrorService()->Raise("", 0, "", 1); };
    try {
        try {
            tessig::ErrorService()->Raise("VandrelK40", com::errors::eeResultCreate, "CResultEnergy", 3);
        } catch (const com::Error&) {
            handler();
        }
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), com::errors::eeResultCreate);
    }
}

TEST_F(ErrorService, PassOnWithoutAnErrorInHandIsAnErrorNotACrash) {
    try {
        tessig::ErrorService()->Raise("", 0, "", 1);
        FAIL();
    } catch (const com::Error& error) {
        // With nothing being handled, Raise throws the host's own error number instead of
        // rethrowing.
        EXPECT_EQ(error.Number(), errors::eeNoErrorInHand);
    }
}

TEST_F(ErrorService, ReportRecordsAndReturns) {
    com::Error error(com::errors::eeCatalogueFile, "Tessig.XmlDocument", "x.mpc: no root element at line 1, column 1");
    tessig::ErrorService()->Report(error, "TessigVandrelK40.CVandrelK40PlugIn");
    tessig::ErrorService()->Report(com::Error(5, "a", "b"), "CMeasurement");
    ASSERT_EQ(Errors().Reported().size(), 2u);
    EXPECT_EQ(Errors().Reported()[0].Number, com::errors::eeCatalogueFile);
    EXPECT_EQ(Errors().Reported()[0].Source, "Tessig.XmlDocument");
    EXPECT_EQ(Errors().Reported()[0].ReportedBy, "TessigVandrelK40.CVandrelK40PlugIn");
    EXPECT_EQ(Errors().Reported()[0].Description, error.Description());
    EXPECT_EQ(Errors().Reported()[1].ReportedBy, "CMeasurement");
    // Reports are kept apart from raises.
    EXPECT_TRUE(Errors().Raised().empty());
}

// A host shows reported errors as they come; a listener that reports again (an error while
// showing one) is heard too and leaves the record whole.
TEST_F(ErrorService, AListenerHearsEveryReportAsItComes) {
    std::vector<std::string> heard;
    Errors().SetListener([&](const CErrorService::Entry& entry) {
        heard.push_back(entry.ReportedBy + ": " + entry.Description);
        // Reporting again only on the first call ends the recursion: the nested report raises
        // heard.size() to 2, so it does not report again.
        if (heard.size() == 1) tessig::ErrorService()->Report(com::Error(7, "b", "while showing"), "host");
    });
    tessig::ErrorService()->Report(com::Error(5, "a", "\"High\" has Value=\"2,000\", which is not a number"), "CLimitData");
    // Clearing the listener stops the calls, but later reports are still recorded, which gives
    // three entries and two heard.
    Errors().SetListener(nullptr);
    tessig::ErrorService()->Report(com::Error(6, "c", "unheard"), "x");
    EXPECT_EQ(heard, (std::vector<std::string>{"CLimitData: \"High\" has Value=\"2,000\", which is not a number",
                                               "host: while showing"}));
    EXPECT_EQ(Errors().Reported().size(), 3u);
}

}  // namespace
}  // namespace tessig
