// The catalogue file that ships beside the plug-in library.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "PlugInFixture.h"
#include "host/ILimit.h"
#include "host/ILimitData.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITestElement.h"
#include "host/ITestElementInfo.h"
#include "host/ITestGroup.h"
#include "host/IXmlElement.h"
#include "host/IXmlFileDocument.h"
#include "host/CTranslator.h"
#include "host/Services.h"
#include "model/CLimitData.h"
#include "model/DefaultLimitRows.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"
#include "plugin/CVandrelK40PlugIn.h"
#include "plugin/CVandrelK40Setup.h"
#include "model/TestTypeRecord.h"
#include "support/TestTypeIds.h"

namespace {

// The test library's records of its types, in the order of their ids: the catalogue holds a
// template for each, in the same order.
std::vector<const vandrel::TestTypeRecord*> Records() { return vandrel::test::TestTypeRecordList(); }

// The catalogue's type text of each family.
std::string FamilyText(vandrel::TestFamily family) {
    switch (family) {
        case vandrel::TestFamily::Defib: return "20020::Defibrillator";
        case vandrel::TestFamily::Pacer: return "20022::Pacemaker";
        case vandrel::TestFamily::Ecg: return "20021::ECG";
    }
    return "";
}

constexpr const char* kStandardAlpha = "VK40";
constexpr const char* kStandardName = "Vandrel K40 default limits";

std::string ShippedCataloguePath() { return vandrel::PlugInLibraryFolder() + "/VandrelK40.mpc"; }

int32_t ErrorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const com::Error& error) {
        return error.Number();
    }
    return 0;
}

class ShippedCatalogueTest : public PlugInFixture {
protected:
    std::shared_ptr<tessig::IXmlElement> TemplateData() {
        auto document = com::QueryInterface<tessig::IXmlFileDocument>(tessig::CreateXmlDocument());
        document->Load(ShippedCataloguePath());
        return document->DocumentElement()->FindChild("TemplateData", 0);
    }
    std::shared_ptr<vandrel::CVandrelK40PlugIn> PlugInOnTheShippedCatalogue() {
        CreateSettingsKey();  // no "Configuration": the catalogue beside the library
        auto plugIn = com::CreateObjectAs<vandrel::CVandrelK40PlugIn>("TessigVandrelK40.CVandrelK40PlugIn");
        plugIn->Initialize(nullptr);
        return plugIn;
    }
};

TEST_F(ShippedCatalogueTest, HasOneTemplatePerTestTypeWithItsClassAndTexts) {
    auto templateData = TemplateData();
    ASSERT_TRUE(templateData);
    auto children = templateData->Children();
    const auto records = Records();
    ASSERT_FALSE(records.empty());
    ASSERT_EQ(children->Count(), int32_t(records.size()));
    for (int32_t i = 0; i < children->Count(); ++i) {
        auto element = children->Item(i);
        SCOPED_TRACE(records[i]->Name);
        EXPECT_EQ(element->Name(), "TestElement");
        EXPECT_EQ(element->GetAttribute("ID"), std::to_string(records[i]->TestID));
        EXPECT_EQ(element->GetAttribute("ClassName"), vandrel::TestTypeRecord::ProgId(records[i]->ElementClass()));
        EXPECT_EQ(element->FindChild("Type", 0)->GetAttribute("LID"), FamilyText(records[i]->Family));
        for (const char* text : {"Type", "Parameter", "Name", "Description"}) {
            auto child = element->FindChild(text, 0);
            ASSERT_TRUE(child) << text;
            EXPECT_FALSE(child->GetAttribute("LID").empty()) << text;
        }
    }
}

// Each template's standard holds exactly the limits that a new standard of its test type gets:
// the default rows' keys in their order, with their units and formulas.
TEST_F(ShippedCatalogueTest, StandardsHoldTheDefaultLimitRowsOfTheirTestType) {
    auto children = TemplateData()->Children();
    const auto records = Records();
    ASSERT_EQ(children->Count(), int32_t(records.size()));
    for (int32_t i = 0; i < children->Count(); ++i) {
        int32_t testID = records[i]->TestID;
        SCOPED_TRACE(testID);
        auto expectedResult = children->Item(i)->FindChild("ExpectedResult", 0);
        ASSERT_TRUE(expectedResult);
        auto stored = tessig::CreateStandardCollection();
        stored->Load(expectedResult, nullptr);
        ASSERT_EQ(stored->Count(), 1);
        auto standard = stored->Item(0, kStandardAlpha, kStandardName);
        ASSERT_TRUE(standard);

        auto fresh = tessig::CreateStandard();
        fresh->Initialize(kStandardAlpha, kStandardName, 1);
        std::make_shared<vandrel::CLimitData>()->CreateTestLimits(fresh, testID);
        auto expected = fresh->Limits();
        auto limits = standard->Limits();
        ASSERT_EQ(limits.size(), vandrel::DefaultLimitRows(testID).size());
        ASSERT_EQ(limits.size(), expected.size());
        for (size_t row = 0; row < limits.size(); ++row) {
            EXPECT_EQ(limits[row]->Key(), expected[row]->Key());
            // The catalogue keeps the unit's text id; translated, it is the new standard's unit.
            EXPECT_EQ(limits[row]->Unit(), vandrel::DefaultLimitRows(testID)[row].Unit);
            EXPECT_EQ(tessig::Translator()->Translate("VandrelK40", limits[row]->Unit(), {}), expected[row]->Unit());
            EXPECT_EQ(limits[row]->Formula(0), expected[row]->Formula(0));
            EXPECT_EQ(limits[row]->Formula(1), expected[row]->Formula(1));
            for (int32_t bound : {tessig::ILimit::lbHigh, tessig::ILimit::lbLow}) {
                EXPECT_EQ(limits[row]->BoundEnabled(bound), expected[row]->BoundEnabled(bound));
                EXPECT_EQ(limits[row]->BoundValue(bound), expected[row]->BoundValue(bound));
            }
        }
    }
}

// The plug-in finds the catalogue beside its library and loads the template of every test type,
// none skipped: each makes a test element of its type.
TEST_F(ShippedCatalogueTest, LoadsEveryTemplateWithNoneSkipped) {
    auto plugIn = PlugInOnTheShippedCatalogue();
    auto catalogue = plugIn->Tests();
    for (const vandrel::TestTypeRecord* type : Records()) {
        SCOPED_TRACE(type->Name);
        EXPECT_TRUE(com::IsRegistered(vandrel::TestTypeRecord::ProgId(type->ElementClass())));
        auto element = plugIn->CreateTest(type->TestID);
        ASSERT_TRUE(element);
        EXPECT_EQ(element->TestID(), type->TestID);
        EXPECT_EQ(element->PlugInID(), "VandrelK40");
        EXPECT_FALSE(element->Info()->Name().empty());
    }
    EXPECT_EQ(catalogue->Count(), int32_t(Records().size()));
    EXPECT_TRUE(Errors().Reported().empty());
    EXPECT_EQ(ErrorNumberOf([&] { plugIn->CreateTest(vandrel::test::UnknownTestId()); }), com::errors::eeNoTemplate);
}

TEST_F(ShippedCatalogueTest, EnergyTestIsACloneOfItsTemplateWithTheCataloguesStandards) {
    if (!com::IsRegistered("TessigVandrelK40Test.CTestEnergy")) GTEST_SKIP() << "the energy test is not built yet";
    auto plugIn = PlugInOnTheShippedCatalogue();
    auto templateElement = plugIn->Tests()->Find(100);
    ASSERT_TRUE(templateElement);

    auto element = plugIn->CreateTest(100);
    ASSERT_TRUE(element);
    EXPECT_NE(element, templateElement);
    EXPECT_EQ(element->TestID(), 100);
    EXPECT_EQ(element->Info()->Name(), "Energy Test");
    EXPECT_EQ(element->Info()->Parameter(), "Energy");
    auto standards = element->Limits()->Standards();
    EXPECT_TRUE(!standards || standards->Count() == 0) << "a new test element comes without standards";

    // The host adds the catalogue's standard: the limit data gets a copy through the plug-in.
    auto standard = element->Limits()->CreateStandard(kStandardAlpha, kStandardName);
    ASSERT_TRUE(standard);
    auto original = templateElement->Limits()->Standards()->Item(0, kStandardAlpha, kStandardName);
    ASSERT_TRUE(original);
    EXPECT_NE(standard, original);
    ASSERT_EQ(standard->Limits().size(), 15u);
    EXPECT_EQ(standard->Limits()[0]->Key(), "ENGY");
    EXPECT_EQ(standard->Limits()[0]->Unit(), "20200::J");

    std::string alpha = kStandardAlpha, complete = kStandardName;
    auto copy = plugIn->LoadStandard(100, alpha, complete);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->Limits().size(), 15u);
}

// The types, names and units of the templates are text ids with their English default texts:
// without a translation they read as before, and a translation table translates them.
TEST_F(ShippedCatalogueTest, TemplateTextsAndUnitsAreTranslatedTextIds) {
    // The names the catalogue has always shipped with; a type added later is held to its
    // family's text and to a name that is a text id of its own.
    const std::map<int32_t, const char*> kEnglishNames = {
        {100, "Energy Test"},          {200, "Charge Time Test"},
        {300, "Sync Time Test"},       {400, "Normal Sinus Wave Test"},
        {500, "Arrhythmia Wave Test"}, {600, "Performance Wave Test"},
        {700, "ECG R-Wave Detection Test"}, {800, "Pacer Interactive Test"},
        {900, "Pacer Parameter Test"}, {1000, "Pacer Refractory Test"},
        {1100, "Pacer Sensitivity Test"}, {1200, "ECG Noise Immunity Test"},
        {1300, "Pacer Demand Mode Test"}, {1400, "Pacer Asynchronous Mode Test"},
        {1500, "Battery Capacity Test"}, {1600, "Defib Pulse Repetition Test"},
    };
    struct Texts {
        int32_t TestID;
        std::string Type;
        std::string Name;
    };
    std::vector<Texts> english;
    auto children = TemplateData()->Children();
    const auto records = Records();
    ASSERT_EQ(children->Count(), int32_t(records.size()));
    std::map<std::string, std::string> table;  // text id -> a translation of it
    std::set<std::string> units;               // the unit text ids the default limit rows use
    for (int32_t i = 0; i < children->Count(); ++i) {
        auto element = children->Item(i);
        int32_t testID = records[i]->TestID;
        SCOPED_TRACE(testID);
        std::string number, type, name;
        ASSERT_TRUE(tessig::CTranslator::SplitTextId(element->FindChild("Type", 0)->GetAttribute("LID"), number, type));
        EXPECT_EQ(element->FindChild("Type", 0)->GetAttribute("LID"), FamilyText(records[i]->Family));
        table[number] = std::string("[") + type + "]";
        ASSERT_TRUE(tessig::CTranslator::SplitTextId(element->FindChild("Name", 0)->GetAttribute("LID"), number, name));
        if (auto known = kEnglishNames.find(testID); known != kEnglishNames.end()) {
            EXPECT_EQ(name, known->second);
        }
        EXPECT_FALSE(name.empty());
        table[number] = std::string("[") + name + "]";
        english.push_back({testID, type, name});
        auto standard = element->FindChild("ExpectedResult", 0)->FindChild("Standard", 0);
        for (int32_t l = 0; standard && l < standard->Children()->Count(); ++l) {
            std::string unit = standard->Children()->Item(l)->GetAttribute("Unit");
            std::string text;
            ASSERT_TRUE(tessig::CTranslator::SplitTextId(unit, number, text)) << unit;
            table[number] = std::string("[") + text + "]";
        }
        for (const auto& row : vandrel::DefaultLimitRows(testID)) units.insert(row.Unit);
    }
    // One text id stands for one text: the three families, a name per type, the units.
    EXPECT_EQ(table.size(), 3u + records.size() + units.size());

    auto translator = std::make_shared<tessig::CTranslator>();
    for (const auto& [number, text] : table) translator->AddText("VandrelK40", number, text);
    tessig::SetTranslator(translator);
    auto plugIn = PlugInOnTheShippedCatalogue();
    auto catalogue = plugIn->Tests();
    ASSERT_TRUE(catalogue);
    for (const Texts& texts : english) {
        auto element = catalogue->Find(texts.TestID);
        if (!element) continue;  // its test class is not built yet
        SCOPED_TRACE(texts.TestID);
        EXPECT_EQ(element->Info()->Type(), std::string("[") + texts.Type + "]");
        EXPECT_EQ(element->Info()->Name(), std::string("[") + texts.Name + "]");
        auto standard = element->Limits()->Standards()->Item(0, kStandardAlpha, kStandardName);
        ASSERT_TRUE(standard);
        for (const auto& limit : standard->Limits()) {
            std::string translated = translator->Translate("VandrelK40", limit->Unit(), {});
            EXPECT_EQ(translated.front(), '[') << limit->Unit();
        }
    }
}

// A test is made by its template, not copied from it: it must start exactly as a copy of the
// template whose standards are cleared, or a loaded or new test would differ from before.
TEST_F(ShippedCatalogueTest, EveryTypeMakesANewTestAsACopyOfItsTemplateWouldStart) {
    auto plugIn = PlugInOnTheShippedCatalogue();
    auto xml = [](const std::shared_ptr<tessig::ITestElement>& element) {
        auto document = com::QueryInterface<tessig::IXmlFileDocument>(tessig::CreateXmlDocument());
        document->SetDocumentElement(element->Save(document, 0));
        return document->Xml();
    };
    for (const vandrel::TestTypeRecord* type : Records()) {
        SCOPED_TRACE(type->Name);
        auto templateElement = plugIn->Tests()->Find(type->TestID);
        ASSERT_TRUE(templateElement);
        auto copy = templateElement->Clone();
        ASSERT_TRUE(copy);
        copy->Limits()->Standards()->Clear();
        auto made = plugIn->CreateTest(type->TestID);
        ASSERT_TRUE(made);
        EXPECT_NE(made, templateElement);
        EXPECT_NE(made->Configuration(), templateElement->Configuration());
        EXPECT_EQ(xml(made), xml(copy));
        EXPECT_EQ(made->ID(), copy->ID());
        EXPECT_EQ(made->Parent(), copy->Parent());
        EXPECT_EQ(made->Info()->Type(), copy->Info()->Type());
        EXPECT_EQ(made->Result(), nullptr);
        EXPECT_EQ(made->Limits()->HasDialog(), copy->Limits()->HasDialog());
        EXPECT_EQ(made->Limits()->Owner(), made);
        ASSERT_TRUE(made->Limits()->Standards()) << "an empty collection, as a copy's";
        EXPECT_EQ(made->Limits()->Standards()->Count(), 0);
    }
    EXPECT_TRUE(Errors().Reported().empty());
}

}  // namespace
