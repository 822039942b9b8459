/*
 * Tests the host's XML helper, which writes values and statuses into elements and reads them back,
 * and checks the protocol log's text and the picture lookup. Each value case goes through the same
 * path: a fresh document gets the written element as its document element, is turned into text,
 * and is parsed into a second document before it is read back. Damaged elements must throw
 * eeXmlForm and leave every output argument as it was. The protocol and picture tests only share
 * the fixture's services.
 */
#include <gtest/gtest.h>

#include "host/CProtocol.h"
#include "host/CResources.h"
#include "host/HostErrors.h"
#include "host/IPicture.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/IXmlHelper.h"
#include "host/PictureTable.h"
#include "host/Services.h"
#include "support/HostFixture.h"

namespace tessig {
namespace {

using XmlHelperForms = tessig::test::HostFixture;

// One round-trip case: the value to write, the type number passed with it, and the markup fragment
// its serialized element must contain.
struct ValueCase {
    com::Variant value;
    int32_t valueType;
    const char* xml;
};

TEST_F(XmlHelperForms, ValueElementKeepsValueKindAndType) {
    // Covers each Kind the helper writes; an empty string, an Empty variant and a Null variant
    // give self-closing elements, and the spaces around " Pass " must survive.
    const ValueCase cases[] = {
        {com::Variant(98.7f), 1, "<Value Type=\"1\" Kind=\"Single\">98.7</Value>"},
        {com::Variant(1.0 / 3.0), 1, "<Value Type=\"1\" Kind=\"Double\">0.3333333333333333</Value>"},
        {com::Variant(int32_t(72)), 2, "<Value Type=\"2\" Kind=\"Long\">72</Value>"},
        {com::Variant(int16_t(-4)), 2, "<Value Type=\"2\" Kind=\"Integer\">-4</Value>"},
        {com::Variant(true), 3, "<Value Type=\"3\" Kind=\"Boolean\">True</Value>"},
        {com::Variant("NO SYNC"), 5, "<Value Type=\"5\" Kind=\"String\">NO SYNC</Value>"},
        {com::Variant(" Pass "), 5, "<Value Type=\"5\" Kind=\"String\"> Pass </Value>"},
        {com::Variant(""), 5, "<Value Type=\"5\" Kind=\"String\" />"},
        {com::Variant(), 1, "<Value Type=\"1\" Kind=\"Empty\" />"},
        {com::Variant(com::Null{}), 1, "<Value Type=\"1\" Kind=\"Null\" />"},
    };
    for (const ValueCase& c : cases) {
        auto document = XmlHelper()->CreateDocument();
        auto element = XmlHelper()->WriteValue(document, c.value, c.valueType);
        ASSERT_TRUE(element);
        document->SetDocumentElement(element);
        std::string xml = document->Xml();
        // Searching for the fragment, rather than comparing the whole text, keeps whatever else
        // Xml() emits out of the check.
        EXPECT_NE(xml.find(c.xml), std::string::npos) << xml;
        auto reread = XmlHelper()->CreateDocument();
        // Reading from the reparsed text, not the written element object, proves the Kind
        // attribute alone restores the variant's type.
        reread->LoadXml(xml);
        // Seeded with values no case uses, so a ReadValue that assigns nothing fails both
        // comparisons below.
        com::Variant value = com::Variant("before");
        int32_t valueType = -1;
        XmlHelper()->ReadValue(reread->DocumentElement(), value, valueType);
        EXPECT_EQ(value, c.value) << c.xml;
        EXPECT_EQ(valueType, c.valueType) << c.xml;
    }
    auto document = XmlHelper()->CreateDocument();
    // A variant array has no Kind and throws, while a missing document is not an error and only
    // yields no element.
    EXPECT_THROW(XmlHelper()->WriteValue(document, com::Variant(com::VariantArray{1}), 1), com::Error);
    EXPECT_EQ(XmlHelper()->WriteValue(nullptr, com::Variant(1.0), 1), nullptr);
}

TEST_F(XmlHelperForms, DamagedValueAndStatusElementsFailAndChangeNothing) {
    // Each entry breaks one rule: a decimal comma, a fraction for Long, 40000 beyond the 16-bit
    // range of Integer (max 32767), a non-numeric Type, a Boolean that is not written as True, an
    // unreadable Picture kind, a Status with an empty or missing Value, and a foreign element
    // name.
    const char* damaged[] = {
        "<Value Type=\"1\" Kind=\"Single\">12,5</Value>",
        "<Value Type=\"1\" Kind=\"Long\">1.5</Value>",
        "<Value Type=\"1\" Kind=\"Integer\">40000</Value>",
        "<Value Type=\"x\" Kind=\"String\">a</Value>",
        "<Value Type=\"1\" Kind=\"Boolean\">yes</Value>",
        "<Value Type=\"1\" Kind=\"Picture\">a</Value>",
        "<Status Value=\"\">note</Status>",
        "<Status>note</Status>",
        "<Other Value=\"1\"/>",
    };
    for (const char* xml : damaged) {
        auto document = XmlHelper()->CreateDocument();
        document->LoadXml(xml);
        com::Variant value = com::Variant(7.0);
        int32_t type = 9, status = 9;
        std::string note = "kept";
        // rfind with position 0 is a starts-with test; the foreign element goes to ReadStatus so
        // its name check is the one exercised.
        bool isStatus = std::string(xml).rfind("<Status", 0) == 0 || std::string(xml).rfind("<Other", 0) == 0;
        try {
            if (isStatus) XmlHelper()->ReadStatus(document->DocumentElement(), status, note);
            else XmlHelper()->ReadValue(document->DocumentElement(), value, type);
            ADD_FAILURE() << xml;
        } catch (const com::Error& error) {
            EXPECT_EQ(error.Number(), errors::eeXmlForm) << xml;
        }
        // All four outputs must still hold their seeds, so the reader has to check the whole
        // element before it assigns anything.
        EXPECT_EQ(value, com::Variant(7.0));
        EXPECT_EQ(type, 9);
        EXPECT_EQ(status, 9);
        EXPECT_EQ(note, "kept");
    }
    // A value written by hand without its kind.
    auto document = XmlHelper()->CreateDocument();
    // With no Kind the text reads as a double: 12.5 compares equal to Variant(12.5), not to a
    // Single.
    document->LoadXml("<Value Type=\"1\">12.5</Value>");
    com::Variant value;
    int32_t type = 0;
    XmlHelper()->ReadValue(document->DocumentElement(), value, type);
    EXPECT_EQ(value, com::Variant(12.5));
}

TEST_F(XmlHelperForms, StatusElementCarriesItsNoteExactly) {
    auto document = XmlHelper()->CreateDocument();
    // Leading and trailing spaces, angle brackets, an ampersand and quotes must all come back
    // unchanged after escaping and reparsing.
    auto element = XmlHelper()->WriteStatus(document, 3, "  N/A: <no paddles> & \"so\"  ");
    document->SetDocumentElement(element);
    auto reread = XmlHelper()->CreateDocument();
    reread->LoadXml(document->Xml());
    int32_t status = 0;
    std::string note;
    XmlHelper()->ReadStatus(reread->DocumentElement(), status, note);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(note, "  N/A: <no paddles> & \"so\"  ");
}

TEST_F(XmlHelperForms, ProtocolKeepsGroupsAndMessages) {
    CProtocol log;
    int32_t outer = log.OpenGroup("20235::Loading Energy Test result data", "");
    int32_t inner = log.OpenGroup("VandrelK40", "");
    log.Message(com::ErrorCode(0x8004A3FF), 2, "Can not load a measurement because its key is missing");
    EXPECT_NE(outer, 0);
    EXPECT_NE(inner, outer);
    // Closing the outer group's id closes everything opened inside it, and the repeated close
    // below finds no open group and adds nothing.
    log.CloseGroup(outer);  // closes the inner one too
    EXPECT_TRUE(log.OpenGroups().empty());
    log.CloseGroup(outer);
    // The doubled percent signs reach the log as %1 and %2 placeholders, which are replaced by the
    // arguments; the message lands at top level because every group is closed.
    log.Message(0, 1, "%%1 of %%2", {com::Variant(int32_t(1)), com::Variant(int32_t(2))});
    // Each nesting level indents two spaces, the level number stands in parentheses, and the error
    // code appears in hex only when it is non-zero.
    EXPECT_EQ(log.Text(),
              "[20235::Loading Energy Test result data]\n"
              "  [VandrelK40]\n"
              "    (2) 0x8004A3FF Can not load a measurement because its key is missing\n"
              "(1) 1 of 2\n");
}

TEST_F(XmlHelperForms, PicturesByNumberAndKeyAndUnknownOnesFail) {
    RegisterPicture("TI:WAIT", 32, 32, 8, {1, 2, 3});
    // Reset services must still find the picture registered through the library.
    ResetServices();  // library pictures stay
    EXPECT_EQ(Resources()->Picture(com::Variant(int32_t(101)))->Key(), "101");
    // Key lookup ignores case: "ti:wait" finds the picture registered as "TI:WAIT".
    auto picture = Resources()->Picture("ti:wait");
    EXPECT_EQ(picture->Width(), 32);
    EXPECT_EQ(picture->Data(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(LoadPicture("TI:WAIT")->BitsPerPixel(), 8);
    // An unknown key, an unregistered number and an Empty variant all throw eeResourceMissing.
    for (com::Variant unknown : {com::Variant("TI:NONE"), com::Variant(int32_t(5)), com::Variant()}) {
        try {
            Resources()->Picture(unknown);
            ADD_FAILURE();
        } catch (const com::Error& error) {
            EXPECT_EQ(error.Number(), errors::eeResourceMissing);
        }
    }
}

}  // namespace
}  // namespace tessig
