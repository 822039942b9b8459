/*
 * These tests drive the Vandrel K40 plug-in object the way the host does. Its name, icons and
 * version answer at once, but Tests and CreateTest raise eePlugInNotInitialized until Initialize
 * has read the catalogue file named in the settings and built a template for each catalogue entry.
 * PlugInFixture keeps the shared state: the catalogue path set by UseCatalogue, the settings
 * store, and two error logs, Raised for errors thrown to the caller and Reported for errors logged
 * and passed over. Each case must call UseCatalogue before Initialize, because Initialize reads
 * the path then. NoticeXml swaps in the host's XML helper for as long as it lives, so that one
 * step of the catalogue reader throws a host error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "FakeTestElements.h"
#include "PlugInFixture.h"
#include "host/HostErrors.h"
#include "host/ILimitData.h"
#include "host/IPicture.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITestElementInfo.h"
#include "host/ITestGroup.h"
#include "host/IXmlElement.h"
#include "host/IXmlFileDocument.h"
#include "host/IXmlHelper.h"
#include "host/Services.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"
#include "plugin/CVandrelK40PlugIn.h"
#include "plugin/CVandrelK40Setup.h"
#include "support/CaseNames.h"
#include "support/TestTypeIds.h"

namespace {

using vandrel::CVandrelK40PlugIn;

// Source that the plug-in stamps on the errors it raises or reports. It is the same registered
// name that NewPlugIn creates the object by.
constexpr const char* kSource = "TessigVandrelK40.CVandrelK40PlugIn";

// Turns a com::Error thrown by the call into its number, and returns 0 when the call returns
// normally. Any other exception is not caught, so it fails the test instead.
int32_t ErrorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const com::Error& error) {
        return error.Number();
    }
    return 0;
}

// Creates the object through its registered name and not its constructor, so each test also
// depends on the class being registered.
std::shared_ptr<CVandrelK40PlugIn> NewPlugIn() {
    return com::CreateObjectAs<CVandrelK40PlugIn>("TessigVandrelK40.CVandrelK40PlugIn");
}

// A standard of the catalogue format with one limit.
std::string StandardXml(const std::string& alpha, const std::string& complete, const std::string& key) {
    // The high limit has Value 15 and the formula X+(X*Y%). The limits test below expects 120 J
    // against a reference of 100 J to give 2 and 110 J to give 1, in line with a bound 15 % above
    // the reference.
    return "<Standard AlphaName=\"" + alpha + "\" CompleteName=\"" + complete + "\" Flags=\"1\"><Limit Key=\"" + key +
           "\" Unit=\"J\"><High Enabled=\"1\" Value=\"15\" Formula=\"X+(X*Y%)\"/><Low Enabled=\"1\" Value=\"-15\"/>"
           "</Limit></Standard>";
}

// One shared fixture type, so each test gets fresh settings, files and error logs.
class PlugInTest : public PlugInFixture {};

// Everything that needs no catalogue answers before Initialize. Setup, the panels, the DUT data
// and LoadStandard give null rather than raising an error.
TEST_F(PlugInTest, IdentityAnswersBeforeInitialize) {
    auto plugIn = NewPlugIn();
    EXPECT_EQ(plugIn->ID(), "VandrelK40");
    EXPECT_EQ(plugIn->Name(), "Vandrel K30D/K40DP Defibrillator Analyzer");
    EXPECT_EQ(plugIn->Flags(), 0);
    EXPECT_FALSE(plugIn->Version().empty());
    ASSERT_TRUE(plugIn->Icon(0, 0, 0));
    EXPECT_EQ(plugIn->Icon(0, 0, 0)->Key(), "VandrelK40(16X16X256)");
    EXPECT_EQ(plugIn->Setup(), nullptr);
    EXPECT_EQ(plugIn->ControlPanel(), nullptr);
    EXPECT_EQ(plugIn->PlugInMenu(), nullptr);
    EXPECT_EQ(plugIn->CreateDutData(), nullptr);
    std::string alpha = "VK40", complete = "Vandrel K40 default limits";
    EXPECT_EQ(plugIn->LoadStandard(100, alpha, complete), nullptr);
}

// Both calls raise an error, and each one is also logged under the plug-in's section with severity
// 4. That is why exactly two Raised entries are expected.
TEST_F(PlugInTest, TestsAndCreateTestFailBeforeInitialize) {
    auto plugIn = NewPlugIn();
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->Tests(); }), com::errors::eePlugInNotInitialized);
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->CreateTest(100); }), com::errors::eePlugInNotInitialized);
    ASSERT_EQ(Errors().Raised().size(), 2u);
    for (const auto& raised : Errors().Raised()) {
        EXPECT_EQ(raised.Section, "VandrelK40");
        EXPECT_EQ(raised.Source, kSource);
        EXPECT_EQ(raised.Severity, 4);
    }
}

// Checks Version against the version in the project's top-level CMakeLists.txt.
TEST_F(PlugInTest, VersionIsTheProjectVersion) {
    // The project's version is set once, in the top CMakeLists.txt.
    const char* sourceDir = std::getenv("TESSIG_SOURCE_DIR");
    std::filesystem::path root =
        sourceDir ? std::filesystem::path(sourceDir) : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::ifstream cmake(root / "CMakeLists.txt");
    ASSERT_TRUE(cmake) << root;
    std::string text((std::istreambuf_iterator<char>(cmake)), std::istreambuf_iterator<char>());
    std::smatch match;
    // The pattern [^)]* keeps the match inside the parentheses of one project(...) call, and the
    // first such call is the one used.
    ASSERT_TRUE(std::regex_search(text, match, std::regex(R"(project\([^)]*VERSION\s+(\d+)\.(\d+)\.(\d+))")));
    // Passing each part through stoi and to_string drops leading zeros, so a VERSION of 1.02.0
    // expects "1.2.0".
    std::string expected = std::to_string(std::stoi(match[1])) + "." + std::to_string(std::stoi(match[2])) + "." +
                           std::to_string(std::stoi(match[3]));
    EXPECT_EQ(NewPlugIn()->Version(), expected);
}

// One icon request and what it should give. A null Key means the picture must be null, and then
// Width and Height are not read.
struct IconCase {
    int32_t TestID;
    int32_t SizeCode;
    int32_t Reserved;
    const char* Key;  // none: no picture
    int32_t Width, Height;
};

// "PlugIn_SizeCode2", "Type1600_SizeCode1_Reserved7", "Type100_SizeCodeMinus1".
std::string IconCaseName(const IconCase& c) {
    // TestID 0 names the plug-in's own icon. A negative size code is spelt with "Minus" because
    // parameter names may hold only letters, digits and underscores. For example, {100, -1, 0}
    // gives "Type100_SizeCodeMinus1".
    std::string name = c.TestID ? "Type" + std::to_string(c.TestID) : std::string("PlugIn");
    name += "_SizeCode" + (c.SizeCode < 0 ? "Minus" + std::to_string(-c.SizeCode) : std::to_string(c.SizeCode));
    if (c.Reserved) name += "_Reserved" + std::to_string(c.Reserved);
    return name;
}

// googletest calls PrintTo to show a failing parameter by its case name and not as raw bytes.
void PrintTo(const IconCase& c, std::ostream* os) { *os << IconCaseName(c); }

class IconTest : public PlugInFixture, public ::testing::WithParamInterface<IconCase> {};

// Checks that the requested picture's key and size match the case, or that no picture is given
// when the case expects none.
TEST_P(IconTest, PictureBySizeCode) {
    auto picture = NewPlugIn()->Icon(GetParam().TestID, GetParam().SizeCode, GetParam().Reserved);
    if (!GetParam().Key) {
        EXPECT_EQ(picture, nullptr);
        return;
    }
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Key(), GetParam().Key);
    EXPECT_EQ(picture->Width(), GetParam().Width);
    EXPECT_EQ(picture->Height(), GetParam().Height);
}

// The plug-in's icon exists for size codes 0 and 2 only, and a test type's icons exist for codes 0
// and 1 only. Code 2 on a test type, codes 3 and -1, and ID 150 give null. The Reserved argument
// does not change the answer, as the cases with 7 and 99 show.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconTest,
    ::testing::Values(IconCase{0, 0, 0, "VandrelK40(16X16X256)", 16, 16}, IconCase{0, 2, 0, "VandrelK40(32X32X256)", 32, 32},
                      IconCase{0, 1, 0, nullptr, 0, 0}, IconCase{100, 2, 0, nullptr, 0, 0},
                      IconCase{150, 0, 0, nullptr, 0, 0}, IconCase{100, 3, 0, nullptr, 0, 0},
                      IconCase{100, -1, 0, nullptr, 0, 0},
                      IconCase{1600, 1, 7, "TE:DPR(32X16X256)", 32, 16},
                      IconCase{100, 0, 99, "TE:EMT(16X16X256)", 16, 16}),
    [](const auto& info) { return IconCaseName(info.param); });

// An ID outside the test type table gets no icon at any size code.
TEST_F(PlugInTest, AnIdNoTestTypeHasGetsNoIcon) {
    EXPECT_EQ(NewPlugIn()->Icon(vandrel::test::UnknownTestId(), 1, 0), nullptr);
}

// Each type's icons carry the three letters of its record.
TEST_F(PlugInTest, EveryTestTypeHasBothIcons) {
    auto plugIn = NewPlugIn();
    // Walks the whole table of test type records, so each new record needs both bitmaps. The small
    // icon's key ends "(16X16X256)" and the wide one's "(32X16X256)".
    for (const vandrel::TestTypeRecord* type : vandrel::test::TestTypeRecordList()) {
        int32_t testID = type->TestID;
        const std::string code = type->Icon;
        auto small = plugIn->Icon(testID, 0, 0);
        auto wide = plugIn->Icon(testID, 1, 0);
        ASSERT_TRUE(small && wide) << testID;
        EXPECT_EQ(small->Key(), std::string("TE:") + code + "(16X16X256)");
        EXPECT_EQ(wide->Key(), std::string("TE:") + code + "(32X16X256)");
        EXPECT_EQ(wide->Width(), 32);
        EXPECT_EQ(wide->Height(), 16);
    }
}

// The pictures are Windows bitmap files: the plug-in's icons in 24-bit colour, the test types'
// with a 256-colour palette, of the sizes their names give.
TEST_F(PlugInTest, IconsAreBitmapFilesOfTheirKind) {
    // The BMP header is little-endian. word joins two bytes, and dword joins two words, low word
    // first.
    auto word = [](const std::vector<uint8_t>& data, size_t at) { return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8; };
    auto dword = [&](const std::vector<uint8_t>& data, size_t at) { return word(data, at) | word(data, at + 2) << 16; };
    auto plugIn = NewPlugIn();
    // The first two pictures are the plug-in's own icons. Only they are 24-bit, which is why index
    // i < 2 picks 24 bits below.
    std::vector<std::shared_ptr<tessig::IPicture>> pictures = {plugIn->Icon(0, 0, 0), plugIn->Icon(0, 2, 0)};
    for (int32_t testID : vandrel::test::TestTypeIds()) {
        pictures.push_back(plugIn->Icon(testID, 0, 0));
        pictures.push_back(plugIn->Icon(testID, 1, 0));
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_TRUE(pictures[i]) << i;
        SCOPED_TRACE(pictures[i]->Key());
        const std::vector<uint8_t> data = pictures[i]->Data();
        // 54 bytes is the 14-byte BMP file header plus the 40-byte info header. Every offset read
        // below falls inside them.
        ASSERT_GT(data.size(), 54u);
        EXPECT_EQ(data[0], 'B');
        EXPECT_EQ(data[1], 'M');
        // The file size stored at offset 2 must equal the byte count. Offsets 18 and 22 hold the
        // width and height, 28 holds the bit count, and 46 holds the number of palette colours
        // used.
        EXPECT_EQ(dword(data, 2), data.size());
        EXPECT_EQ(int32_t(dword(data, 18)), pictures[i]->Width());
        EXPECT_EQ(int32_t(dword(data, 22)), pictures[i]->Height());
        int32_t bits = i < 2 ? 24 : 8;
        EXPECT_EQ(pictures[i]->BitsPerPixel(), bits);
        EXPECT_EQ(word(data, 28), uint32_t(bits));
        EXPECT_EQ(dword(data, 46), bits == 8 ? 256u : 0u) << "palette entries";
        // Each pixel row is padded to a multiple of 4 bytes. For example, width 16 at 24 bits
        // gives 48 bytes, and (48 + 3) & ~3 stays 48. The pixel data starting at offset 10 must
        // then reach exactly to the end of the file.
        uint32_t rowBytes = (uint32_t(pictures[i]->Width()) * uint32_t(bits) / 8 + 3) & ~3u;
        EXPECT_EQ(dword(data, 10) + rowBytes * uint32_t(pictures[i]->Height()), data.size());
    }
}

// Initialisation and the catalogue.

class InitializeTest : public PlugInFixture {
protected:
    // Writes a catalogue holding the given templates, points the settings at it, then initialises
    // with a null argument. A failing Initialize throws out of here.
    std::shared_ptr<CVandrelK40PlugIn> InitializedPlugIn(const std::string& templates) {
        UseCatalogue(WriteCatalogue(templates));
        auto plugIn = NewPlugIn();
        plugIn->Initialize(nullptr);
        return plugIn;
    }
    // Catalogue items are numbered from 1. The cast gives null when the item is not a fake test.
    std::shared_ptr<fake::CFakeTest> Template(const std::shared_ptr<CVandrelK40PlugIn>& plugIn, int32_t index) {
        return std::dynamic_pointer_cast<fake::CFakeTest>(plugIn->Tests()->Item(index));
    }
};

// Initialize writes the two timeouts back into the settings, 600 and 120 here. It also stores
// itself as the test library's plug-in pointer, and reports nothing for a good catalogue.
TEST_F(InitializeTest, WritesTheTimeOutsBackAndHandsItselfToTheTestLibrary) {
    auto plugIn = InitializedPlugIn(TemplateXml(fake::kFakeTest, "100"));

    EXPECT_EQ(Setting("CommTimeOut"), com::Variant(int32_t(600)));
    EXPECT_EQ(Setting("PacerRefractoryTimeout"), com::Variant(int32_t(120)));
    ASSERT_TRUE(plugIn->Setup());
    EXPECT_EQ(std::dynamic_pointer_cast<vandrel::IVandrelK40PlugIn>(plugIn), vandrel::TestLibrary().PlugInPointer);
    EXPECT_TRUE(Errors().Reported().empty());
}

// Only the LID attribute is read. A text after "::" replaces the whole value, a LID without "::"
// is kept as it stands, and unknown child names are passed over. The ID attribute is passed as
// both the test ID and the element ID.
TEST_F(InitializeTest, TemplatesAreInitialisedWithTheirIdAndTexts) {
    auto plugIn = InitializedPlugIn(TemplateXml(fake::kFakeTest, "900",
                                                "<Name LID=\"20128::Pacer Rate\"/><Type LID=\"Pacemaker\"/>"
                                                "<Parameter LID=\"20129::Pacer Amplitude\"/>"
                                                "<Description LID=\"A plain description\"/>"
                                                "<Unknown LID=\"20001::Ignored\"/>"));
    auto element = Template(plugIn, 1);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->InitializeCount, 1);
    EXPECT_EQ(element->InitPlugInID, "VandrelK40");
    EXPECT_EQ(element->InitTestID, 900);
    EXPECT_EQ(element->InitID, 900);
    auto info = element->Info();
    EXPECT_EQ(info->Name(), "Pacer Rate");
    EXPECT_EQ(info->Type(), "Pacemaker");
    EXPECT_EQ(info->Parameter(), "Pacer Amplitude");
    EXPECT_EQ(info->Description(), "A plain description");
}

// When a name repeats, the last child wins. Element text is never read, so a Type with no LID
// gives "". Names are matched case-sensitively, so <name> does not count as <Name>.
TEST_F(InitializeTest, TextChildrenLastOneCountsAndAMissingLidGivesEmptyText) {
    auto plugIn = InitializedPlugIn(TemplateXml(
        fake::kFakeTest, "100", "<Name LID=\"First\"/><Name LID=\"Second\"/><Type>not read</Type><name LID=\"case\"/>"));
    auto info = Template(plugIn, 1)->Info();
    EXPECT_EQ(info->Name(), "Second");
    EXPECT_EQ(info->Type(), "");
    EXPECT_EQ(info->Parameter(), "");
    EXPECT_EQ(info->Description(), "");
}

// The text of a template's ID attribute and the test type ID it should give.
struct IdCase {
    const char* Text;
    int32_t TestID;
};

void PrintTo(const IdCase& c, std::ostream* os) { *os << '"' << c.Text << '"'; }

class TemplateIdTest : public InitializeTest, public ::testing::WithParamInterface<IdCase> {};

// Each case holds one template, so it is always item 1.
TEST_P(TemplateIdTest, IdTextBecomesTheTestTypeId) {
    auto plugIn = InitializedPlugIn(TemplateXml(fake::kFakeTest, GetParam().Text));
    ASSERT_EQ(plugIn->Tests()->Count(), 1);
    EXPECT_EQ(Template(plugIn, 1)->InitTestID, GetParam().TestID);
    EXPECT_EQ(Template(plugIn, 1)->InitID, GetParam().TestID);
}

// A fraction of exactly one half rounds to the even neighbour: 100.5 gives 100 and 101.5 gives
// 102. Text that is not a number gives 0, and surrounding spaces are ignored.
INSTANTIATE_TEST_SUITE_P(Texts, TemplateIdTest,
                         ::testing::Values(IdCase{"100.5", 100}, IdCase{"101.5", 102}, IdCase{"letters", 0},
                                           IdCase{"300 ", 300}, IdCase{" 1600", 1600}),
                         [](const auto& info) { return TextCaseName(info.param.Text); });

// Four of the six templates cannot be made: an unregistered class, a class without the test
// interface, an element whose info fails, and an ID beyond 32 bits. Each is reported once by the
// plug-in and left out, so the two good ones keep their order. CreateTest on a skipped ID raises
// eeNoTemplate.
TEST_F(InitializeTest, TemplateWhoseClassCannotBeCreatedIsSkipped) {
    auto plugIn = InitializedPlugIn(TemplateXml(fake::kFakeTest, "100") +
                                    TemplateXml("TessigVandrelK40Test.CTestNoSuchTest", "200") +
                                    TemplateXml(fake::kNotATest, "300") + TemplateXml(fake::kBrokenInfoTest, "400") +
                                    TemplateXml(fake::kFakeTest, "99999999999") + TemplateXml(fake::kFakeTest, "500"));
    auto catalogue = plugIn->Tests();
    ASSERT_EQ(catalogue->Count(), 2);
    EXPECT_EQ(catalogue->Item(1)->TestID(), 100);
    EXPECT_EQ(catalogue->Item(2)->TestID(), 500);
    EXPECT_EQ(Errors().Reported().size(), 4u);
    for (const auto& reported : Errors().Reported()) EXPECT_EQ(reported.ReportedBy, kSource);
    EXPECT_TRUE(WasReported(com::errors::eeClassNotRegistered, kSource));
    EXPECT_TRUE(WasReported(com::errors::eeNoInterface, kSource));
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->CreateTest(200); }), com::errors::eeNoTemplate);
    EXPECT_TRUE(plugIn->CreateTest(500));
}

// Only children named exactly TestElement count, so a TemplateData with only other children gives
// an empty catalogue and no error. An empty TemplateData, by contrast, is invalid. The missing
// template is raised with severity 1.
TEST_F(InitializeTest, ChildrenWithOtherNamesAreIgnoredAndGiveAnEmptyCatalogue) {
    auto plugIn = InitializedPlugIn("<testelement ClassName=\"" + std::string(fake::kFakeTest) +
                                    "\" ID=\"100\"/><Other/>");
    EXPECT_EQ(plugIn->Tests()->Count(), 0);
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->CreateTest(100); }), com::errors::eeNoTemplate);
    ASSERT_FALSE(Errors().Raised().empty());
    EXPECT_EQ(Errors().Raised().back().Severity, 1);
}

// The children of a plain test template are not read, so 200 has no template. The children of a
// Tessig.TestGroup template become group members, at any depth, and CreateTest still finds 400 two
// groups down.
TEST_F(InitializeTest, NestedTemplatesBelongToGroupTemplatesOnly) {
    auto plugIn = InitializedPlugIn(
        TemplateXml(fake::kFakeTest, "100", TemplateXml(fake::kFakeTest, "200")) +
        TemplateXml("Tessig.TestGroup", "0",
                    TemplateXml(fake::kFakeTest, "300") +
                        TemplateXml("Tessig.TestGroup", "1", TemplateXml(fake::kFakeTest, "400"))));
    auto catalogue = plugIn->Tests();
    ASSERT_EQ(catalogue->Count(), 2);
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->CreateTest(200); }), com::errors::eeNoTemplate);
    auto group = com::QueryInterface<tessig::ITestGroup>(catalogue->Item(2));
    ASSERT_TRUE(group);
    ASSERT_EQ(group->Count(), 2);
    EXPECT_EQ(group->Item(1)->TestID(), 300);
    auto inner = com::QueryInterface<tessig::ITestGroup>(group->Item(2));
    ASSERT_TRUE(inner && inner->Count() == 1);
    EXPECT_EQ(inner->Item(1)->TestID(), 400);
    EXPECT_TRUE(plugIn->CreateTest(400));
}

// One unreadable catalogue: a case name, the error number Initialize must raise, and a maker that
// writes the files and returns the path to configure.
struct BrokenCatalogue {
    const char* Name;
    int32_t Number;
    std::function<std::string(PlugInFixture&)> Make;  // gives the path to configure
};

void PrintTo(const BrokenCatalogue& c, std::ostream* os) { *os << c.Name; }

// Each case gets its own fixture folder, so the files its maker writes do not leak into the next
// case.
class BrokenCatalogueTest : public PlugInFixture, public ::testing::WithParamInterface<BrokenCatalogue> {
protected:
    std::string Make() { return GetParam().Make(*this); }
};

// A failed Initialize leaves nothing behind. There is no catalogue, and the test library holds no
// plug-in pointer.
TEST_P(BrokenCatalogueTest, InitializeFailsWithItsNumberAndThePlugInStaysUninitialised) {
    UseCatalogue(Make());
    auto plugIn = NewPlugIn();
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->Initialize(nullptr); }), GetParam().Number);
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->Tests(); }), com::errors::eePlugInNotInitialized);
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->CreateTest(100); }), com::errors::eePlugInNotInitialized);
    EXPECT_EQ(vandrel::TestLibrary().PlugInPointer, nullptr);
}

// A path that does not exist is eeCatalogueMissing. A path that cannot be a file, whether under a
// plain file or naming a folder, is eeCatalogueFile. Everything else here is eeCatalogueInvalid.
// One template without ClassName or with an empty ID rejects the whole catalogue, even when good
// templates come before it.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenCatalogueTest,
    ::testing::Values(
        BrokenCatalogue{"Missing", com::errors::eeCatalogueMissing,
                        [](PlugInFixture& f) { return f.WriteFile("x", "") + ".missing"; }},
        BrokenCatalogue{"MissingFolder", com::errors::eeCatalogueFile,
                        [](PlugInFixture& f) { return f.WriteFile("plain", "") + "/VandrelK40.mpc"; }},
        BrokenCatalogue{"AFolder", com::errors::eeCatalogueFile,
                        [](PlugInFixture& f) {
                            // A folder whose name ends in .mpc, so the path looks like a catalogue
                            // but cannot be read as a file.
                            std::filesystem::create_directories(f.Folder() / "dir.mpc");
                            return (f.Folder() / "dir.mpc").string();
                        }},
        BrokenCatalogue{"Malformed", com::errors::eeCatalogueInvalid,
                        [](PlugInFixture& f) { return f.WriteFile("c.mpc", "<Catalogue><TemplateData><TestEl"); }},
        BrokenCatalogue{"NotXml", com::errors::eeCatalogueInvalid,
                        [](PlugInFixture& f) { return f.WriteFile("c.mpc", "\x89PNG\r\n\x1a\n binary"); }},
        BrokenCatalogue{"EmptyFile", com::errors::eeCatalogueInvalid,
                        [](PlugInFixture& f) { return f.WriteFile("c.mpc", ""); }},
        BrokenCatalogue{"NoTemplateData", com::errors::eeCatalogueInvalid,
                        [](PlugInFixture& f) { return f.WriteFile("c.mpc", "<Catalogue><Templates/></Catalogue>"); }},
        BrokenCatalogue{"TemplateDataAsRoot", com::errors::eeCatalogueInvalid,
                        [](PlugInFixture& f) {
                            // TemplateData must be a child of the root element; as the root itself
                            // it is not accepted.
                            return f.WriteFile("c.mpc", "<TemplateData>" + TemplateXml(fake::kFakeTest, "100") +
                                                            "</TemplateData>");
                        }},
        BrokenCatalogue{"EmptyTemplateData", com::errors::eeCatalogueInvalid,
                        [](PlugInFixture& f) { return f.WriteCatalogue(""); }},
        BrokenCatalogue{"TemplateWithoutClassName", com::errors::eeCatalogueInvalid,
                        [](PlugInFixture& f) {
                            return f.WriteCatalogue(TemplateXml(fake::kFakeTest, "100") + "<TestElement ID=\"200\"/>");
                        }},
        BrokenCatalogue{"TemplateWithEmptyId", com::errors::eeCatalogueInvalid,
                        [](PlugInFixture& f) { return f.WriteCatalogue(TemplateXml(fake::kFakeTest, "")); }},
        BrokenCatalogue{"GroupsNestedWithoutEnd", com::errors::eeCatalogueInvalid,
                        [](PlugInFixture& f) {
                            std::string nested = TemplateXml(fake::kFakeTest, "100");
                            // Each pass wraps the last text in a group with ID 1, so 5000 groups
                            // surround the innermost template. The reader rejects that nesting as
                            // invalid.
                            for (int level = 0; level < 5000; ++level) nested = TemplateXml("Tessig.TestGroup", "1", nested);
                            return f.WriteCatalogue(nested);
                        }},
        BrokenCatalogue{"NestedTemplateWithoutId", com::errors::eeCatalogueInvalid,
                        [](PlugInFixture& f) {
                            // A template inside a group still needs an ID, even though a top-level
                            // template without a ClassName fails for its own reason.
                            return f.WriteCatalogue(TemplateXml("Tessig.TestGroup", "0",
                                                                "<TestElement ClassName=\"" +
                                                                    std::string(fake::kFakeTest) + "\"/>"));
                        }}),
    [](const ::testing::TestParamInfo<BrokenCatalogue>& info) { return std::string(info.param.Name); });

// A host error of a template ends the reading; the reader reports it and leaves the plug-in
// without a catalogue, which Tests and CreateTest then say.
TEST_F(InitializeTest, HostErrorOfATemplateLeavesThePlugInWithoutACatalogue) {
    // The second template's host error drops the whole catalogue, including template 100 that was
    // read before it. Setup stays available all the same.
    auto plugIn = InitializedPlugIn(TemplateXml(fake::kFakeTest, "100") + TemplateXml(fake::kHostErrorTest, "200"));
    EXPECT_TRUE(WasReported(fake::kHostElementError, kSource));
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->Tests(); }), com::errors::eePlugInNotInitialized);
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->CreateTest(100); }), com::errors::eePlugInNotInitialized);
    ASSERT_TRUE(plugIn->Setup());
}

// No UseCatalogue call was made, so the settings key is missing. The setup object reports that,
// and the empty path then counts as a missing catalogue.
TEST_F(InitializeTest, MissingSettingsKeyGivesAnEmptyCataloguePathAndTheCatalogueIsMissing) {
    auto plugIn = NewPlugIn();
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->Initialize(nullptr); }), com::errors::eeCatalogueMissing);
    EXPECT_TRUE(WasReported(com::errors::eeSettingsKeyMissing, "TessigVandrelK40.CVandrelK40Setup"));
}

// Settings that cannot be read are the registry's fault, not a missing catalogue: the host
// learns which file is wrong and how.
TEST_F(InitializeTest, DamagedRegistryIsPassedOnNamingTheFileNotAsAMissingCatalogue) {
    // The registry file is cut to half its length, which leaves XML that cannot be parsed.
    UseCatalogue(WriteCatalogue(TemplateXml(fake::kFakeTest, "100")));
    const std::string registry = (Folder() / "registry.xml").string();
    std::string whole = ReadTextFile(registry);
    WriteFile("registry.xml", whole.substr(0, whole.size() / 2));
    auto plugIn = NewPlugIn();
    try {
        plugIn->Initialize(nullptr);
        FAIL() << "Initialize succeeded on a damaged registry";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), tessig::errors::eeRegStore);
        // The error must name the registry file and say that it is damaged and where, rather than
        // using a catalogue error number.
        EXPECT_NE(error.Description().find(registry), std::string::npos) << error.Description();
        EXPECT_NE(error.Description().find("damaged"), std::string::npos) << error.Description();
        EXPECT_NE(error.Description().find("line"), std::string::npos) << error.Description();
    }
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->Tests(); }), com::errors::eePlugInNotInitialized);
    // The damaged file must be left byte for byte as it was, so the timeouts that a good
    // Initialize writes back are not written here.
    EXPECT_EQ(ReadTextFile(registry), whole.substr(0, whole.size() / 2));
}

// The catalogue's root element may have any name; here it is <C>. A second Initialize builds a new
// catalogue object, and IDs from the first one are gone.
TEST_F(InitializeTest, SecondInitializeReplacesTheCatalogue) {
    auto plugIn = InitializedPlugIn(TemplateXml(fake::kFakeTest, "100"));
    auto first = plugIn->Tests();
    UseCatalogue(WriteFile("second.mpc", "<C><TemplateData>" + TemplateXml(fake::kFakeTest, "200") +
                                             TemplateXml(fake::kFakeTest, "300") + "</TemplateData></C>"));
    plugIn->Initialize(nullptr);
    auto second = plugIn->Tests();
    EXPECT_NE(first, second);
    EXPECT_EQ(second->Count(), 2);
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->CreateTest(100); }), com::errors::eeNoTemplate);

    // A later Initialize that fails also drops the catalogue already loaded, so the plug-in goes
    // back to being uninitialised.
    UseCatalogue(Folder() / "gone.mpc");
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->Initialize(nullptr); }), com::errors::eeCatalogueMissing);
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->Tests(); }), com::errors::eePlugInNotInitialized);
}

// Clones and standards.

TEST_F(InitializeTest, CreateTestGivesIndependentClonesWithoutStandards) {
    // Template 100 carries two standards that differ in their names, both with an ENGY limit.
    auto plugIn = InitializedPlugIn(
        TemplateXml(fake::kFakeTest, "100",
                    "<Name LID=\"Energy Test\"/><ExpectedResult>" + StandardXml("IEC", "IEC 60601-2-4", "ENGY") +
                        StandardXml("VK40", "Vandrel K40 default limits", "ENGY") + "</ExpectedResult>"));
    auto templateElement = plugIn->Tests()->Item(1);
    auto first = plugIn->CreateTest(100);
    auto second = plugIn->CreateTest(100);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, templateElement);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->TestID(), 100);
    EXPECT_EQ(first->Info()->Name(), "Energy Test");
    // Clones come without standards: either no collection or an empty one. Only the template keeps
    // them.
    for (const auto& clone : {first, second}) {
        auto standards = clone->Limits()->Standards();
        EXPECT_TRUE(!standards || standards->Count() == 0);
    }
    ASSERT_TRUE(templateElement->Limits()->Standards());
    EXPECT_EQ(templateElement->Limits()->Standards()->Count(), 2) << "the template keeps its standards";

    std::string alpha = "VK40", complete = "Vandrel K40 default limits";
    // LoadStandard matches both names and returns a new copy, not the template's own object.
    auto copy = plugIn->LoadStandard(100, alpha, complete);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, templateElement->Limits()->Standards()->Item(2));
    EXPECT_EQ(copy->AlphaName(), "VK40");
    ASSERT_EQ(copy->Limits().size(), 1u);
    // Evaluate takes the limit key, the value, and the reference that stands for X in the formula.
    EXPECT_EQ(copy->Evaluate("ENGY", 120.0f, com::Variant(100.0f)), 2) << "120 J is more than 15 % over 100 J";
    EXPECT_EQ(copy->Evaluate("ENGY", 110.0f, com::Variant(100.0f)), 1);

    // The clone's limit data asks the plug-in for the catalogue's copy when the host adds a standard.
    auto added = first->Limits()->CreateStandard("IEC", "IEC 60601-2-4");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Limits().size(), 1u);
    EXPECT_EQ(first->Limits()->Standards()->Count(), 1);
    EXPECT_FALSE(second->Limits()->Standards() && second->Limits()->Standards()->Count() > 0);
}

// Each case gives null and raises nothing: a complete name that differs only in case, a test type
// with no template, and a template with no such standard.
TEST_F(InitializeTest, LoadStandardGivesNothingForUnknownNamesOrTypes) {
    auto plugIn = InitializedPlugIn(TemplateXml(fake::kFakeTest, "100",
                                                "<ExpectedResult>" + StandardXml("VK40", "Default", "ENGY") +
                                                    "</ExpectedResult>") +
                                    TemplateXml(fake::kFakeTest, "500", "<ExpectedResult/>"));
    std::string alpha = "VK40", complete = "Default", other = "default";
    EXPECT_TRUE(plugIn->LoadStandard(100, alpha, complete));
    EXPECT_EQ(plugIn->LoadStandard(100, alpha, other), nullptr);
    EXPECT_EQ(plugIn->LoadStandard(200, alpha, complete), nullptr);
    EXPECT_EQ(plugIn->LoadStandard(500, alpha, complete), nullptr);
}

// eeNoTemplate is raised with severity 1 and leaves the catalogue and the plug-in usable.
TEST_F(InitializeTest, UnknownTestTypeFailsAndThePlugInStaysInitialised) {
    auto plugIn = InitializedPlugIn(TemplateXml(fake::kFakeTest, "100"));
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->CreateTest(vandrel::test::UnknownTestId()); }), com::errors::eeNoTemplate);
    ASSERT_FALSE(Errors().Raised().empty());
    EXPECT_EQ(Errors().Raised().back().Source, kSource);
    EXPECT_EQ(Errors().Raised().back().Severity, 1);
    EXPECT_TRUE(plugIn->CreateTest(100));
    EXPECT_EQ(plugIn->Tests()->Count(), 1);
}

}  // namespace

namespace {

// The host's XML service with documents that raise a host error at one step of the catalogue
// reader after doing their work (as a host that adds a notice to an answer would).
class NoticeXml {
public:
    // Which reader call throws: loading a .mpc document, or asking an element whether it has
    // children.
    enum class Step { Load, HasChildElements };

    // Passes every call through to the real element. HasChildElements throws afterwards, and
    // FindChild wraps what it finds so that nested elements throw too. Children() returns the
    // real, unwrapped list.
    class Element : public tessig::IXmlElement {
    public:
        Element(std::shared_ptr<tessig::IXmlElement> real, NoticeXml& owner) : mReal(std::move(real)), mOwner(owner) {}
        std::string Name() override { return mReal->Name(); }
        void SetName(const std::string& name) override { mReal->SetName(name); }
        std::string GetAttribute(const std::string& name) override { return mReal->GetAttribute(name); }
        bool HasAttribute(const std::string& name) override { return mReal->HasAttribute(name); }
        void SetAttribute(const std::string& name, const std::string& value) override { mReal->SetAttribute(name, value); }
        std::shared_ptr<tessig::IXmlElementList> Children() override { return mReal->Children(); }
        // The real answer is fetched before Notice, so the throw comes after the work is done, as
        // in a host that adds a notice to an answer.
        bool HasChildElements() override {
            bool has = mReal->HasChildElements();
            mOwner.Notice(Step::HasChildElements);
            return has;
        }
        std::shared_ptr<tessig::IXmlElement> FindChild(const std::string& name, int32_t index) override {
            auto child = mReal->FindChild(name, index);
            return child ? std::make_shared<Element>(child, mOwner) : nullptr;
        }
        std::shared_ptr<tessig::IXmlElement> AddTextElement(const std::string& name, const std::string& text) override {
            return mReal->AddTextElement(name, text);
        }
        std::shared_ptr<tessig::IXmlElement> AppendChild(const std::shared_ptr<tessig::IXmlElement>& child) override {
            return mReal->AppendChild(child);
        }
        void RemoveChild(const std::shared_ptr<tessig::IXmlElement>& child) override { mReal->RemoveChild(child); }
        std::string Text() override { return mReal->Text(); }
        void SetText(const std::string& text) override { mReal->SetText(text); }

    private:
        std::shared_ptr<tessig::IXmlElement> mReal;
        NoticeXml& mOwner;
    };

    class Document : public tessig::IXmlFileDocument {
    public:
        // CreateDocument must give a file document. RequireInterface fails under the name "file
        // document" when it does not.
        Document(std::shared_ptr<tessig::IXmlDocument> real, NoticeXml& owner)
            : mReal(com::RequireInterface<tessig::IXmlFileDocument>(real, "file document")), mOwner(owner) {}
        std::shared_ptr<tessig::IXmlElement> CreateElement(const std::string& name) override { return mReal->CreateElement(name); }
        // Only the root of a document loaded from a .mpc path is wrapped, so settings and other
        // XML read through the helper never throw.
        std::shared_ptr<tessig::IXmlElement> DocumentElement() override {
            auto root = mReal->DocumentElement();
            return root && mCatalogue ? std::make_shared<Element>(root, mOwner) : root;
        }
        void SetDocumentElement(const std::shared_ptr<tessig::IXmlElement>& element) override { mReal->SetDocumentElement(element); }
        std::string Xml() override { return mReal->Xml(); }
        void LoadXml(const std::string& text) override { mReal->LoadXml(text); }
        void Load(const std::string& path) override {
            mReal->Load(path);
            // The path must be longer than its suffix: "c.mpc" counts, ".mpc" alone does not.
            mCatalogue = path.size() > 4 && path.compare(path.size() - 4, 4, ".mpc") == 0;
            if (mCatalogue) mOwner.Notice(Step::Load);
        }
        void Save(const std::string& path) override { mReal->Save(path); }
        std::string FileName() override { return mReal->FileName(); }

    private:
        std::shared_ptr<tessig::IXmlFileDocument> mReal;
        NoticeXml& mOwner;
        bool mCatalogue = false;
    };

    // Wraps each created document so its loads and elements can notice. Value and status calls go
    // straight to the real helper.
    class Helper : public tessig::IXmlHelper {
    public:
        explicit Helper(NoticeXml& owner) : mOwner(owner) {}
        std::shared_ptr<tessig::IXmlDocument> CreateDocument() override {
            return std::make_shared<Document>(mReal->CreateDocument(), mOwner);
        }
        std::shared_ptr<tessig::IXmlElement> WriteValue(const std::shared_ptr<tessig::IXmlDocument>& document,
                                                        const com::Variant& value, int32_t valueType) override {
            return mReal->WriteValue(document, value, valueType);
        }
        void ReadValue(const std::shared_ptr<tessig::IXmlElement>& element, com::Variant& value, int32_t& valueType) override {
            mReal->ReadValue(element, value, valueType);
        }
        std::shared_ptr<tessig::IXmlElement> WriteStatus(const std::shared_ptr<tessig::IXmlDocument>& document, int32_t status,
                                                         const std::string& statusNote) override {
            return mReal->WriteStatus(document, status, statusNote);
        }
        void ReadStatus(const std::shared_ptr<tessig::IXmlElement>& element, int32_t& status, std::string& statusNote) override {
            mReal->ReadStatus(element, status, statusNote);
        }

    private:
        NoticeXml& mOwner;
        // Initialised when the Helper is built, which happens inside the NoticeXml constructor
        // before SetXmlHelper replaces it. So it holds the helper that was in place before.
        std::shared_ptr<tessig::IXmlHelper> mReal = tessig::XmlHelper();
    };

    // Constructing a NoticeXml installs it. The catalogue reader picks it up only for documents
    // created after that.
    NoticeXml(Step step, int32_t number) : mStep(step), mNumber(number) {
        tessig::SetXmlHelper(std::make_shared<Helper>(*this));
    }
    // The destructor sets the host's helper to null, so each NoticeXml must live only inside its
    // own braces.
    ~NoticeXml() { tessig::SetXmlHelper(nullptr); }
    NoticeXml(const NoticeXml&) = delete;
    NoticeXml& operator=(const NoticeXml&) = delete;
    // Throws only at the chosen step, with the case's number and the XML document as source.
    void Notice(Step step) {
        if (step == mStep) throw com::Error(mNumber, "Tessig.XmlDocument", "a notice of the host");
    }

private:
    Step mStep;
    int32_t mNumber;
};

// The host's number for a step that may be skipped. The test below adds 1 to get a number that is
// not skipped.
constexpr int32_t kHostSkipStep = com::ErrorCode(0x80048ACD);

// A case name for the test output and the reader step that throws.
struct NoticeCase {
    const char* Name;
    NoticeXml::Step Step;
};

void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.Name; }

// Runs each reader step twice, once with the skip number and once with another number.
class CatalogueNoticeTest : public InitializeTest, public ::testing::WithParamInterface<NoticeCase> {};

// The host's error 0x80048ACD from a step of the catalogue reader skips that step: the reader
// goes on and the catalogue is whole. Any other error at the same step loses the catalogue.
TEST_P(CatalogueNoticeTest, HostErrorThatSkipsAStepKeepsTheCatalogue) {
    // Two templates, so a skipped HasChildElements on TemplateData must still let both be read.
    std::string templates = TemplateXml(fake::kFakeTest, "100") + TemplateXml(fake::kFakeTest, "200");
    {
        // The inner braces end this NoticeXml's life before the second one installs its own
        // helper.
        NoticeXml xml(GetParam().Step, kHostSkipStep);
        auto plugIn = InitializedPlugIn(templates);
        ASSERT_EQ(ErrorNumberOf([&] { plugIn->Tests(); }), 0);
        EXPECT_EQ(plugIn->Tests()->Count(), 2);
        EXPECT_TRUE(plugIn->CreateTest(200));
        EXPECT_TRUE(Errors().Reported().empty());
    }
    {
        // Any other number at the same step is reported by the plug-in and costs the whole
        // catalogue.
        NoticeXml xml(GetParam().Step, kHostSkipStep + 1);
        auto plugIn = InitializedPlugIn(templates);
        EXPECT_TRUE(WasReported(kHostSkipStep + 1, kSource));
        EXPECT_EQ(ErrorNumberOf([&] { plugIn->Tests(); }), com::errors::eePlugInNotInitialized);
    }
}

// One case for each step that NoticeXml can throw at.
INSTANTIATE_TEST_SUITE_P(Steps, CatalogueNoticeTest,
                         ::testing::Values(NoticeCase{"DocumentLoad", NoticeXml::Step::Load},
                                           NoticeCase{"TemplateDataHasChildElements", NoticeXml::Step::HasChildElements}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
