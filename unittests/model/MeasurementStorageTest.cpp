// The stored "Measurement" element: written, read back unchanged, and refused when it is not one.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "host/CProtocol.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/IXmlHelper.h"
#include "model/CMeasurement.h"
#include "platform/com/ErrorNumbers.h"

namespace vandrel {
namespace {

// Fixture for the storage tests. It holds one document for every Save, plus helpers that turn an
// element into text and text back into an element.
class MeasurementStorage : public test::ModelTest {
protected:
    // Gives the XML of an element by hanging it under a "Copy" root in a new document. Two saved
    // elements can then be compared as whole strings.
    std::string XmlOf(const std::shared_ptr<tessig::IXmlElement>& element) {
        auto document = tessig::CreateXmlDocument();
        auto copy = document->CreateElement("Copy");
        document->SetDocumentElement(copy);
        copy->AppendChild(element);
        return document->Xml();
    }
    // Loads the text into a new document and returns its root. The document is held in keep so it
    // outlives Parse, and each call replaces the document held before.
    std::shared_ptr<tessig::IXmlElement> Parse(const std::string& xml) {
        auto document = tessig::CreateXmlDocument();
        document->LoadXml(xml);
        keep = document;
        return document->DocumentElement();
    }
    // The document that Save writes into. It is new in each test because gtest builds a fixture
    // per test.
    std::shared_ptr<tessig::IXmlDocument> document = tessig::CreateXmlDocument();
    std::shared_ptr<tessig::IXmlDocument> keep;
};

// Compares the seven readable properties one by one. The preset, limits and value format are not
// compared.
void ExpectSame(CMeasurement& a, CMeasurement& b) {
    EXPECT_EQ(a.Key(), b.Key());
    EXPECT_EQ(a.DescriptionText(), b.DescriptionText());
    EXPECT_EQ(a.Value(), b.Value());
    EXPECT_EQ(a.ValueType(), b.ValueType());
    EXPECT_EQ(a.Unit(), b.Unit());
    EXPECT_EQ(a.Status(), b.Status());
    EXPECT_EQ(a.StatusNote(), b.StatusNote());
}

TEST_F(MeasurementStorage, SavedMeasurementsLoadBackUnchanged) {
    struct Case {
        const char* key;
        const char* description;
        com::Variant value;
        int32_t type;
        const char* unit;
        int32_t status;
    };
    // The cases cover a single, a double, an integer, a verdict text, a plain text and an empty
    // variant. PAIN, TYPE and PDM have an empty unit, and TYPE also has an empty description.
    const Case cases[] = {
        {"ENGY", "20120::Energy", 98.7f, ervMeasured, "J", emsFailed},
        {"CHTI3", "20125::Charge Time", 12.345, ervMeasured, "s", emsPassed},
        {"ECGM", "20127::ECG Monitor", int32_t{72}, ervNumber, "BPM", emsPassed},
        {"PAIN", "Pacer interactive", "Pass", ervYesNo, "", emsPassed},
        {"TYPE", "", "Biphasic", ervText, "", emsNotJudged},
        {"PDM", "Demand", com::Variant(), ervText, "", emsNotJudged},
    };
    // Each case is built, saved and checked for element name, Key attribute and optional children.
    // It is then loaded into a new object, and both objects are saved again and compared as XML.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        CMeasurement original;
        original.Initialize(c.key, c.description, c.unit, c.type);
        original.SetValue(c.value);
        original.SetStatus(c.status);
        auto element = original.Save(document);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->Name(), "Measurement");
        EXPECT_EQ(element->GetAttribute("Key"), c.key);
        // A Description child is present exactly when the description is not empty, so TYPE has
        // none. The next line applies the same rule to Unit.
        EXPECT_EQ(element->FindChild("Description") != nullptr, std::string(c.description) != "");
        EXPECT_EQ(element->FindChild("Unit") != nullptr, std::string(c.unit) != "");

        CMeasurement loaded;
        // A null log is passed; loading a valid element needs no log.
        loaded.Load(element, nullptr);
        ExpectSame(original, loaded);
        // Both objects are saved into the same document, so equal XML shows that Load keeps
        // everything Save writes, including the value's kind.
        EXPECT_EQ(XmlOf(loaded.Save(document)), XmlOf(original.Save(document)));
    }
}

// The status note travels inside the Status child written by the helper. The test checks that Load
// reads it and that the next Save carries it on.
TEST_F(MeasurementStorage, StatusNoteIsWrittenBackAsItWasRead) {
    auto element = document->CreateElement("Measurement");
    element->SetAttribute("Key", "ENGY");
    // Built by hand from the helper's Value and Status children only, with no Description or Unit.
    element->AppendChild(tessig::XmlHelper()->WriteValue(document, 98.7f, ervMeasured));
    element->AppendChild(tessig::XmlHelper()->WriteStatus(document, emsFailed, "judged again by the operator"));
    CMeasurement loaded;
    loaded.Load(element, nullptr);
    EXPECT_EQ(loaded.Status(), emsFailed);
    EXPECT_EQ(loaded.StatusNote(), "judged again by the operator");
    CMeasurement again;
    again.Load(loaded.Save(document), nullptr);
    EXPECT_EQ(again.StatusNote(), "judged again by the operator");
}

// A measured value holding the text "NO SYNC" is stored with the text type. After loading, the
// object reports measured again, yet both objects save the same XML.
TEST_F(MeasurementStorage, NoSyncIsStoredAsTextAndReadBackAsMeasured) {
    CMeasurement sync;
    sync.Initialize("SYNC", "20126::Sync Time", "ms", ervMeasured);
    sync.SetValue("NO SYNC");
    sync.SetStatus(emsFailed);
    auto element = sync.Save(document);
    ASSERT_NE(element, nullptr);
    com::Variant storedValue;
    int32_t storedType = 0;
    // Reads the stored Value child directly, so the type Save wrote is seen without going through
    // Load.
    tessig::XmlHelper()->ReadValue(element->FindChild("Value"), storedValue, storedType);
    EXPECT_EQ(storedType, ervText);
    EXPECT_EQ(storedValue, com::Variant("NO SYNC"));
    EXPECT_EQ(sync.ValueType(), ervText);  // the object keeps the stored type

    CMeasurement loaded;
    loaded.Load(element, nullptr);
    EXPECT_EQ(loaded.Value(), com::Variant("NO SYNC"));
    // The element stores the text type, but the loaded object answers measured, while the saved
    // object above answered text.
    EXPECT_EQ(loaded.ValueType(), ervMeasured);
    EXPECT_EQ(loaded.Status(), emsFailed);
    // Saved again it is the same element.
    EXPECT_EQ(XmlOf(loaded.Save(document)), XmlOf(sync.Save(document)));
}

// Children are found by name, not by position: Unit comes first, an unknown Extra sits among them
// and Description comes last.
TEST_F(MeasurementStorage, ChildrenInAnyOrderAndUnknownChildrenIgnored) {
    auto element = Parse(
        "<Measurement Key=\"PAVE\"><Unit>V</Unit><Extra>ignored</Extra>"
        "<Value Kind=\"Double\" Type=\"1\">1500</Value><Description>20121::Peak Voltage</Description></Measurement>");
    CMeasurement loaded;
    // Values set before Load show what it replaces. Description, unit and value come from the
    // element, and the status, which has no child here, stays as set.
    loaded.Initialize("PAVE", "old", "old unit", ervMeasured);
    loaded.SetStatus(emsPassed);
    loaded.Load(element, nullptr);
    EXPECT_EQ(loaded.DescriptionText(), "20121::Peak Voltage");
    EXPECT_EQ(loaded.Unit(), "V");
    // Kind Double with the text 1500 loads as the double 1500.0.
    EXPECT_EQ(loaded.Value(), com::Variant(1500.0));
    EXPECT_EQ(loaded.Status(), emsPassed);  // no "Status" child: kept
}

TEST_F(MeasurementStorage, AnEmptyDescriptionOrUnitKeepsTheMeasurementsOwnAndSavesAlikeAgain) {
    // Save leaves an empty description and unit out; a stored empty one must not make the
    // measurement save one thing and, loaded again, another.
    auto element = Parse(
        "<Measurement Key=\"TYPE\"><Description/><Value Kind=\"Double\" Type=\"1\">1</Value><Unit></Unit></Measurement>");
    // The measurement already has its own description and unit. The empty Description and Unit
    // children must leave them unchanged.
    CMeasurement loaded;
    loaded.Initialize("TYPE", "20119::Type", "J", ervMeasured);
    loaded.Load(element, nullptr);
    EXPECT_EQ(loaded.DescriptionText(), "20119::Type");
    EXPECT_EQ(loaded.Unit(), "J");
    CMeasurement again;
    again.Initialize("TYPE", "20119::Type", "J", ervMeasured);
    // A second object, initialised the same way, loads the saved element. Saving it again must
    // give identical XML, so an empty stored child never changes what is saved.
    again.Load(loaded.Save(document), nullptr);
    EXPECT_EQ(XmlOf(again.Save(document)), XmlOf(loaded.Save(document)));
}

// A Measurement without a Key attribute makes Load throw the load error and log a non-group line
// at level 2. The log group is closed, and an error of severity 2 is raised through the error
// service.
TEST_F(MeasurementStorage, MeasurementWithoutKeyIsRefusedAndLogged) {
    auto log = std::make_shared<tessig::CProtocol>();
    CMeasurement loaded;
    loaded.Initialize("ENGY", "20120::Energy", "J", ervMeasured);
    try {
        loaded.Load(Parse("<Measurement><Unit>J</Unit></Measurement>"), log);
        FAIL() << "loaded without a key";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), com::errors::eeMeasurementLoad);
        // Fixes the constant to its raw unsigned value as well as to its name.
        EXPECT_EQ(static_cast<uint32_t>(error.Number()), 0x8004A3FFu);
    }
    bool logged = false;
    // Every log line is scanned, and group lines are skipped so that only the message line itself
    // can match.
    for (const auto& line : log->Lines()) {
        if (!line.IsGroup && line.Text == "Can not load a measurement because its key is missing") {
            logged = true;
            EXPECT_EQ(line.Number, com::errors::eeMeasurementLoad);
            EXPECT_EQ(line.Level, 2);
        }
    }
    EXPECT_TRUE(logged) << log->Text();
    // Even though Load throws, no log group may be left open.
    EXPECT_TRUE(log->OpenGroups().empty()) << "the group is closed";
    ASSERT_FALSE(errors->Raised().empty());
    // The raise names this library's section and the class's prog id as its source.
    EXPECT_EQ(errors->Raised()[0].Section, "VandrelK40");
    EXPECT_EQ(errors->Raised()[0].Source, "TessigVandrelK40Test.CMeasurement");
    EXPECT_EQ(errors->Raised()[0].Severity, 2);
    EXPECT_EQ(loaded.Key(), "");  // the key is the element's, read before it is checked
    // The unit is "J" both before Load and in the element, so this checks only that the failed
    // Load did not clear it.
    EXPECT_EQ(loaded.Unit(), "J");
}

// An empty Key counts as missing. With a null log nothing is logged, but Load still throws, and
// the key is still taken from the element.
TEST_F(MeasurementStorage, MeasurementWithoutKeyAndWithoutLogStillFails) {
    CMeasurement loaded;
    loaded.Initialize("ENGY", "20120::Energy", "J", ervMeasured);
    EXPECT_THROW(loaded.Load(Parse("<Measurement Key=\"\"/>"), nullptr), com::Error);
    EXPECT_EQ(loaded.Key(), "");
}

// An element with another name is refused with the same load error number, but it is raised with
// severity 4 instead of the 2 used for a missing key.
TEST_F(MeasurementStorage, AnotherElementIsRefused) {
    auto log = std::make_shared<tessig::CProtocol>();
    CMeasurement loaded;
    try {
        loaded.Load(Parse("<Standard Key=\"ENGY\"/>"), log);
        FAIL();
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), com::errors::eeMeasurementLoad);
    }
    EXPECT_TRUE(log->OpenGroups().empty());
    ASSERT_FALSE(errors->Raised().empty());
    EXPECT_EQ(errors->Raised()[0].Severity, 4);
}

// A Single value whose text is no number is reported rather than thrown. The Unit read before it
// is kept, and no log group stays open.
TEST_F(MeasurementStorage, AMalformedValueIsReportedAndTheRestKept) {
    auto log = std::make_shared<tessig::CProtocol>();
    CMeasurement loaded;
    loaded.Initialize("ENGY", "20120::Energy", "J", ervMeasured);
    EXPECT_NO_THROW(loaded.Load(
        Parse("<Measurement Key=\"ENGY\"><Unit>kJ</Unit><Value Kind=\"Single\">lots</Value></Measurement>"), log));
    EXPECT_EQ(loaded.Unit(), "kJ");
    EXPECT_TRUE(log->OpenGroups().empty());
    // Exactly one report, made under the class's prog id.
    ASSERT_EQ(errors->Reported().size(), 1u);
    EXPECT_EQ(errors->Reported()[0].ReportedBy, "TessigVandrelK40Test.CMeasurement");
}

// A stored value that is no number (what the host writes for NaN, or a text in a measured
// number) is logged, kept without a value and judged as failed whatever its stored status.
TEST_F(MeasurementStorage, AValueThatIsNoNumberIsLoggedAndFails) {
    // Four stored forms: a NaN single, an infinite double, a NaN with no kind, and a non-number
    // text under type 2.
    const char* values[] = {"<Value Type=\"1\" Kind=\"Single\">NaN</Value>",
                            "<Value Type=\"1\" Kind=\"Double\">Infinity</Value>",
                            "<Value Type=\"1\">NaN</Value>", "<Value Type=\"2\" Kind=\"String\">lots</Value>"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        auto log = std::make_shared<tessig::CProtocol>();
        CMeasurement loaded;
        loaded.Initialize("ENGY", "20120::Energy", "J", ervMeasured);
        // Each element carries a stored status and a Unit after the Value. This shows the status
        // being overridden and the later child still being read.
        EXPECT_NO_THROW(loaded.Load(Parse(std::string("<Measurement Key=\"ENGY\">") + value +
                                          "<Unit>kJ</Unit><Status Value=\"1\"/></Measurement>"),
                                    log));
        EXPECT_TRUE(loaded.Value().IsEmpty());
        EXPECT_EQ(loaded.Status(), emsFailed);
        EXPECT_TRUE(loaded.ValueUnreadable());
        EXPECT_EQ(loaded.Unit(), "kJ");  // the children after it are read
        // The message names the key, and that text is what the search looks for.
        EXPECT_NE(log->Text().find("The stored value of the measurement \"ENGY\" cannot be read"), std::string::npos)
            << log->Text();
        EXPECT_TRUE(log->OpenGroups().empty());
    }
    // A text in a text measurement and "NO SYNC" stay what they were.
    CMeasurement text;
    // A String-kind text under type 5 is a readable value: no unreadable flag is set, and the text
    // is kept as stored.
    text.Load(Parse("<Measurement Key=\"SYNC\"><Value Type=\"5\" Kind=\"String\">NO SYNC</Value>"
                    "<Status Value=\"2\"/></Measurement>"),
              nullptr);
    EXPECT_FALSE(text.ValueUnreadable());
    EXPECT_EQ(text.Value().ToString(), "NO SYNC");
}

// A measurement that was never initialised has an empty key, and Save then returns null instead of
// throwing.
TEST_F(MeasurementStorage, MeasurementWithoutKeyWritesNothing) {
    CMeasurement empty;
    EXPECT_EQ(empty.Save(document), nullptr);
}

// A document that cannot make elements.
class BarrenDocument : public tessig::IXmlDocument {
public:
    // Always returns null, so any Save into this document gets no element to fill.
    std::shared_ptr<tessig::IXmlElement> CreateElement(const std::string&) override { return nullptr; }
    std::shared_ptr<tessig::IXmlElement> DocumentElement() override { return nullptr; }
    void SetDocumentElement(const std::shared_ptr<tessig::IXmlElement>&) override {}
    std::string Xml() override { return ""; }
    void LoadXml(const std::string&) override {}
};

// Save into a document that creates no element throws the create error. Save with a null document
// instead returns null and reports the failure.
TEST_F(MeasurementStorage, ElementThatCannotBeCreatedFails) {
    CMeasurement energy;
    energy.Initialize("ENGY", "20120::Energy", "J", ervMeasured);
    try {
        energy.Save(std::make_shared<BarrenDocument>());
        FAIL();
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), com::errors::eeMeasurementCreate);
    }
    // Without a document at all the failure is reported and nothing is written.
    EXPECT_EQ(energy.Save(nullptr), nullptr);
    // Only one report in total, so the throw from the barren document added no report of its own.
    EXPECT_EQ(errors->Reported().size(), 1u);
}

}  // namespace
}  // namespace vandrel
