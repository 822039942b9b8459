// The expected results of a test element: standards with the default rows or the catalogue's
// copy, the limit editor dialog, the stored "ExpectedResult" element and the report's standards.
#include <gtest/gtest.h>

#include "DefaultLimitTable.h"
#include "ModelFixture.h"
#include "PlugInDouble.h"
#include "host/CReport.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/XLimitView.h"
#include "model/CLimitData.h"
#include "model/CMeasurement.h"
#include "model/DefaultLimitRows.h"
#include "model/IDialogContainer.h"
#include "model/MMiscUtils.h"
#include "platform/com/ErrorNumbers.h"

namespace vandrel {
namespace {

class LimitData : public test::ModelTest {
protected:
    // owners keeps every owner element alive until the test ends, whatever AttachOwner itself
    // keeps; dialog chooses whether the limit data may open its editor dialog.
    std::shared_ptr<CLimitData> OwnedBy(int32_t testId, bool dialog = true) {
        auto owner = std::make_shared<test::OwnerElement>(testId);
        owners.push_back(owner);
        auto limits = std::make_shared<CLimitData>();
        limits->AttachOwner(owner, dialog);
        return limits;
    }
    // Hangs the element under a "Copy" root in a new document and returns the text, so two saved
    // elements can be compared as strings.
    std::string Xml(const std::shared_ptr<tessig::IXmlElement>& element) {
        auto document = tessig::CreateXmlDocument();
        document->SetDocumentElement(document->CreateElement("Copy"));
        document->DocumentElement()->AppendChild(element);
        return document->Xml();
    }

    std::vector<std::shared_ptr<test::OwnerElement>> owners;
    // The shared document that Save builds its elements in.
    std::shared_ptr<tessig::IXmlDocument> document = tessig::CreateXmlDocument();
};

TEST_F(LimitData, NewStandardGetsTheDefaultRowsOfItsTestType) {
    for (const auto& [testId, expected] : test::ExpectedDefaultRows()) {
        SCOPED_TRACE("test type " + std::to_string(testId));
        auto limits = OwnedBy(testId);
        // Names go through unchanged; the test type of the owner decides the rows.
        auto standard = limits->CreateStandard("IEC", "IEC 60601-2-4");
        ASSERT_NE(standard, nullptr);
        EXPECT_EQ(standard->AlphaName(), "IEC");
        EXPECT_EQ(standard->CompleteName(), "IEC 60601-2-4");
        EXPECT_EQ(standard->Flags(), 1);
        auto made = standard->Limits();
        ASSERT_EQ(made.size(), expected.size());
        for (size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i + 1));
            EXPECT_EQ(made[i]->Key(), expected[i].key);
            // The unit is the translated one; the reference translator gives the default text.
            EXPECT_EQ(made[i]->Unit(), expected[i].unit.substr(expected[i].unit.find("::") + 2));
            // Only rows with the formula flag get the default formula on bound 0; the others keep
            // an empty formula.
            EXPECT_EQ(made[i]->Formula(0), expected[i].formula ? "X+(X*Y%)" : "");
            EXPECT_FALSE(made[i]->BoundEnabled(0));  // the operator enters the bounds
            EXPECT_FALSE(made[i]->BoundEnabled(1));
        }
        ASSERT_NE(limits->Standards(), nullptr);
        EXPECT_EQ(limits->Standards()->Count(), 1);
        // The first standard made also creates the collection; Item is 1-based.
        EXPECT_EQ(limits->Standards()->Item(1), standard);
    }
}

TEST_F(LimitData, UnitsAreTranslatedWhenTheStandardIsMade) {
    // Adds a translation for the text number 20201 in the plug-in's section, so "20201::s" becomes
    // "Sek." instead of the default "s".
    translator->AddText("VandrelK40", "20201", "Sek.");
    auto standard = OwnedBy(1500)->CreateStandard("A", "A");
    ASSERT_EQ(standard->Limits().size(), 1u);
    EXPECT_EQ(standard->Limits()[0]->Unit(), "Sek.");
}

TEST_F(LimitData, EditorRowsOfEveryTestType) {
    translator->AddText("VandrelK40", "20120", "Energie");
    for (const auto& [testId, expected] : test::ExpectedDefaultRows()) {
        SCOPED_TRACE("test type " + std::to_string(testId));
        auto view = std::make_shared<tessig::XLimitView>();
        OwnedBy(testId)->ParseLimitsToDialog(view, testId);
        const auto& rows = view->Rows();
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i + 1));
            EXPECT_EQ(rows[i].Key, expected[i].key);
            std::string name = expected[i].name.substr(expected[i].name.find("::") + 2);
            // Only ENGY has a translation here; the other names fall back to their default text.
            EXPECT_EQ(rows[i].Name, expected[i].key == "ENGY" ? "Energie" : name);
            EXPECT_EQ(rows[i].Unit, expected[i].unit.substr(expected[i].unit.find("::") + 2));
            // The operator list is offered only on formula rows; the others get an empty string.
            EXPECT_EQ(rows[i].Operators, expected[i].formula ? "<op>Y;X+Y;X+(X*Y%)</op>" : "");
        }
    }
}

// A translator that fails for one text.
class FailingTranslator : public tessig::CTranslator {
public:
    explicit FailingTranslator(std::string text) : mText(std::move(text)) {}
    // Throws error 5 for exactly the one text given and passes every other text to the base
    // translator.
    std::string Translate(const std::string& section, const std::string& text,
                          const com::VariantArray& arguments) override {
        if (text == mText) throw com::Error(5, "FailingTranslator", "no text");
        return tessig::CTranslator::Translate(section, text, arguments);
    }

private:
    std::string mText;
};

TEST_F(LimitData, AFailingRowIsPassedOverInAStandardButEndsTheDialog) {
    // Five discharge rows use the voltage unit, PAVE, P1PV, P1AV, P2PV and P2AV, so 15 - 5 = 10
    // rows remain.
    tessig::SetTranslator(std::make_shared<FailingTranslator>("20207::V"));  // the voltage unit
    auto standard = OwnedBy(100)->CreateStandard("A", "A");
    std::vector<std::string> keys;
    for (const auto& limit : standard->Limits()) keys.push_back(limit->Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"ENGY", "PACT", "PULI", "PULH", "P1PC", "P1AC", "P1PW", "P2PC",
                                              "P2AC", "P2PW"}));
    // The user hears of each row passed over, and of the dialog that does not open.
    const size_t passedOver = DefaultLimitRows(100).size() - keys.size();
    // One report for each dropped row: passedOver is 5.
    ASSERT_EQ(errors->Reported().size(), passedOver);
    for (const auto& reported : errors->Reported()) EXPECT_EQ(reported.Source, "FailingTranslator");
    // For the dialog, one failing row stops the whole dialog, which is reported once more.
    EXPECT_EQ(OwnedBy(100)->CreateDialog(), nullptr);
    ASSERT_EQ(errors->Reported().size(), passedOver + 1);
    EXPECT_EQ(errors->Reported().back().Source, "FailingTranslator");
    // Type 1500 has only the charge time row with a seconds unit, so nothing fails and no report
    // is added.
    EXPECT_NE(OwnedBy(1500)->CreateDialog(), nullptr);  // no voltage row there
    EXPECT_EQ(errors->Reported().size(), passedOver + 1);
}

TEST_F(LimitData, DialogHoldsTheLimitViewWithTheRowsOfTheOwner) {
    auto limits = OwnedBy(1000);
    ASSERT_TRUE(limits->HasDialog());
    auto dialog = limits->CreateDialog();
    ASSERT_NE(dialog, nullptr);
    auto wrapper = std::dynamic_pointer_cast<IDialogContainer>(dialog);
    ASSERT_NE(wrapper, nullptr);
    // The setup control's object is the limit view, filled with the two rows of type 1000.
    auto view = std::dynamic_pointer_cast<tessig::XLimitView>(wrapper->CreateSetupCtrl("")->Object());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Rows().size(), 2u);
    EXPECT_EQ(view->Rows()[0].Key, "PARP");
    EXPECT_EQ(view->Rows()[1].Key, "SERP");
    EXPECT_EQ(view->LimitData(), limits);  // the container handed the limit data to the view
    // Unloads the dialog before the test ends.
    dialog->Unload();
}

TEST_F(LimitData, NoDialogWhenItIsNotAllowed) {
    auto limits = OwnedBy(100, false);
    EXPECT_FALSE(limits->HasDialog());
    EXPECT_EQ(limits->CreateDialog(), nullptr);
}

TEST_F(LimitData, CatalogueCopyComesFirst) {
    auto plugIn = std::make_shared<test::PlugInDouble>();
    plugIn->AddCatalogueStandard(200, test::MakeStandard("IEC", "IEC 60601-2-4", {{"CHTI", 15.0f, {}}}));
    // From here CreateStandard asks the stored plug-in's catalogue first, passing test id, short
    // and full name.
    StorePlugInPointer(plugIn);

    auto limits = OwnedBy(200);
    auto copy = limits->CreateStandard("IEC", "IEC 60601-2-4");
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->Limits().size(), 1u);
    EXPECT_FLOAT_EQ(copy->Limits()[0]->BoundValue(0), 15.0f);
    // Another name is not in the catalogue: the default rows.
    auto fresh = limits->CreateStandard("AAMI", "AAMI DF80");
    ASSERT_NE(fresh, nullptr);
    // 16 rows: the charge time row in front of the fifteen discharge rows of type 200.
    EXPECT_EQ(fresh->Limits().size(), 16u);
    EXPECT_EQ(test::AlphaNames(limits->Standards()), (std::vector<std::string>{"IEC", "AAMI"}));
    // Both calls asked the catalogue; the first request carries the catalogue's names exactly.
    ASSERT_EQ(plugIn->Requests().size(), 2u);
    EXPECT_EQ(plugIn->Requests()[0], std::make_tuple(200, std::string("IEC"), std::string("IEC 60601-2-4")));

    // The host refuses a second standard of the same names; that passes on as 0x8004A50F.
    try {
        limits->CreateStandard("IEC", "IEC 60601-2-4");
        ADD_FAILURE() << "a second standard of the same names was made";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), com::errors::eeStandardCreate);
    }

    // A catalogue that fails counts as none, but the user is told that the default rows stand in.
    plugIn->SetFailing(true);
    errors->Clear();
    // A new owner, so the names do not clash with the standard made above.
    auto fallback = OwnedBy(200)->CreateStandard("IEC", "IEC 60601-2-4");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Limits().size(), 16u);
    // The catalogue's failure is reported once, with the plug-in double as its source, and the
    // default rows are used.
    ASSERT_EQ(errors->Reported().size(), 1u);
    EXPECT_EQ(errors->Reported()[0].Source, "PlugInDouble");
}

TEST_F(LimitData, NoStandardWithoutOwner) {
    // Without an owner there is no test type, so no standard and no collection are made.
    CLimitData limits;
    EXPECT_EQ(limits.CreateStandard("A", "A"), nullptr);
    EXPECT_EQ(limits.Standards(), nullptr);
}

TEST_F(LimitData, ExpectedResultSavedAndLoadedBackUnchanged) {
    auto limits = OwnedBy(100);
    // Save gives no element while there are no standards.
    EXPECT_EQ(limits->Save(document), nullptr);  // nothing to store yet
    auto a = limits->CreateStandard("IEC", "IEC 60601-2-4");
    a->Limits()[0]->SetBoundEnabled(0, true);
    a->Limits()[0]->SetBoundValue(0, 15.0f);
    a->Limits()[0]->SetBoundEnabled(1, true);
    a->Limits()[0]->SetBoundValue(1, -15.0f);
    // A second standard checks that the order of standards survives saving.
    limits->CreateStandard("House", "House rule");

    auto element = limits->Save(document);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Name(), "ExpectedResult");

    auto loaded = OwnedBy(100);
    loaded->Load(element, nullptr);
    ASSERT_NE(loaded->Standards(), nullptr);
    EXPECT_EQ(test::AlphaNames(loaded->Standards()), (std::vector<std::string>{"IEC", "House"}));
    // Saving the loaded data again must give the same text as the original, so no field is lost in
    // loading.
    EXPECT_EQ(Xml(loaded->Save(document)), Xml(limits->Save(document)));
    auto limit = loaded->Standards()->Item(1)->Limits()[0];
    EXPECT_EQ(limit->Key(), "ENGY");
    EXPECT_TRUE(limit->BoundEnabled(0));
    EXPECT_FLOAT_EQ(limit->BoundValue(1), -15.0f);
    EXPECT_EQ(limit->Formula(0), "X+(X*Y%)");
}

TEST_F(LimitData, ExpectedResultWithoutStandardsLeavesNone) {
    auto limits = OwnedBy(100);
    auto element = document->CreateElement("ExpectedResult");
    limits->Load(element, nullptr);
    // An empty element leaves Standards null, not an empty collection, and reports nothing.
    EXPECT_EQ(limits->Standards(), nullptr);
    EXPECT_TRUE(errors->Reported().empty());
}

// A collection without standards stores nothing, so that an element read back and saved
// again gives the same document (an empty "ExpectedResult" would load as no standards).
TEST_F(LimitData, EmptyStandardsStoreNothingAndTheRoundTripIsStable) {
    auto limits = OwnedBy(100);
    limits->CreateStandard("IEC", "IEC 60601-2-4");
    limits->Standards()->Clear();
    // A cleared collection saves as nothing, the same as no collection at all.
    EXPECT_EQ(limits->Save(document), nullptr);
    auto loaded = OwnedBy(100);
    loaded->Load(document->CreateElement("ExpectedResult"), nullptr);
    // Loading an empty element and saving again gives nothing, so the round trip cannot grow an
    // empty "ExpectedResult".
    EXPECT_EQ(loaded->Save(document), nullptr);
}

TEST_F(LimitData, AnotherElementIsRefusedAndTheStandardsKept) {
    auto limits = OwnedBy(100);
    auto standard = limits->CreateStandard("IEC", "IEC");
    try {
        // Any element name but "ExpectedResult" throws eeNotExpectedResult before the standards
        // are touched.
        limits->Load(document->CreateElement("Standards"), nullptr);
        FAIL();
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), com::errors::eeNotExpectedResult);
    }
    ASSERT_NE(limits->Standards(), nullptr);
    // The very same standard object is still first, so the refused load replaced nothing.
    EXPECT_EQ(limits->Standards()->Item(1), standard);
}

TEST_F(LimitData, PrintReportHandsTheStandardsToTheRows) {
    auto limits = OwnedBy(100);
    auto a = limits->CreateStandard("A", "Standard A");
    auto b = limits->CreateStandard("B", "Standard B");
    // With no report and no arguments PrintReport only hands its standards on, in the order they
    // were made.
    limits->PrintReport(nullptr, nullptr);
    const auto& reported = TestLibrary().ReportStandards;
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0], a);
    EXPECT_EQ(reported[1], b);
}

TEST_F(LimitData, PrintReportWithoutStandardsReportsNoLimits) {
    auto withLimits = OwnedBy(100);
    withLimits->CreateStandard("A", "Standard A");
    // Made before printing, because making a CLimitData empties the reported standards; the
    // emptiness checked below must therefore come from PrintReport itself.
    auto without = OwnedBy(100);  // made before the first one prints
    withLimits->PrintReport(nullptr, nullptr);
    ASSERT_EQ(TestLibrary().ReportStandards.size(), 1u);
    // The next element has no standards: its rows must not show the first element's limits.
    without->PrintReport(nullptr, nullptr);
    EXPECT_TRUE(TestLibrary().ReportStandards.empty());

    // The rows of that element then are short rows.
    CMeasurement energy;
    energy.Initialize("ENGY", "20120::Energy", "J", ervMeasured);
    energy.SetValue(98.7);
    auto report = std::make_shared<tessig::CReport>();
    report->SetOptions(tessig::IReport::roLimits);
    // A measurement whose element has no standards prints the short limits row, with the name
    // padded and the field before the value left empty.
    EXPECT_EQ(energy.GetReportRow(report), "|      Energy||98.7|J;");
}

TEST_F(LimitData, MakingALimitDataEmptiesTheReportedStandards) {
    TestLibrary().ReportStandards = {test::MakeStandard("A", "A", {})};
    CLimitData limits;
    // The constructor alone clears the standards left by an earlier element.
    EXPECT_TRUE(TestLibrary().ReportStandards.empty());
}

TEST_F(LimitData, CloneHasEqualButSeparateStandards) {
    auto limits = OwnedBy(300, false);
    limits->CreateStandard("IEC", "IEC");
    auto clone = std::dynamic_pointer_cast<CLimitData>(limits->Clone());
    ASSERT_NE(clone, nullptr);
    // The clone has no owner and, because dialogs were not allowed for this owner, no dialog.
    EXPECT_EQ(clone->Owner(), nullptr);
    EXPECT_FALSE(clone->HasDialog());
    ASSERT_NE(clone->Standards(), nullptr);
    EXPECT_NE(clone->Standards(), limits->Standards());
    // Separate collection and separate standard objects, yet Save gives the same text.
    EXPECT_NE(clone->Standards()->Item(1), limits->Standards()->Item(1));
    EXPECT_EQ(Xml(clone->Save(document)), Xml(limits->Save(document)));

    // CopyStandardsFrom none changes nothing.
    clone->CopyStandardsFrom(nullptr);
    // Copying from null keeps the clone's standards.
    EXPECT_NE(clone->Standards(), nullptr);
    // A limit data without standards copies to none.
    clone->CopyStandardsFrom(std::make_shared<CLimitData>());
    // Copying from a limit data with no collection leaves the clone with none.
    EXPECT_EQ(clone->Standards(), nullptr);
}

TEST_F(LimitData, DescriptionIsAlwaysEmpty) {
    CLimitData limits;
    limits.SetDescription("ignored");
    // Description ignores what is set and stays empty.
    EXPECT_EQ(limits.Description(), "");
    EXPECT_EQ(limits.Owner(), nullptr);
    // Dialogs count as enabled by default, even with no owner.
    EXPECT_TRUE(limits.DialogEnabled());
}

}  // namespace
}  // namespace vandrel
