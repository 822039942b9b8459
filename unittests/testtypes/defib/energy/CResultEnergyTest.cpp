/*
 * Tests CResultEnergy, which turns a comma-separated instrument report into keyed measurements
 * through StoreResult, then judges them with UpdateStatus and round-trips them through Save and
 * Load. SetUp gives each test a fresh result initialized from a default CConfigEnergy, so every
 * test starts with the monophasic set. The first report field picks the pulse kind, and a biphasic
 * kind swaps the pulse measurements for two per-phase sets. Fields that fail to parse, or that the
 * report does not carry, stay empty; judging fails them. Saved keeps each new document in the
 * fixture's mDocuments for the rest of the test.
 */
#include "testtypes/defib/energy/CResultEnergy.h"

#include "testtypes/TestTypeFixture.h"
#include "guide/IWaveform.h"
#include "host/CTranslator.h"
#include "host/IServiceRecord.h"
#include "host/ITestElement.h"
#include "host/IFilter.h"
#include "model/CMeasurement.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"
#include "testtypes/defib/energy/CConfigEnergy.h"

namespace vandrel {
namespace {

using testing::EnergyFixture;

// Type 1 followed by five values, which StoreResult writes in order to ENGY, PAVE, PACT, PULI and
// PULH. The line ends in CRLF, as a raw reply would.
constexpr const char* kMonophasic = "1,150.2,1812,36.4,4.12,6.85\r\n";
// Type 2 followed by eleven values: ENGY, then P1PV, P1AV, P1PC, P1AC and P1PW, then the same five
// for phase 2. The phase widths 6.00 and 4.00 add up to the 10.0 that the biphasic test expects.
constexpr const char* kBiphasic = "2,148.7,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00\r\n";

class CResultEnergyTest : public EnergyFixture {
protected:
    // The base fixture must be set up first. Initialize then builds the measurement set and its
    // preset from config, so a result used without it has no set to look up.
    void SetUp() override {
        EnergyFixture::SetUp();
        config = std::make_shared<CConfigEnergy>();
        result = std::make_shared<CResultEnergy>();
        result->Initialize(config);
    }
    // Keys are collected in set order, so a comparison checks both which keys are present and
    // their order.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const auto& m : result->Measurements()) keys.push_back(m->Key());
        return keys;
    }
    // Find is dereferenced without a check, so Value only suits keys the test knows are present.
    double Value(const char* key) { return result->Measurements().Find(key)->Value().ToDouble(); }
    // Creates the energy test element through the class table by its registered name and sets its
    // filter flags to 1 before UpdateStatus judges against it.
    std::shared_ptr<tessig::ITestElement> Owner() {
        auto owner = com::CreateObjectAs<tessig::ITestElement>("TessigVandrelK40Test.CTestEnergy");
        owner->Filter()->SetFlags(1);
        return owner;
    }
    std::shared_ptr<tessig::IXmlElement> Saved() {
        auto document = NewDocument();
        mDocuments.push_back(document);
        return result->Save(document);
    }

    std::shared_ptr<CConfigEnergy> config;
    std::shared_ptr<CResultEnergy> result;
};

// With no report stored, the set holds TYPE plus five pulse measurements. ENGY carries the default
// config's 100 J preset, with format "0.0" and unit J, while PAVE has no preset at all.
TEST_F(CResultEnergyTest, NewResultHoldsTheMonophasicSetWithThePreset) {
    EXPECT_EQ(Keys(), (std::vector<std::string>{"TYPE", "ENGY", "PAVE", "PACT", "PULI", "PULH"}));
    auto energy = result->Measurements().Find("engy");  // keys are found in any letter case
    ASSERT_TRUE(energy);
    EXPECT_FLOAT_EQ(energy->PresetValue().ToSingle(), 100.0f);
    EXPECT_EQ(energy->ValueFormat(), "0.0");
    EXPECT_EQ(energy->Unit(), "J");
    EXPECT_TRUE(result->Measurements().Find("PAVE")->PresetValue().IsEmpty());
}

TEST_F(CResultEnergyTest, MonophasicReportFillsTheSet) {
    // StoreResult returns the kind read from the first field and stores the remaining fields in
    // key order.
    EXPECT_EQ(result->StoreResult(kMonophasic), PulseKind::Monophasic);
    EXPECT_DOUBLE_EQ(Value("ENGY"), 150.2);
    EXPECT_DOUBLE_EQ(Value("PAVE"), 1812);
    EXPECT_DOUBLE_EQ(Value("PACT"), 36.4);
    EXPECT_DOUBLE_EQ(Value("PULI"), 4.12);
    EXPECT_DOUBLE_EQ(Value("PULH"), 6.85);
    // The width is the sum of PULI and PULH, each converted to float first: 4.12f + 6.85f. That is
    // why the expected value is written as a float sum rather than 10.97.
    EXPECT_FLOAT_EQ(result->RetrievePulseWidth(), static_cast<float>(4.12) + static_cast<float>(6.85));
    EXPECT_FLOAT_EQ(result->Energy(), 150.2f);
    EXPECT_TRUE(result->TypeOfPulse());
    EXPECT_EQ(result->Measurements().Find("TYPE")->Description(), "Type = Monophasic");
    // StoreResult also copies pulse type, energy and width into the shared TestLibrary state.
    EXPECT_TRUE(TestLibrary().PulseMonophasic);
    EXPECT_FLOAT_EQ(TestLibrary().DischargeEnergy, 150.2f);
    EXPECT_FLOAT_EQ(TestLibrary().PulseWidth, result->RetrievePulseWidth());
}

TEST_F(CResultEnergyTest, BiphasicReportReplacesThePulseMeasurements) {
    // The seeded 42 shows that a biphasic report leaves TestLibrary's energy untouched.
    TestLibrary().DischargeEnergy = 42.0f;
    EXPECT_EQ(result->StoreResult(kBiphasic), PulseKind::Biphasic);
    // TYPE and ENGY stay first, and the five monophasic pulse rows are replaced by ten phase rows,
    // twelve in all.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"TYPE", "ENGY", "P1PV", "P1AV", "P1PC", "P1AC", "P1PW", "P2PV",
                                                "P2AV", "P2PC", "P2AC", "P2PW"}));
    EXPECT_DOUBLE_EQ(Value("ENGY"), 148.7);
    EXPECT_DOUBLE_EQ(Value("P1AC"), 29.6);
    EXPECT_DOUBLE_EQ(Value("P2PV"), 1190);
    // The P1PW value 6.00 plus the P2PW value 4.00 gives 10.0.
    EXPECT_FLOAT_EQ(result->RetrievePulseWidth(), 10.0f);
    // Energy() reads 0 for a biphasic pulse even though ENGY holds 148.7.
    EXPECT_FLOAT_EQ(result->Energy(), 0.0f);
    EXPECT_FLOAT_EQ(TestLibrary().DischargeEnergy, 42.0f);
    EXPECT_FALSE(result->TypeOfPulse());
    EXPECT_EQ(result->Measurements().Find("TYPE")->Description(), "Type = Biphasic");
    // Type 3 uses the biphasic layout but gives TYPE its own description.
    result->StoreResult("3,1,2,3,4,5,6,7,8,9,10,11");
    EXPECT_EQ(result->Measurements().Find("TYPE")->Description(), "Type = Pulsed Biphasic");
}

TEST_F(CResultEnergyTest, EnergyOutOfRangeIsNotMeasuredAndFails) {
    // An energy field that does not parse leaves ENGY empty and raises one critical message box.
    result->StoreResult("1,XXX.X,1812,36.4,4.12,6.85\r\n");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "The discharge energy was outside the range of the instrument.");
    EXPECT_EQ(Boxes()[0].Icon(), ui::vbCritical);
    EXPECT_TRUE(result->Measurements().Find("ENGY")->Value().IsEmpty());
    EXPECT_DOUBLE_EQ(Value("PAVE"), 1812);  // the rest of the report is stored
    // With ENGY empty, judging gives that measurement status 2, fails the whole result and writes
    // service code "F".
    result->UpdateStatus(Owner(), nullptr, false);
    EXPECT_EQ(result->Measurements().Find("ENGY")->Status(), 2);
    EXPECT_EQ(result->Status(), CResultFrame::kFailed);
    EXPECT_EQ(result->ServiceRecord()->Code(), "F");
    // Saved and loaded, the value stays not measured and judging it again still fails.
    auto reloaded = std::make_shared<CResultEnergy>();
    // The reloaded result needs the same Initialize before Load, just as a fresh one does.
    reloaded->Initialize(config);
    reloaded->Load(Saved(), nullptr);
    reloaded->UpdateStatus(Owner(), nullptr, false);
    EXPECT_EQ(reloaded->Status(), CResultFrame::kFailed);
}

// After a full report, an empty reply returns Empty and zeroes width and energy but leaves the
// stored measurements alone.
TEST_F(CResultEnergyTest, EmptyReplyOnlyResetsThePulseValues) {
    result->StoreResult(kMonophasic);
    EXPECT_EQ(result->StoreResult(""), PulseKind::Empty);
    EXPECT_FLOAT_EQ(result->RetrievePulseWidth(), 0.0f);
    EXPECT_FLOAT_EQ(result->Energy(), 0.0f);
    EXPECT_DOUBLE_EQ(Value("ENGY"), 150.2);
}

TEST_F(CResultEnergyTest, UnknownTypesStoreNothing) {
    // Type fields 0, 4 and empty are each rejected as Unknown. The six-key set stays and ENGY
    // stays empty.
    for (const char* reply : {"0,150,1,2,3,4", "4,150,1,2,3,4", ",150,1,2,3,4"}) {
        EXPECT_EQ(result->StoreResult(reply), PulseKind::Unknown) << reply;
        EXPECT_EQ(Keys().size(), 6u);
        EXPECT_TRUE(result->Measurements().Find("ENGY")->Value().IsEmpty()) << reply;
    }
    // Between "2" and "3" as text: phase values are stored, the type text stays.
    result->StoreResult("25,100,1,2,3,4,5,6,7,8,9,10");
    // "25" still builds the biphasic set. Its last of eleven values, 10, lands in P2PW.
    EXPECT_DOUBLE_EQ(Value("P2PW"), 10);
    EXPECT_EQ(result->Measurements().Find("TYPE")->DescriptionText(), "Type");
}

TEST_F(CResultEnergyTest, ShortMonophasicReportKeepsTheMissingValues) {
    // Four fields fill only ENGY, PAVE and PACT. PULI and PULH stay empty, so the width stays 0.
    result->StoreResult("1,100,1000,20");
    EXPECT_TRUE(result->Measurements().Find("PULI")->Value().IsEmpty());
    EXPECT_FLOAT_EQ(result->RetrievePulseWidth(), 0.0f);
}

// Fault: the values a report did not carry were left "not judged", and the result passed with
// four of them not measured. Each fails, and so does the result, with no limit enabled.
TEST_F(CResultEnergyTest, FieldsTheReportDidNotCarryAreNotMeasuredAndFail) {
    // Only the type and energy arrive, so ENGY passes while the four values the report did not
    // carry stay empty.
    result->StoreResult("1,150.2\r\n");
    result->UpdateStatus(Owner(), nullptr, false);
    EXPECT_EQ(result->Measurements().Find("ENGY")->Status(), CResultFrame::kPassed);
    for (const char* key : {"PAVE", "PACT", "PULI", "PULH"}) {
        EXPECT_TRUE(result->Measurements().Find(key)->Value().IsEmpty()) << key;
        EXPECT_EQ(result->Measurements().Find(key)->Status(), CResultFrame::kFailed) << key;
    }
    EXPECT_EQ(result->Status(), CResultFrame::kFailed);
    EXPECT_EQ(result->ServiceRecord()->Code(), "F");
    // The six values are joined by "/", with TYPE and the four missing values as empty fields: ""
    // then "150.2" then four "", giving "/150.2////".
    EXPECT_EQ(result->ServiceRecord()->Values(), "/150.2////");
}

TEST_F(CResultEnergyTest, AStoredValueThatIsNoNumberFailsTheLoadedResult) {
    result->StoreResult(kMonophasic);
    result->UpdateStatus(Owner(), nullptr, false);
    // The result must pass first, so that the later failure can only come from the edited stored
    // value.
    ASSERT_EQ(result->Status(), CResultFrame::kPassed);
    auto element = Saved();
    // The stored peak voltage becomes what the host writes for NaN.
    auto children = element->Children();
    // Walks the saved children to find the Measurement element whose Key is PAVE.
    for (int32_t i = 0; i < children->Count(); ++i) {
        auto child = children->Item(i);
        if (child->Name() == "Measurement" && child->GetAttribute("Key") == "PAVE")
            child->FindChild("Value", 0)->SetText("NaN");
    }
    auto loaded = std::make_shared<CResultEnergy>();
    loaded->Initialize(config);
    loaded->Load(element, nullptr);
    // A stored value that is not a number fails that measurement on load without stopping the rest
    // of the load.
    EXPECT_EQ(loaded->Measurements().Find("PAVE")->Status(), CResultFrame::kFailed);
    EXPECT_EQ(loaded->Status(), CResultFrame::kFailed);
    EXPECT_DOUBLE_EQ(loaded->Measurements().Find("PACT")->Value().ToDouble(), 36.4);  // the rest is read
}

TEST_F(CResultEnergyTest, SavedChildrenFollowTheFrameOrder) {
    // The waveform is stored before the report, yet the saved children still come out in the fixed
    // order checked below.
    result->StoreWaveForm(com::Variant("012.50,013.70,014.10,"));
    result->StoreResult(kMonophasic);
    result->StoreFWVersion("1.02A");
    result->SetComment("checked");
    result->SetMTIID(3);
    result->UpdateStatus(Owner(), nullptr, false);
    auto element = Saved();
    EXPECT_EQ(element->GetAttribute("MTI"), "3");
    // The order is Status, Comment and ServiceRecord, then the six measurements, then Waveform,
    // FWVersion and PresetEnergy. The MTI id goes into an attribute instead.
    EXPECT_EQ(ChildNames(element),
              (std::vector<std::string>{"Status", "Comment", "ServiceRecord", "Measurement", "Measurement",
                                        "Measurement", "Measurement", "Measurement", "Measurement", "Waveform",
                                        "FWVersion", "PresetEnergy"}));
    EXPECT_EQ(ChildText(element, "FWVersion"), "1.02A");
}

TEST_F(CResultEnergyTest, PassedResultWithoutWaveformSavesFirmwareOnly) {
    // No waveform is stored here, so only FWVersion and PresetEnergy close the saved list.
    result->StoreResult(kMonophasic);
    result->UpdateStatus(Owner(), nullptr, false);
    auto names = ChildNames(Saved());
    EXPECT_EQ(std::count(names.begin(), names.end(), "Waveform"), 0);
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
              (std::vector<std::string>{"FWVersion", "PresetEnergy"}));
}

TEST_F(CResultEnergyTest, NotTestedOrNotApplicableSavesNoMeasurements) {
    result->StoreResult(kMonophasic);
    result->StoreWaveForm(com::Variant("012.50,013.70,"));
    // The first pass saves without any judging, and the second after judging as not applicable.
    // Neither pass saves measurements or firmware.
    for (bool na : {false, true}) {
        if (na) result->UpdateStatus(Owner(), nullptr, true);
        auto names = ChildNames(Saved());
        EXPECT_EQ(std::count(names.begin(), names.end(), "Measurement"), 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), "FWVersion"), 0);
    }
    EXPECT_EQ(result->ServiceRecord()->Code(), "NA");
}

TEST_F(CResultEnergyTest, LoadedBiphasicResultRebuildsItsSetInAnyLanguage) {
    // The result is saved in English before the translator is installed, so the later load cannot
    // rely on matching the type description text.
    result->StoreResult(kBiphasic);
    result->UpdateStatus(Owner(), nullptr, false);
    auto element = Saved();
    // Another language: the stored type description is no English text.
    auto translator = std::make_shared<tessig::CTranslator>();
    translator->AddText("VandrelK40", "20615", "Typ");
    translator->AddText("VandrelK40", "20612", "Monophasisch");
    tessig::SetTranslator(translator);
    auto loaded = std::make_shared<CResultEnergy>();
    loaded->Initialize(config);
    loaded->StoreResult(kMonophasic);  // a stale monophasic state must not survive the load
    loaded = std::make_shared<CResultEnergy>();
    loaded->Initialize(config);
    loaded->Load(element, nullptr);
    // The load rebuilt the twelve-row biphasic set from the stored keys. The width comes from P1PW
    // + P2PW = 10.
    EXPECT_EQ(loaded->MeasurementCount(), 12);
    EXPECT_FALSE(loaded->TypeOfPulse());
    EXPECT_FLOAT_EQ(loaded->RetrievePulseWidth(), 10.0f);
    EXPECT_EQ(loaded->Status(), CResultFrame::kPassed);
}

TEST_F(CResultEnergyTest, LoadedMonophasicResultIsMonophasicWhateverItsDescription) {
    auto translator = std::make_shared<tessig::CTranslator>();
    translator->AddText("VandrelK40", "20615", "Typ");
    translator->AddText("VandrelK40", "20612", "Monophasisch");
    tessig::SetTranslator(translator);
    result->StoreResult(kMonophasic);
    result->UpdateStatus(Owner(), nullptr, false);
    // The TYPE description is built from translated texts at store time, so the saved element
    // carries the translated wording.
    EXPECT_EQ(result->Measurements().Find("TYPE")->Description(), "Typ = Monophasisch");
    auto loaded = std::make_shared<CResultEnergy>();
    loaded->Initialize(config);
    loaded->Load(Saved(), nullptr);
    // The pulse type is restored from the stored data even though the saved description is not in
    // English.
    EXPECT_TRUE(loaded->TypeOfPulse());
    EXPECT_FLOAT_EQ(loaded->RetrievePulseWidth(), result->RetrievePulseWidth());
    EXPECT_FLOAT_EQ(loaded->Energy(), 150.2f);
}

TEST_F(CResultEnergyTest, WrongElementFailsAndUnknownKeyEndsTheLoad) {
    try {
        // An element that is not a ResultItem makes Load throw a com::Error numbered eeNotResult.
        result->Load(Parse("<PlugInData/>"), nullptr);
        FAIL() << "no error";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Number(), com::errors::eeNotResult);
    }
    // MTI and Comment come before the unknown key XXXX and are read. FWVersion comes after it and
    // is not read.
    result->Load(Parse("<ResultItem MTI=\"4\"><Comment>c</Comment><Measurement Key=\"XXXX\"/>"
                       "<FWVersion>9</FWVersion></ResultItem>"),
                 nullptr);
    EXPECT_EQ(result->MTIID(), 4);
    EXPECT_EQ(result->Comment(), "c");
    EXPECT_EQ(result->RetrieveFWVersion(), "");  // not read after the failure
}

TEST_F(CResultEnergyTest, DialogIsOfferedForAWaveformOrAComment) {
    // A fresh result offers no dialog, and storing a waveform is enough to make it offer one.
    EXPECT_FALSE(result->HasDialog());
    result->StoreWaveForm(com::Variant("012.50,013.70,"));
    EXPECT_TRUE(result->HasDialog());
}

}  // namespace
}  // namespace vandrel
