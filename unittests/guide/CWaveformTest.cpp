/*
 * Exercises CWaveform, which turns an analyzer reply of comma-separated fields into float samples
 * through Initialize, reports them through Values and ValueCount, and stores them in a "Waveform"
 * element through Save and Load. The plain tests parse replies. WaveformStoreTest runs on
 * GuideFixture to save, reload and reparse elements. WaveformFailureTest also installs a
 * CErrorService, so the errors Save raises and the reports Load makes can be counted.
 */
#include "guide/CWaveform.h"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

// Here the five- and six-character fields keep their own number, and the one-character "x" takes
// the number of "013.7" before it. The trailing comma adds no sample, so four samples give a
// ValueCount of 3, one less than the sample count.
TEST(CWaveformTest, ReplyFieldsOfWrongLengthTakeTheNumberOfTheFieldBefore) {
    CWaveform waveform;
    waveform.Initialize(com::Variant("12.50,013.7,x,100.25,"));
    EXPECT_EQ(waveform.ValueCount(), 3);
    std::vector<float> values = waveform.Values();
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[0], 12.5f);
    EXPECT_FLOAT_EQ(values[1], 13.7f);
    EXPECT_FLOAT_EQ(values[2], 13.7f);
    EXPECT_FLOAT_EQ(values[3], 100.25f);
}

// The three-character "1.5" has no field before it and so becomes 0. Yet "12.5" after it takes
// 1.5, the number read from that field's text, not the 0 stored for it.
TEST(CWaveformTest, FourCharacterFieldTakesTheNumberOfAGarbledFieldBefore) {
    CWaveform waveform;
    waveform.Initialize(com::Variant("1.5,12.5,30.00,"));
    std::vector<float> values = waveform.Values();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 0.0f);  // nothing before the first field
    EXPECT_FLOAT_EQ(values[1], 1.5f);  // the field before, whatever its length
    EXPECT_FLOAT_EQ(values[2], 30.0f);
}

// Each field loses its spaces and CR/LF before its length is judged, so " 12.50\r\n" counts as the
// five-character "12.50". The last segment is blank once trimmed and adds no sample.
TEST(CWaveformTest, LineEndsAndBlanksAroundFieldsAreRemoved) {
    CWaveform waveform;
    waveform.Initialize(com::Variant(" 12.50\r\n, 13.75 ,\r\n20.00\r\n,\r\n"));
    std::vector<float> values = waveform.Values();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 12.5f);
    EXPECT_FLOAT_EQ(values[1], 13.75f);
    EXPECT_FLOAT_EQ(values[2], 20.0f);
}

TEST(CWaveformTest, ReplyWithoutCommaGivesNoSamples) {
    CWaveform waveform;
    waveform.Initialize(com::Variant("!0020"));
    // Without a comma there are no samples and ValueCount is -1, unlike the 0 of a new waveform
    // below.
    EXPECT_EQ(waveform.ValueCount(), -1);
    EXPECT_TRUE(waveform.Values().empty());
}

TEST(CWaveformTest, NewWaveformIsEmptyAndNotPrinted) {
    CWaveform waveform;
    EXPECT_EQ(waveform.Resolution(), 250);
    EXPECT_EQ(waveform.ValueCount(), 0);
    EXPECT_FALSE(waveform.IncludeInReport());
}

}  // namespace
}  // namespace vandrel

#include "GuideFixture.h"
#include "host/CProtocol.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"

namespace vandrel {
namespace {

class WaveformStoreTest : public GuideFixture {};

TEST_F(WaveformStoreTest, SavedElementLoadsBackUnchanged) {
    // Both flag values go through the same round trip, so "True" and "False" are each written and
    // read back.
    for (bool include : {true, false}) {
        CWaveform waveform;
        // "x" takes 13.7 while the negative and leading-zero six-character fields keep their
        // numbers, so the round trip covers a substituted sample as well as plain ones.
        waveform.Initialize(com::Variant("12.50,013.7,x,100.25,-3.125,000.01,"));
        waveform.SetIncludeInReport(include);
        auto document = tessig::CreateXmlDocument();
        auto element = waveform.Save(document);
        ASSERT_TRUE(element);
        EXPECT_EQ(element->Name(), "Waveform");
        ASSERT_TRUE(element->FindChild("PrintWaveform", 0));
        EXPECT_EQ(element->FindChild("PrintWaveform", 0)->Text(), include ? "True" : "False");

        CWaveform loaded;
        // Load accepts a null log here.
        loaded.Load(element, nullptr);
        EXPECT_EQ(loaded.ValueCount(), waveform.ValueCount());
        EXPECT_EQ(loaded.Values(), waveform.Values());
        EXPECT_EQ(loaded.IncludeInReport(), include);
        // And once more through the stored text of a whole document.
        document->SetDocumentElement(element);
        auto reread = tessig::CreateXmlDocument();
        reread->LoadXml(document->Xml());
        CWaveform again;
        again.Load(reread->DocumentElement(), nullptr);
        EXPECT_EQ(again.Values(), waveform.Values());
    }
}

TEST_F(WaveformStoreTest, SampleTextIsJoinedByCommasWithoutSpaces) {
    CWaveform waveform;
    waveform.Initialize(com::Variant("12.50,013.7,100.25,"));
    auto element = waveform.Save(tessig::CreateXmlDocument());
    // Saved text uses the shortest form of each float ("12.50" becomes "12.5"), joins the samples
    // with commas and ends without a trailing comma.
    EXPECT_EQ(element->Text(), "12.5,13.7,100.25");
}

// A never-initialized waveform and one whose reply had no comma both make Save return null rather
// than an empty element.
TEST_F(WaveformStoreTest, WaveformWithoutSamplesSavesNothing) {
    CWaveform empty;
    EXPECT_FALSE(empty.Save(tessig::CreateXmlDocument()));
    CWaveform noComma;
    noComma.Initialize(com::Variant("garbage"));
    EXPECT_FALSE(noComma.Save(tessig::CreateXmlDocument()));
}

TEST_F(WaveformStoreTest, PrintFlagIsReadOnlyFromAnExactTrue) {
    auto document = tessig::CreateXmlDocument();
    struct Case {
        const char* child;  // nullptr: no child
        bool include;
    };
    // Only the exact text "True" turns the flag on; a missing child, lower case or "1" leave it
    // off.
    for (Case c : {Case{nullptr, false}, Case{"true", false}, Case{"True", true}, Case{"1", false}}) {
        auto element = document->CreateElement("Waveform");
        element->SetText("1,2,3");
        if (c.child) element->AddTextElement("PrintWaveform", c.child);
        CWaveform waveform;
        waveform.Load(element, nullptr);
        EXPECT_EQ(waveform.IncludeInReport(), c.include) << (c.child ? c.child : "(none)");
        // Stored text "1,2,3" has no trailing comma, so all three fields count and ValueCount is
        // 2. The one-character fields do not stop the load.
        EXPECT_EQ(waveform.ValueCount(), 2);
    }
}

TEST_F(WaveformStoreTest, LoadOpensAndClosesOneLogGroup) {
    auto log = std::make_shared<tessig::CProtocol>();
    auto element = tessig::CreateXmlDocument()->CreateElement("Waveform");
    element->SetText("1.5,2.5");
    CWaveform waveform;
    waveform.Load(element, log);
    // "1.5,2.5" gives ValueCount 1. The log must end with no group left open and exactly one group
    // line.
    EXPECT_EQ(waveform.ValueCount(), 1);
    EXPECT_TRUE(log->OpenGroups().empty());
    int groups = 0;
    for (const auto& line : log->Lines()) groups += line.IsGroup ? 1 : 0;
    EXPECT_EQ(groups, 1);
}

}  // namespace
}  // namespace vandrel

#include "host/CErrorService.h"

namespace vandrel {
namespace {

// A document that cannot make elements.
class RefusingDocument : public tessig::IXmlDocument {
public:
    // CreateElement returns null, which makes Save fail; the other members do nothing, so only
    // element creation matters.
    std::shared_ptr<tessig::IXmlElement> CreateElement(const std::string&) override { return nullptr; }
    std::shared_ptr<tessig::IXmlElement> DocumentElement() override { return nullptr; }
    void SetDocumentElement(const std::shared_ptr<tessig::IXmlElement>&) override {}
    std::string Xml() override { return {}; }
    void LoadXml(const std::string&) override {}
};

class WaveformFailureTest : public GuideFixture {
protected:
    // A fresh CErrorService, installed after the fixture's own setup, lets each test read what
    // Save raised and what Load reported.
    void SetUp() override {
        GuideFixture::SetUp();
        mErrors = std::make_shared<tessig::CErrorService>();
        tessig::SetErrorService(mErrors);
    }
    std::shared_ptr<tessig::CErrorService> mErrors;
};

TEST_F(WaveformFailureTest, SaveRaisesWhenTheDocumentMakesNoElement) {
    CWaveform waveform;
    waveform.Initialize(com::Variant("12.50,13.70,"));
    try {
        waveform.Save(std::make_shared<RefusingDocument>());
        FAIL() << "no error";
    } catch (const com::Error& error) {
        // Save raises a com::Error carrying this code and also records the raise, with its section
        // and severity, in the error service.
        EXPECT_EQ(error.Number(), com::ErrorCode(0x8004A3EC));
    }
    ASSERT_FALSE(mErrors->Raised().empty());
    EXPECT_EQ(mErrors->Raised().front().Section, "VandrelK40");
    EXPECT_EQ(mErrors->Raised().front().Severity, 3);
}

TEST_F(WaveformFailureTest, LoadOfNothingReportsClosesTheGroupAndEmpties) {
    auto log = std::make_shared<tessig::CProtocol>();
    CWaveform waveform;
    waveform.Initialize(com::Variant("12.50,13.70,20.00,"));
    // A null element is reported once and clears the samples loaded before. The log group that
    // Load opened is still closed.
    waveform.Load(nullptr, log);
    EXPECT_EQ(waveform.ValueCount(), 0);
    EXPECT_TRUE(log->OpenGroups().empty());
    ASSERT_EQ(mErrors->Reported().size(), 1u);
    EXPECT_EQ(mErrors->Reported().front().ReportedBy, "TessigVandrelK40Test.CWaveForm");
}

}  // namespace
}  // namespace vandrel

namespace vandrel {
namespace {

// A number beyond what a sample holds would be stored as a text that reads back as another
// number: from the analyzer it is garbled (it takes the number of the field before it), in a
// stored document it fails the load.
TEST(CWaveformTest, ReplyFieldBeyondASamplesRangeTakesTheNumberOfTheFieldBefore) {
    CWaveform waveform;
    // "1.0e39" is beyond a float and takes 12.5 from the field before it. "-9e999" is beyond range
    // too and takes that field's number, which counts as 0 because it could not be read as a
    // sample. Hence {12.5, 12.5, 0, 13.7}.
    waveform.Initialize(com::Variant("12.50,1.0e39,-9e999,13.70,"));
    ASSERT_EQ(waveform.ValueCount(), 3);
    EXPECT_EQ(waveform.Values(), (std::vector<float>{12.5f, 12.5f, 0.0f, 13.7f}));
}

TEST_F(WaveformFailureTest, StoredSampleBeyondASamplesRangeFailsTheLoad) {
    auto document = tessig::CreateXmlDocument();
    auto element = document->CreateElement("Waveform");
    element->SetText("12.5,1e39,13.7");
    CWaveform waveform;
    // A stored sample beyond range fails the whole load: no sample is kept, so Save returns null,
    // and the single report names the offending text.
    waveform.Load(element, nullptr);
    EXPECT_EQ(waveform.ValueCount(), 0);
    EXPECT_EQ(waveform.Save(document), nullptr);  // nothing half-read is stored again
    ASSERT_EQ(mErrors->Reported().size(), 1u);
    EXPECT_NE(mErrors->Reported().front().Description.find("1e39"), std::string::npos);
}

}  // namespace
}  // namespace vandrel
