/*
 * Tests the host XML layer. Documents from XmlHelper build, search, rename, move and remove
 * elements, escape and round-trip text and attributes, and, as IXmlFileDocument, load and save
 * files. Output is UTF-8 with a declaration and tab-indented children. Elements out of the tree
 * wait under a holder in the document's shared state until the last object referring into them is
 * gone. A failed load leaves the document as it was and names the file, the position and the
 * cause.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/HostFixture.h"
#include "host/CXmlElement.h"
#include "host/HostErrors.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/IXmlFileDocument.h"
#include "host/IXmlHelper.h"
#include "host/Services.h"
#include "platform/com/ErrorNumbers.h"

namespace tessig {
namespace {

using XmlDocument = tessig::test::HostFixture;

// The cast gives nullptr if the created document lacks the file interface. The tests rely on it
// having that interface.
std::shared_ptr<IXmlFileDocument> NewFileDocument() {
    return std::dynamic_pointer_cast<IXmlFileDocument>(XmlHelper()->CreateDocument());
}

void WriteFile(const std::string& path, const std::string& content) {
    // Binary mode writes the case bytes, line ends included, exactly as given.
    std::ofstream out(path, std::ios::binary);
    out << content;
}

TEST_F(XmlDocument, ElementsAreBuiltReadAndFound) {
    auto document = XmlHelper()->CreateDocument();
    auto root = document->CreateElement("ResultItem");
    document->SetDocumentElement(root);
    root->SetAttribute("MTI", "3");
    root->AddTextElement("Comment", "checked & <ok>");
    auto measurement = document->CreateElement("Measurement");
    measurement->SetAttribute("Key", "ENGY");
    root->AppendChild(measurement);
    auto second = document->CreateElement("Measurement");
    second->SetAttribute("Key", "PAVE");
    root->AppendChild(second);

    EXPECT_EQ(root->GetAttribute("MTI"), "3");
    EXPECT_EQ(root->GetAttribute("Missing"), "");
    EXPECT_FALSE(root->HasAttribute("Missing"));
    EXPECT_EQ(root->FindChild("Comment", 0)->Text(), "checked & <ok>");
    // FindChild's index is 0-based and counts only children with that name, so index 1 is the
    // second Measurement and index 2 is past the end.
    EXPECT_EQ(root->FindChild("Measurement", 1)->GetAttribute("Key"), "PAVE");
    EXPECT_EQ(root->FindChild("Measurement", 2), nullptr);
    EXPECT_EQ(root->FindChild("Nothing", 0), nullptr);
    auto children = root->Children();
    // Children lists every child element in order, 0-based, and Item past the end throws instead
    // of returning nullptr.
    ASSERT_EQ(children->Count(), 3);
    EXPECT_EQ(children->Item(0)->Name(), "Comment");
    EXPECT_EQ(children->Item(2)->GetAttribute("Key"), "PAVE");
    EXPECT_THROW(children->Item(3), com::Error);
    EXPECT_TRUE(root->HasChildElements());
    EXPECT_FALSE(measurement->HasChildElements());

    // Renaming, as the limit data does with the standards element.
    measurement->SetName("Renamed");
    EXPECT_EQ(root->Children()->Item(1)->Name(), "Renamed");
    // The output escapes &, < and > in text, writes an empty element as "<Name />", and indents
    // each child with one tab.
    EXPECT_EQ(document->Xml(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<ResultItem MTI=\"3\">\n"
              "\t<Comment>checked &amp; &lt;ok&gt;</Comment>\n"
              "\t<Renamed Key=\"ENGY\" />\n"
              "\t<Measurement Key=\"PAVE\" />\n"
              "</ResultItem>\n");
}

TEST_F(XmlDocument, TextAndChildrenSideBySideSurviveAReload) {
    auto document = XmlHelper()->CreateDocument();
    auto waveform = document->CreateElement("Waveform");
    document->SetDocumentElement(waveform);
    // Text next to child elements, whitespace-only text and CR/LF sequences must all come back
    // unchanged. The reloaded document's own Xml must also equal the first one.
    waveform->SetText("1.5,2,-3");
    waveform->AddTextElement("PrintWaveform", "True");
    waveform->AddTextElement("Blank", "   ");
    waveform->AddTextElement("Lines", "first\r\nsecond\rthird\n");
    waveform->SetAttribute("Note", "a\nb\tc\r");
    std::string first = document->Xml();

    auto reloaded = XmlHelper()->CreateDocument();
    reloaded->LoadXml(first);
    EXPECT_EQ(reloaded->DocumentElement()->Text(), "1.5,2,-3");
    EXPECT_EQ(reloaded->DocumentElement()->FindChild("PrintWaveform", 0)->Text(), "True");
    EXPECT_EQ(reloaded->DocumentElement()->FindChild("Blank", 0)->Text(), "   ");
    EXPECT_EQ(reloaded->DocumentElement()->FindChild("Lines", 0)->Text(), "first\r\nsecond\rthird\n");
    EXPECT_EQ(reloaded->DocumentElement()->GetAttribute("Note"), "a\nb\tc\r");
    EXPECT_EQ(reloaded->Xml(), first);
}

TEST_F(XmlDocument, AnElementCannotBeAppendedIntoItself) {
    auto document = XmlHelper()->CreateDocument();
    auto outer = document->CreateElement("Outer");
    auto inner = document->CreateElement("Inner");
    outer->AppendChild(inner);
    // Appending an ancestor, or the element itself, throws.
    EXPECT_THROW(inner->AppendChild(outer), com::Error);
    EXPECT_THROW(outer->AppendChild(outer), com::Error);
    // A bad element name makes CreateElement return nullptr, while a bad attribute name throws.
    EXPECT_EQ(document->CreateElement("not a name"), nullptr);
    EXPECT_THROW(outer->SetAttribute("1bad", "x"), com::Error);
}

TEST_F(XmlDocument, ElementsOfAnotherDocumentAreCopiedIn) {
    auto source = XmlHelper()->CreateDocument();
    auto part = source->CreateElement("PlugInData");
    part->AddTextElement("PresetEnergy", "200");
    auto target = XmlHelper()->CreateDocument();
    auto root = target->CreateElement("TestElement");
    target->SetDocumentElement(root);
    root->AppendChild(part);
    // The element came from another document, yet changes made after appending show under the
    // target root, so the handle refers to what the target holds.
    part->SetAttribute("PlugIn", "VandrelK40");  // the object follows its copy
    EXPECT_EQ(root->FindChild("PlugInData", 0)->GetAttribute("PlugIn"), "VandrelK40");
    EXPECT_EQ(root->FindChild("PlugInData", 0)->FindChild("PresetEnergy", 0)->Text(), "200");
}

TEST_F(XmlDocument, RemovedChildStaysUsable) {
    auto document = XmlHelper()->CreateDocument();
    auto root = document->CreateElement("Root");
    document->SetDocumentElement(root);
    auto child = root->AddTextElement("Child", "x");
    // The removed child keeps its text and can be appended again. Removing an element that is not
    // a child throws.
    root->RemoveChild(child);
    EXPECT_EQ(root->Children()->Count(), 0);
    EXPECT_EQ(child->Text(), "x");
    root->AppendChild(child);
    EXPECT_EQ(root->Children()->Count(), 1);
    EXPECT_THROW(root->RemoveChild(document->CreateElement("Other")), com::Error);
}

// Elements taken out of the tree, or made and never placed, wait under the document's hidden
// holder while anything refers to them or into them, and are freed with the last such object:
// a host that takes each loaded element out of a large document gives its memory back.
TEST_F(XmlDocument, AnElementOutOfTheTreeIsFreedWithTheLastObjectReferringIntoIt) {
    auto document = NewFileDocument();
    document->LoadXml("<Doc><A><B>x</B></A><C/></Doc>");
    auto root = document->DocumentElement();
    // The holder comes from the root's shared document state; waiting counts the elements it
    // keeps.
    auto holder = std::dynamic_pointer_cast<CXmlElement>(root)->State()->holder;
    auto waiting = [&] { return std::distance(holder.begin(), holder.end()); };

    auto a = root->FindChild("A", 0);
    auto children = a->Children();
    root->RemoveChild(a);
    a.reset();
    // A was removed and its handle dropped, but the Children list still points at B inside A, so A
    // stays held until that list goes.
    EXPECT_EQ(waiting(), 1) << "a list of its children still refers into it";
    EXPECT_EQ(children->Item(0)->Text(), "x");
    children.reset();
    EXPECT_EQ(waiting(), 0);

    // A created element is held while its handle lives and is freed once the handle is reset.
    auto made = document->CreateElement("Made");
    EXPECT_EQ(waiting(), 1);
    made.reset();
    EXPECT_EQ(waiting(), 0) << "a made element that was never placed";

    auto rootChildren = root->Children();  // takes C
    root.reset();
    document->SetDocumentElement(document->CreateElement("New"));
    // Replacing the root puts the old root in the holder while rootChildren still refers into it.
    EXPECT_EQ(waiting(), 1) << "the old root is still listed";
    EXPECT_EQ(rootChildren->Item(0)->Name(), "C");
    rootChildren.reset();
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(document->Xml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<New />\n");
}

struct MalformedCase {
    const char* name;
    const char* content;
    const char* position;  // expected in the description
};

TEST_F(XmlDocument, MalformedOrTruncatedFileIsAnErrorNamingFileAndPositionAndLoadsNothing) {
    const MalformedCase cases[] = {
        {"truncated.xml", "<?xml version=\"1.0\"?>\n<Root>\n\t<Child Key=\"A\">\n", "line "},
        {"cut-in-tag.xml", "<Root>\n<Chi", "line 2"},
        {"mismatch.xml", "<Root>\n  <A></B>\n</Root>\n", "line 2"},
        {"two-roots.xml", "<A/>\n<B/>\n", "more than one root element"},
        {"text-outside.xml", "garbage<A/>", "text outside the root element"},
        {"empty.xml", "", "line 1"},
        {"only-declaration.xml", "<?xml version=\"1.0\"?>\n", "line 2"},
        {"blanks.xml", "  \n\t\n", "line 3"},
        {"text-after.xml", "<A/>\ntail", "text outside the root element at line 2"},
        {"bad-attribute.xml", "<A b=c/>", "line 1"},
        {"binary.xml", "\x01\x02\xff\xfe<", "line 1"},
    };
    for (const MalformedCase& c : cases) {
        std::string path = TempDir() + "/" + c.name;
        WriteFile(path, c.content);
        auto document = NewFileDocument();
        auto root = document->CreateElement("Kept");
        document->SetDocumentElement(root);
        try {
            document->Load(path);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const com::Error& error) {
            // eeXmlLoad comes from the host error numbers, unlike the file errors of the next
            // test.
            EXPECT_EQ(error.Number(), errors::eeXmlLoad) << c.name;
            EXPECT_NE(error.Description().find(path), std::string::npos) << error.Description();
            EXPECT_NE(error.Description().find(c.position), std::string::npos) << error.Description();
        }
        // Never half-loaded: the document is as it was.
        ASSERT_NE(document->DocumentElement(), nullptr) << c.name;
        EXPECT_EQ(document->DocumentElement()->Name(), "Kept") << c.name;
    }
}

TEST_F(XmlDocument, FileThatCannotBeReadFailsByCause) {
    auto document = NewFileDocument();
    struct Case {
        std::string path;
        int32_t number;
    };
    // "plain" is a file, so a path below it cannot exist.
    std::filesystem::create_directory(TempDir() + "/folder");
    WriteFile(TempDir() + "/plain", "<A/>");
    const Case cases[] = {
        {TempDir() + "/missing.xml", com::errors::eeFileNotFound},
        {TempDir() + "/plain/below.xml", com::errors::eePathNotFound},
        {TempDir() + "/folder", 75},
    };
    // One document is reused across the cases, so an earlier failure must not affect the next.
    for (const Case& c : cases) {
        try {
            document->Load(c.path);
            ADD_FAILURE() << c.path;
        } catch (const com::Error& error) {
            EXPECT_EQ(error.Number(), c.number) << error.Description();
            EXPECT_NE(error.Description().find(c.path), std::string::npos);
        }
    }
}

TEST_F(XmlDocument, SaveWritesTheFileAtomicallyAndLoadReadsItBack) {
    // "sub" is not created by the test, so Save must make the folder itself.
    std::string path = TempDir() + "/sub/doc.xml";
    auto document = NewFileDocument();
    auto root = document->CreateElement("Root");
    document->SetDocumentElement(root);
    root->AddTextElement("Text", "äöü €");
    document->Save(path);
    auto reread = NewFileDocument();
    reread->Load(path);
    EXPECT_EQ(reread->FileName(), path);
    // Non-ASCII text must survive the UTF-8 round trip, and the re-read Xml must equal the
    // original.
    EXPECT_EQ(reread->DocumentElement()->FindChild("Text", 0)->Text(), "äöü €");
    EXPECT_EQ(reread->Xml(), document->Xml());
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(TempDir() + "/sub")) {
        (void)entry;
        ++files;
    }
    // Save must leave only the target file in the folder, with no temporary file beside it.
    EXPECT_EQ(files, 1) << "a temporary file was left behind";
}

// A loaded document is parsed straight into the document object: what surrounds the root is
// dropped, and elements made, moved or removed afterwards behave as in a new document.
TEST_F(XmlDocument, LoadedDocumentTakesNewElementsAndANewRoot) {
    auto document = NewFileDocument();
    // The declaration, the comment and the trailing blank lines around the root are not kept, as
    // the expected Xml shows.
    document->LoadXml("<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<Old A=\"1\"><Child>x</Child></Old>\n\n");
    auto old = document->DocumentElement();
    auto child = old->FindChild("Child", 0);
    old->RemoveChild(child);
    auto root = document->CreateElement("New");
    document->SetDocumentElement(root);
    root->AppendChild(child);
    EXPECT_EQ(document->Xml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<New>\n\t<Child>x</Child>\n</New>\n");
    // The old root, though no longer in the tree, still answers for its attribute.
    EXPECT_EQ(old->GetAttribute("A"), "1") << "the old root's object stays usable";
    EXPECT_EQ(document->DocumentElement()->Name(), "New");
}

TEST_F(XmlDocument, DeeplyNestedInputDoesNotCrash) {
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += "<a>";
    auto document = XmlHelper()->CreateDocument();
    // 20000 unclosed levels must fail with com::Error instead of exhausting the stack. Once
    // closed, the same depth loads.
    EXPECT_THROW(document->LoadXml(deep), com::Error);
    for (int i = 0; i < 20000; ++i) deep += "</a>";
    document->LoadXml(deep);
    EXPECT_EQ(document->DocumentElement()->Name(), "a");
}

}  // namespace
}  // namespace tessig
