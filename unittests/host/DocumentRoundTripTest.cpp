// A test element's configuration, limits and result, with measurements, standards, status
// elements and a service record, stored in a host document: saved, loaded into fresh objects
// and saved again gives the same bytes. The configuration, result and limit data here are
// small stand-ins written the way the system's own classes use the host.
#include <gtest/gtest.h>

#include "support/HostFixture.h"
#include "host/HostErrors.h"
#include "host/IConfigData.h"
#include "host/IFilter.h"
#include "host/ILimit.h"
#include "host/ILimitData.h"
#include "host/IMeasurement.h"
#include "host/IResultData.h"
#include "host/IServiceRecord.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITestElementBase.h"
#include "host/ITestElementInfo.h"
#include "host/ITestGuideConfig.h"
#include "host/IUtility.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/IXmlFileDocument.h"
#include "host/IXmlHelper.h"
#include "host/Services.h"

namespace tessig {
namespace {

// Save writes PresetEnergy, ECGType, Rate and the guide child. Load finds children by name, so
// their order does not matter, and a missing child keeps the member's default.
class Config : public IConfigData {
public:
    float PresetEnergy = 150.5f;
    int32_t Rate = 60;
    std::string ECGType = "Normal Sinus";
    std::shared_ptr<ITestGuideConfig> Guide = CreateTestGuideConfig();

    bool HasDialog() override { return false; }
    // The copy constructor copies the Guide pointer, so without re-cloning it the copy and the
    // original would share one guide config. The clone test edits the copy's flags to check this.
    std::shared_ptr<IConfigData> Clone() override {
        auto copy = std::make_shared<Config>(*this);
        copy->Guide = Guide->Clone();
        return copy;
    }
    std::shared_ptr<IDialog> CreateDialog() override { return nullptr; }
    void Load(const std::shared_ptr<IXmlElement>& in, const std::shared_ptr<IProtocol>& log) override {
        // com::Val parses the text as a number, which is then narrowed to the field's type.
        if (auto e = in->FindChild("PresetEnergy", 0)) PresetEnergy = static_cast<float>(com::Val(e->Text()));
        if (auto e = in->FindChild("Rate", 0)) Rate = static_cast<int32_t>(com::Val(e->Text()));
        if (auto e = in->FindChild("ECGType", 0)) ECGType = e->Text();
        if (auto e = in->FindChild("TestGuideSettings", 0)) Guide->Load(e, log);
    }
    std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& owner) override {
        auto element = owner->CreateElement("PlugInData");
        element->SetAttribute("PlugIn", "VandrelK40");
        element->AddTextElement("PresetEnergy", Utility()->NumberToText(com::Variant(PresetEnergy)));
        element->AddTextElement("ECGType", ECGType);
        element->AddTextElement("Rate", Utility()->NumberToText(com::Variant(Rate)));
        // Guide->Save may return null, and then no TestGuideSettings child is written. With flags
        // 3 it is written as <TestGuideSettings Flags="3" />.
        if (auto guide = Guide->Save(owner)) element->AppendChild(guide);
        return element;
    }
    void PrintReport(const std::shared_ptr<IReport>&) override {}
};

// The key also serves as the limit key, the unit is fixed to "J", and the value type tells
// XmlHelper how to write and read the value.
class StoredMeasurement : public IMeasurement {
public:
    StoredMeasurement(std::string key, std::string description, int32_t valueType)
        : mKey(std::move(key)), mDescription(std::move(description)), mValueType(valueType) {}
    com::Variant Stored;
    int32_t StoredStatus = 0;
    std::string Note;

    std::string Description() override { return mDescription; }
    std::string Key() override { return mKey; }
    std::string LimitKey() override { return mKey; }
    int32_t Status() override { return StoredStatus; }
    std::string Unit() override { return "J"; }
    com::Variant Value() override { return Stored; }
    com::Variant PresetValue() override { return com::Variant(); }
    int32_t ValueType() override { return mValueType; }
    std::string ValueFormat() override { return "0.0"; }
    int32_t Flags() override { return 0; }
    std::string ToolTipText() override { return ""; }
    // Children are matched by name. Others, such as Unit, are ignored on load.
    void Load(const std::shared_ptr<IXmlElement>& in, const std::shared_ptr<IProtocol>&) override {
        auto children = in->Children();
        for (int32_t i = 0; i < children->Count(); ++i) {
            auto child = children->Item(i);
            if (child->Name() == "Description") mDescription = child->Text();
            if (child->Name() == "Value") XmlHelper()->ReadValue(child, Stored, mValueType);
            if (child->Name() == "Status") XmlHelper()->ReadStatus(child, StoredStatus, Note);
        }
    }
    std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& owner) override {
        auto element = owner->CreateElement("Measurement");
        element->SetAttribute("Key", mKey);
        element->AddTextElement("Description", mDescription);
        // Value and Status elements are appended only when the helper returns one. For value type
        // 1 and 198.7f the value is written as <Value Type="1" Kind="Single">198.7</Value>.
        if (auto value = XmlHelper()->WriteValue(owner, Stored, mValueType)) element->AppendChild(value);
        element->AddTextElement("Unit", "J");
        if (auto status = XmlHelper()->WriteStatus(owner, StoredStatus, Note)) element->AppendChild(status);
        return element;
    }

private:
    std::string mKey;
    std::string mDescription;
    int32_t mValueType;
};

class Result : public IResultData {
public:
    // The three measurements exist from construction on. Load never creates measurements; it looks
    // them up by their Key attribute.
    Result() {
        mMeasurements.push_back(std::make_shared<StoredMeasurement>("ENGY", "20120::Energy", 1));
        mMeasurements.push_back(std::make_shared<StoredMeasurement>("PAVE", "20121::Peak Voltage", 1));
        mMeasurements.push_back(std::make_shared<StoredMeasurement>("TYPE", "20130::Pulse type", 5));
    }
    int32_t StatusValue = 0;
    std::string Note;
    std::string CommentText;
    std::shared_ptr<IServiceRecord> Record;
    int32_t Mti = 0;
    std::vector<std::shared_ptr<StoredMeasurement>> mMeasurements;

    std::string Comment() override { return CommentText; }
    void SetComment(const std::string& comment) override { CommentText = comment; }
    bool HasDialog() override { return false; }
    int32_t Status() override { return StatusValue; }
    // A linear search compares each key with the variant's text, and returns null when none
    // matches.
    std::shared_ptr<IMeasurement> Measurement(const com::Variant& key) override {
        for (auto& m : mMeasurements)
            if (m->Key() == key.ToString()) return m;
        return nullptr;
    }
    int32_t MeasurementCount() override { return static_cast<int32_t>(mMeasurements.size()); }
    std::shared_ptr<IServiceRecord> ServiceRecord() override { return Record; }
    int32_t MTIID() override { return Mti; }
    std::shared_ptr<IDialog> CreateDialog() override { return nullptr; }
    void Load(const std::shared_ptr<IXmlElement>& in, const std::shared_ptr<IProtocol>& log) override {
        // Any root other than ResultItem is refused with a com::Error.
        if (in->Name() != "ResultItem") throw com::Error(1, "Result", "not a result");
        // MTI is parsed only when the attribute is present. Save writes it only when above 0, so 0
        // round-trips as an absent attribute.
        if (!in->GetAttribute("MTI").empty()) Mti = static_cast<int32_t>(com::Val(in->GetAttribute("MTI")));
        auto children = in->Children();
        for (int32_t i = 0; i < children->Count(); ++i) {
            auto child = children->Item(i);
            std::string name = child->Name();
            if (name == "Comment") CommentText = child->Text();
            if (name == "Status") XmlHelper()->ReadStatus(child, StatusValue, Note);
            if (name == "ServiceRecord") {
                Record = CreateServiceRecord();
                Record->Load(child, log);
            }
            if (name == "Measurement") Measurement(child->GetAttribute("Key"))->Load(child, log);
        }
    }
    std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& owner) override {
        auto element = owner->CreateElement("ResultItem");
        if (Mti > 0) element->SetAttribute("MTI", Utility()->NumberToText(com::Variant(Mti)));
        if (auto status = XmlHelper()->WriteStatus(owner, StatusValue, Note)) element->AppendChild(status);
        // An empty comment is not written, and Load then leaves CommentText as it was.
        if (!CommentText.empty()) element->AddTextElement("Comment", CommentText);
        if (Record)
            if (auto record = Record->Save(owner)) element->AppendChild(record);
        // Measurements are saved in constructor order: ENGY, PAVE, TYPE.
        for (auto& m : mMeasurements) element->AppendChild(m->Save(owner));
        return element;
    }
    void PrintReport(const std::shared_ptr<IReport>&, const std::shared_ptr<ITestSetup>&) override {}
};

// Load replaces the collection with a fresh one read from the given element. Save renames the
// collection's element to ExpectedResult.
class Limits : public ILimitData {
public:
    std::shared_ptr<IStandardCollection> Collection;

    std::string Description() override { return ""; }
    void SetDescription(const std::string&) override {}
    bool HasDialog() override { return false; }
    std::shared_ptr<IStandardCollection> Standards() override { return Collection; }
    std::shared_ptr<ITestElement> Owner() override { return nullptr; }
    std::shared_ptr<ILimitData> Clone() override {
        auto copy = std::make_shared<Limits>();
        // The collection is cloned, not shared, so bound edits on a copy leave the original at 15.
        if (Collection) copy->Collection = Collection->Clone();
        return copy;
    }
    std::shared_ptr<IDialog> CreateDialog() override { return nullptr; }
    std::shared_ptr<IStandard> CreateStandard(const std::string&, const std::string&) override { return nullptr; }
    void Load(const std::shared_ptr<IXmlElement>& in, const std::shared_ptr<IProtocol>& log) override {
        Collection = CreateStandardCollection();
        Collection->Load(in, log);
    }
    std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& owner) override {
        // Without a collection nothing is saved, and the caller gets null.
        if (!Collection) return nullptr;
        auto element = Collection->Save(owner);
        if (element) element->SetName("ExpectedResult");
        return element;
    }
    void PrintReport(const std::shared_ptr<IReport>&, const std::shared_ptr<ITestSetup>&) override {}
    void UpdateLimits(const std::shared_ptr<IProtocol>&) override {}
    std::shared_ptr<IStandardCollection> FindFailedStandards(const std::shared_ptr<IMeasurement>&,
                                                             const std::shared_ptr<IStandardCollection>&) override {
        return nullptr;
    }
};

// Every Parts has the same plug-in name and test id 100, so a document saved from one Parts loads
// into another. The error test changes exactly these values.
struct Parts {
    std::shared_ptr<ITestElementBase> base = CreateTestElementBase();
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<Limits> limits = std::make_shared<Limits>();
    std::shared_ptr<Result> result = std::make_shared<Result>();
    Parts() {
        base->Initialize("VandrelK40", 100, 100);
        base->SetConfiguration(config);
        base->SetLimits(limits);
        base->SetResult(result);
    }
};

// The values exercise the round trip: a float and a 1/3 double, leading and trailing blanks,
// markup characters in the comment, status notes, and a limit with a formula and two enabled
// bounds.
Parts PerformedElement() {
    Parts parts;
    parts.base->Info()->SetType("Energy", "200 J");
    parts.base->Info()->SetName("20120::Energy");
    parts.config->PresetEnergy = 200.25f;
    parts.config->ECGType = "  blanks kept  ";
    parts.config->Guide->SetFlags(3);

    auto standard = CreateStandard();
    standard->Initialize("IEC", "IEC 60601-2-4", 1);
    auto limit = CreateLimit();
    limit->Initialize("ENGY", "J", "", "");
    limit->SetFormula(0, "X+(X*Y%)");
    // Bound 0 is enabled at 15 and bound 1 at -15. Bound 0 is the one the limit view test calls
    // lbHigh.
    limit->SetBoundEnabled(0, true);
    limit->SetBoundValue(0, 15);
    limit->SetBoundEnabled(1, true);
    limit->SetBoundValue(1, -15);
    standard->AppendLimit(limit);
    parts.limits->Collection = CreateStandardCollection();
    parts.limits->Collection->Add(standard);

    parts.result->StatusValue = 2;
    parts.result->Note = "reviewed by QA";
    parts.result->CommentText = "Paddles <worn> & cracked";
    parts.result->Mti = 3;
    parts.result->mMeasurements[0]->Stored = com::Variant(198.7f);
    parts.result->mMeasurements[0]->StoredStatus = 1;
    parts.result->mMeasurements[1]->Stored = com::Variant(1.0 / 3.0);
    parts.result->mMeasurements[1]->StoredStatus = 2;
    parts.result->mMeasurements[1]->Note = "over";
    parts.result->mMeasurements[2]->Stored = com::Variant("Biphasic");
    parts.result->Record = CreateServiceRecord();
    // The service record takes the base's filter, code "F" and a slash-separated text of the
    // measured values.
    parts.result->Record->Initialize(parts.base->Filter(), "F", "/198.7/0.3333333333333333/Biphasic");
    return parts;
}

std::string SaveToText(const Parts& parts) {
    auto document = XmlHelper()->CreateDocument();
    // The base's saved element becomes the document element, and Xml() returns the whole document
    // as text.
    document->SetDocumentElement(parts.base->Save(document, 0));
    return document->Xml();
}

using DocumentRoundTrip = tessig::test::HostFixture;

TEST_F(DocumentRoundTrip, SavedLoadedAndSavedAgainIsByteIdentical) {
    std::string first = SaveToText(PerformedElement());
    // These asserts fix the exact serialized form of a float value, a status with note, the guide
    // flags and an escaped formula attribute.
    ASSERT_NE(first.find("<Value Type=\"1\" Kind=\"Single\">198.7</Value>"), std::string::npos) << first;
    ASSERT_NE(first.find("<Status Value=\"2\">reviewed by QA</Status>"), std::string::npos) << first;
    ASSERT_NE(first.find("<TestGuideSettings Flags=\"3\" />"), std::string::npos) << first;
    ASSERT_NE(first.find("Formula=\"X+(X*Y%)\""), std::string::npos) << first;

    // Through a file, as the command-line host stores documents.
    std::string path = TempDir() + "/element.xml";
    // CreateDocument returns an IXmlDocument, which is cast to reach Save and Load on a path, so
    // the bytes also survive a disk write.
    auto file = std::dynamic_pointer_cast<IXmlFileDocument>(XmlHelper()->CreateDocument());
    file->LoadXml(first);
    file->Save(path);
    auto reread = std::dynamic_pointer_cast<IXmlFileDocument>(XmlHelper()->CreateDocument());
    reread->Load(path);

    Parts fresh;
    // The fresh Parts start from the defaults (energy 150.5), so each check below proves the value
    // came from the file.
    fresh.base->Load(reread->DocumentElement(), Protocol());
    EXPECT_EQ(fresh.config->PresetEnergy, 200.25f);
    EXPECT_EQ(fresh.config->ECGType, "  blanks kept  ");
    EXPECT_EQ(fresh.config->Guide->Flags(), 3);
    EXPECT_EQ(fresh.result->mMeasurements[0]->Stored, com::Variant(198.7f));
    EXPECT_EQ(fresh.result->mMeasurements[1]->Stored, com::Variant(1.0 / 3.0));
    EXPECT_EQ(fresh.result->mMeasurements[1]->Note, "over");
    EXPECT_EQ(fresh.result->Note, "reviewed by QA");
    EXPECT_EQ(fresh.result->Record->Code(), "F");
    EXPECT_EQ(fresh.limits->Collection->Item(1)->Evaluate("ENGY", 230, com::Variant(200.0f)), 1);
    EXPECT_EQ(fresh.base->Info()->Name(), "20120::Energy");

    std::string second = SaveToText(fresh);
    // Loading and saving again must reproduce the first text byte for byte.
    EXPECT_EQ(second, first);
    // And once more, from the second generation.
    Parts third;
    auto document = XmlHelper()->CreateDocument();
    document->LoadXml(second);
    // Load also works with a null protocol.
    third.base->Load(document->DocumentElement(), nullptr);
    EXPECT_EQ(SaveToText(third), first);
}

// A default Parts saves empty info texts. Loading them must overwrite the name and type that were
// set beforehand.
TEST_F(DocumentRoundTrip, EmptyInfoTextsStayEmptyInAFreshElement) {
    // A fresh element has texts of its own; the empty ones that were saved must win over them.
    Parts emptied;
    std::string saved = SaveToText(emptied);
    Parts fresh;
    fresh.base->Info()->SetType("Defibrillator", "Energy");
    fresh.base->Info()->SetName("Energy Test");
    auto document = XmlHelper()->CreateDocument();
    document->LoadXml(saved);
    fresh.base->Load(document->DocumentElement(), nullptr);
    EXPECT_EQ(fresh.base->Info()->Name(), "");
    EXPECT_EQ(fresh.base->Info()->Type(), "");
    EXPECT_EQ(SaveToText(fresh), saved);
}

TEST_F(DocumentRoundTrip, PartsLoadOneByOne) {
    Parts stored = PerformedElement();
    auto document = XmlHelper()->CreateDocument();
    auto result = stored.result->Save(document);
    Parts fresh;
    // A lone ResultItem element is routed only to the result part, so the configuration keeps its
    // default.
    fresh.base->Load(result, nullptr);
    EXPECT_EQ(fresh.result->CommentText, "Paddles <worn> & cracked");
    EXPECT_EQ(fresh.config->PresetEnergy, 150.5f) << "the configuration was not touched";
}

struct BaseErrorCase {
    const char* xml;
    int32_t number;
};

TEST_F(DocumentRoundTrip, BaseObjectRefusesForeignElements) {
    const BaseErrorCase cases[] = {
        {"<Something/>", errors::eeBaseWrongElement},
        {"<TestElement PlugIn=\"OtherPlugIn\" TestID=\"100\"/>", errors::eeBaseWrongPlugIn},
        {"<TestElement PlugIn=\"vandrelk40\" TestID=\"200\"/>", errors::eeBaseWrongTestType},
        {"<TestElement PlugIn=\"VandrelK40\" TestID=\"1x\"/>", errors::eeXmlForm},
    };
    for (const BaseErrorCase& c : cases) {
        Parts parts;
        auto document = XmlHelper()->CreateDocument();
        document->LoadXml(c.xml);
        try {
            parts.base->Load(document->DocumentElement(), nullptr);
            ADD_FAILURE() << c.xml;
        } catch (const com::Error& error) {
            EXPECT_EQ(error.Number(), c.number) << c.xml << ": " << error.Description();
        }
    }
    // A stored result with no result object to take it.
    auto base = CreateTestElementBase();
    base->Initialize("VandrelK40", 100, 100);
    auto document = XmlHelper()->CreateDocument();
    document->LoadXml("<ResultItem/>");
    try {
        base->Load(document->DocumentElement(), nullptr);
        ADD_FAILURE();
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), errors::eeBaseNoPart);
    }
}

TEST_F(DocumentRoundTrip, CloneCopiesConfigurationAndLimitsButNoResult) {
    Parts parts = PerformedElement();
    // The clone shares test id and info with the original but gets no result. Its configuration
    // and limits are separate objects, as the edits below show.
    auto copy = parts.base->Clone();
    EXPECT_EQ(copy->Result(), nullptr);
    EXPECT_EQ(copy->TestID(), 100);
    EXPECT_EQ(copy->Info()->Name(), "20120::Energy");
    auto config = std::dynamic_pointer_cast<Config>(copy->Configuration());
    ASSERT_TRUE(config);
    config->PresetEnergy = 1;
    config->Guide->SetFlags(0);
    EXPECT_EQ(parts.config->PresetEnergy, 200.25f);
    EXPECT_EQ(parts.config->Guide->Flags(), 3);
    copy->Limits()->Standards()->Item(1)->Limits()[0]->SetBoundValue(0, 99);
    EXPECT_FLOAT_EQ(parts.limits->Collection->Item(1)->Limits()[0]->BoundValue(0), 15);
    // Terminate releases the clone's parts, leaving its Configuration null.
    copy->Terminate();
    EXPECT_EQ(copy->Configuration(), nullptr);
}

}  // namespace
}  // namespace tessig
