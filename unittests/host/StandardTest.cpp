/*
 * Tests standards, their limits and the collection that holds them. A limit carries an optional
 * formula and a high and a low bound, each of which can be enabled. Limits are appended to a
 * standard under a key. Evaluate returns 1 for a pass, 2 for a fail and 0 when no limit has the
 * key. The static CLimit::Evaluate parses formula text, with X as the preset and Y as the bound
 * value. The collection is checked for lookup, for refusing duplicate or unnamed standards, for
 * deep cloning, and for an XML round trip in which a failed Load leaves the collection unchanged.
 */
#include <gtest/gtest.h>

#include "support/HostFixture.h"
#include <functional>

#include "host/CLimit.h"
#include "host/IFormulaLimit.h"
#include "host/ILimit.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/IXmlHelper.h"
#include "host/Services.h"
#include "platform/com/ErrorNumbers.h"

namespace tessig {
namespace {

using Standards = tessig::test::HostFixture;

// Gives the limit the unit "J" and sets formula 0 only when text is given, so an empty formula
// leaves the limit comparing against its plain bound values. The low bound falls back to formula 0
// until it gets its own formula 1.
std::shared_ptr<ILimit> MakeLimit(const std::string& key, const std::string& formula, bool highOn, float high,
                                  bool lowOn, float low) {
    auto limit = CreateLimit();
    limit->Initialize(key, "J", "", "");
    if (!formula.empty()) limit->SetFormula(0, formula);
    limit->SetBoundEnabled(ILimit::lbHigh, highOn);
    limit->SetBoundValue(ILimit::lbHigh, high);
    limit->SetBoundEnabled(ILimit::lbLow, lowOn);
    limit->SetBoundValue(ILimit::lbLow, low);
    return limit;
}

// One row of the Evaluate table: the ENGY limit's formula and bounds, the measured value, the
// preset that becomes X (an empty Variant for none) and the expected verdict.
struct EvaluateCase {
    const char* formula;
    bool highOn;
    float high;
    bool lowOn;
    float low;
    float value;
    com::Variant preset;
    int32_t expected;
};

TEST_F(Standards, EvaluateJudgesAgainstEnabledBoundsWithFormulas) {
    // Worked row: X+(X*Y%) with preset 200 and bounds 15/-15 gives a high of 200+30=230 and a low
    // of 170, so 230 passes and 169.9 fails. Formula "Y" ignores the preset, so 100 passes against
    // 110/90. Without a preset X is 0 and both bounds become 0, so 0 passes. The last row shows
    // that case and blanks are ignored and that a text preset "100" is read as a number.
    const EvaluateCase cases[] = {
        // plain bounds ("Y" and no formula): equal to a bound passes
        {"", true, 110, true, 90, 110, com::Variant(), 1},
        {"", true, 110, true, 90, 110.1f, com::Variant(), 2},
        {"", true, 110, true, 90, 90, com::Variant(), 1},
        {"", true, 110, true, 90, 89.9f, com::Variant(), 2},
        {"Y", true, 110, true, 90, 100, com::Variant(200.0f), 1},
        {"", false, 110, false, 90, 1000, com::Variant(), 1},
        {"", false, 110, true, 90, 1000, com::Variant(), 1},
        // X+Y: bounds relative to the preset
        {"X+Y", true, 10, true, -10, 210, com::Variant(200.0f), 1},
        {"X+Y", true, 10, true, -10, 190, com::Variant(200.0f), 1},
        {"X+Y", true, 10, true, -10, 210.5f, com::Variant(200.0f), 2},
        {"X+Y", true, 10, true, -10, 189, com::Variant(200.0f), 2},
        // X+(X*Y%): bounds in percent of the preset
        {"X+(X*Y%)", true, 10, true, -10, 110, com::Variant(100.0f), 1},
        {"X+(X*Y%)", true, 10, true, -10, 90, com::Variant(100.0f), 1},
        {"X+(X*Y%)", true, 10, true, -10, 110.01f, com::Variant(100.0f), 2},
        {"X+(X*Y%)", true, 15, true, -15, 230, com::Variant(200.0f), 1},
        {"X+(X*Y%)", true, 15, true, -15, 169.9f, com::Variant(200.0f), 2},
        {"X+(X*Y%)", true, 15, false, -15, 1, com::Variant(200.0f), 1},
        {"X+(X*Y%)", true, 10, true, -10, 0, com::Variant(), 1},  // no preset: X is 0
        {"x + ( x * y % )", true, 10, true, -10, 110, com::Variant("100"), 1},
    };
    for (const EvaluateCase& c : cases) {
        // A fresh standard per row keeps limits from piling up across rows.
        auto standard = CreateStandard();
        standard->Initialize("IEC", "IEC 60601-2-4", 1);
        standard->AppendLimit(MakeLimit("ENGY", c.formula, c.highOn, c.high, c.lowOn, c.low));
        // PAVE's zero bounds would fail every ENGY value above, so a pass proves Evaluate picks
        // limits by key.
        standard->AppendLimit(MakeLimit("PAVE", "", true, 0, true, 0));
        EXPECT_EQ(standard->Evaluate("ENGY", c.value, c.preset), c.expected)
            << c.formula << " value " << c.value << " high " << c.high << " low " << c.low;
    }
}

// Every ENGY limit must pass: 115 is under 120 but over 110, so it fails (2), while 110 equals the
// tighter bound and passes. ENGY1 would fail both values if keys matched by prefix.
TEST_F(Standards, EvaluateUsesEveryLimitOfTheKeyAndOnlyThose) {
    auto standard = CreateStandard();
    standard->AppendLimit(MakeLimit("ENGY", "", true, 120, false, 0));
    standard->AppendLimit(MakeLimit("ENGY", "", true, 110, false, 0));
    standard->AppendLimit(MakeLimit("ENGY1", "", true, 1, false, 0));
    EXPECT_EQ(standard->Evaluate("ENGY", 110, com::Variant()), 1);
    EXPECT_EQ(standard->Evaluate("ENGY", 115, com::Variant()), 2);
    EXPECT_EQ(standard->Evaluate("engy", 115, com::Variant()), 0) << "keys compare exactly";
    EXPECT_EQ(standard->Evaluate("CHTI", 115, com::Variant()), 0);
}

TEST_F(Standards, FormulaOfEachBoundAndItsFallback) {
    auto limit = MakeLimit("ENGY", "X+(X*Y%)", true, 10, true, -10);
    auto formula = std::dynamic_pointer_cast<IFormulaLimit>(limit);
    ASSERT_TRUE(formula);
    // 100+(100*10%)=110 for the high bound; the low bound uses Y=-10 under the same formula 0 and
    // gets 90.
    EXPECT_FLOAT_EQ(formula->Calculate(100, ILimit::lbHigh), 110);
    EXPECT_FLOAT_EQ(formula->Calculate(100, ILimit::lbLow), 90);
    limit->SetFormula(1, "X+Y");
    // Formula 1 now belongs to the low bound: X+Y gives 100-10=90, and "Y" alone gives -10, which
    // proves it no longer falls back to formula 0.
    EXPECT_FLOAT_EQ(formula->Calculate(100, ILimit::lbLow), 90);
    limit->SetFormula(1, "Y");
    EXPECT_FLOAT_EQ(formula->Calculate(100, ILimit::lbLow), -10);
    EXPECT_THROW(limit->BoundEnabled(2), com::Error);
}

TEST_F(Standards, BrokenFormulasFailWithTheirText) {
    // Each text must throw a com::Error whose description quotes the text: a dangling operator, an
    // unclosed bracket, two operators in a row, an unknown name, a division by zero and nesting
    // deeper than the parser takes.
    for (const char* text : {"X+", "X+(Y", "X*/Y", "Z", "X/0", "((((((((((((((((((((((((((((((((((X))))))))))))))))))))))))))))))))))"}) {
        try {
            CLimit::Evaluate(text, 1, 2);
            ADD_FAILURE() << text;
        } catch (const com::Error& error) {
            EXPECT_NE(error.Description().find(text), std::string::npos) << error.Description();
        }
    }
    // X is 10 and Y is 2 here: 2*(10-2)/4=4, unary minus gives -2, and blank text evaluates to Y
    // as an empty formula does.
    EXPECT_DOUBLE_EQ(CLimit::Evaluate("2*(X-Y)/4", 10, 2), 4);
    EXPECT_DOUBLE_EQ(CLimit::Evaluate("-Y", 10, 2), -2);
    EXPECT_DOUBLE_EQ(CLimit::Evaluate("  ", 10, 2), 2);
}

// Builds a standard that is in no collection, with the complete name set to the short name plus "
// complete". Used below to try adding a second IEC.
std::shared_ptr<IStandard> NamedStandardFor(const std::string& name) {
    auto standard = CreateStandard();
    standard->Initialize(name, name + " complete", 1);
    return standard;
}

TEST_F(Standards, CollectionFindsByPositionOrNamesAndCopiesDeeply) {
    auto collection = CreateStandardCollection();
    for (const char* name : {"IEC", "AAMI"}) {
        auto standard = CreateStandard();
        standard->Initialize(name, std::string(name) + " complete", 1);
        standard->AppendLimit(MakeLimit("ENGY", "X+(X*Y%)", true, 10, true, -10));
        collection->Add(standard);
    }
    EXPECT_EQ(collection->Count(), 2);
    // Item is 1-based: Item(2) is the second one added, and Item(3), past the end, gives nullptr.
    EXPECT_EQ(collection->Item(2)->AlphaName(), "AAMI");
    EXPECT_EQ(collection->Item(3), nullptr);
    // Position 0 means lookup by names: both the short and the complete name must match, giving
    // the very same object or nullptr.
    EXPECT_EQ(collection->Item(0, "AAMI", "AAMI complete"), collection->Item(2));
    EXPECT_EQ(collection->Item(0, "AAMI", "other"), nullptr);
    // A second standard of the same names, or one without a short name, cannot be made.
    for (auto make : {std::function<void()>([&] { collection->Add(NamedStandardFor("IEC")); }),
                      std::function<void()>([&] { CreateStandard()->Initialize("", "complete", 1); }),
                      std::function<void()>([&] { collection->Add(nullptr); })}) {
        try {
            make();
            ADD_FAILURE();
        } catch (const com::Error& error) {
            // Every refusal reports eeStandardCreate: a duplicate name pair, an empty short name
            // at Initialize, and a null standard. The count stays 2.
            EXPECT_EQ(error.Number(), com::errors::eeStandardCreate);
        }
    }
    EXPECT_EQ(collection->Count(), 2);
    auto copy = collection->Clone();
    // Clone copies deeply: setting the copy's first high bound to 50 leaves the original at 10.
    // Clearing the original then leaves the copy's two standards in place.
    copy->Item(1)->Limits()[0]->SetBoundValue(ILimit::lbHigh, 50);
    EXPECT_FLOAT_EQ(collection->Item(1)->Limits()[0]->BoundValue(ILimit::lbHigh), 10);
    collection->Clear();
    EXPECT_EQ(collection->Count(), 0);
    EXPECT_EQ(copy->Count(), 2);
}

TEST_F(Standards, StoredStandardsReadBackAlikeAndDamagedOnesLeaveTheCollection) {
    auto collection = CreateStandardCollection();
    auto standard = CreateStandard();
    standard->Initialize("IEC", "IEC 60601-2-4 & more", 1);
    standard->AppendLimit(MakeLimit("ENGY", "X+(X*Y%)", true, 15, true, -15));
    standard->AppendLimit(MakeLimit("PULI", "", false, 0.1f, true, 3.25f));
    collection->Add(standard);
    auto document = XmlHelper()->CreateDocument();
    // Save returns an element that is not yet in the document. It is renamed and made the root
    // before the text is taken.
    auto element = collection->Save(document);
    element->SetName("ExpectedResult");
    document->SetDocumentElement(element);
    std::string text = document->Xml();

    auto loaded = CreateStandardCollection();
    auto reread = XmlHelper()->CreateDocument();
    reread->LoadXml(text);
    loaded->Load(reread->DocumentElement(), Protocol());
    ASSERT_EQ(loaded->Count(), 1);
    auto limits = loaded->Item(1)->Limits();
    ASSERT_EQ(limits.size(), 2u);
    EXPECT_EQ(limits[0]->Formula(0), "X+(X*Y%)");
    // A disabled bound still keeps its value 0.1, and the "&" in the complete name survives
    // escaping.
    EXPECT_FLOAT_EQ(limits[1]->BoundValue(ILimit::lbHigh), 0.1f);
    EXPECT_FALSE(limits[1]->BoundEnabled(ILimit::lbHigh));
    EXPECT_EQ(loaded->Item(1)->CompleteName(), "IEC 60601-2-4 & more");
    auto again = XmlHelper()->CreateDocument();
    auto element2 = loaded->Save(again);
    element2->SetName("ExpectedResult");
    again->SetDocumentElement(element2);
    // Saving the loaded collection must reproduce the first text byte for byte.
    EXPECT_EQ(again->Xml(), text);

    auto damaged = XmlHelper()->CreateDocument();
    damaged->LoadXml("<ExpectedResult><Standard AlphaName=\"A\" Flags=\"1\"/>"
                     "<Standard AlphaName=\"B\"><Limit Key=\"ENGY\"><High Enabled=\"yes\"/></Limit></Standard>"
                     "</ExpectedResult>");
    // One standard in the damaged document lacks its names and another has an enabled flag of
    // "yes". Load throws, and the collection still holds only the IEC standard it had, so loading
    // is all or nothing.
    EXPECT_THROW(loaded->Load(damaged->DocumentElement(), nullptr), com::Error);
    EXPECT_EQ(loaded->Count(), 1) << "a failed load changed the collection";
    EXPECT_EQ(loaded->Item(1)->AlphaName(), "IEC");
}

TEST_F(Standards, LimitValuesBeyondWhatALimitHoldsAreRefusedOnLoad) {
    // A limit holds a float: a value past its range would be saved as infinity and never load again.
    struct Case {
        const char* value;
        bool loads;
    } cases[] = {{"3.4e38", true}, {"-3.4e38", true}, {"06666666666666666666666666666666666666666", false},
                 {"-1e39", false}, {"1e400", false}, {"Infinity", false}};
    for (const auto& c : cases) {
        auto document = XmlHelper()->CreateDocument();
        document->LoadXml(std::string("<Limit Key=\"ENGY\"><High Enabled=\"0\" Value=\"") + c.value + "\"/></Limit>");
        // A fresh CLimit per case keeps a refused load from affecting the next one.
        auto limit = std::make_shared<CLimit>();
        if (c.loads) {
            EXPECT_NO_THROW(limit->Load(document->DocumentElement())) << c.value;
        } else {
            EXPECT_THROW(limit->Load(document->DocumentElement()), com::Error) << c.value;
        }
    }
}

}  // namespace
}  // namespace tessig
