// The sync-time configuration (its own wave table, stored form, rows) and result (the sync field
// of each report type, "NO SYNC", the stored form).
#include <optional>

#include "testtypes/TestTypeFixture.h"
#include "host/CTranslator.h"
#include "host/IFilter.h"
#include "host/ITestElement.h"
#include "host/Services.h"
#include "model/CMeasurement.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"
#include "testtypes/defib/pulserep/CConfigDefib.h"
#include "testtypes/defib/sync/CConfigSync.h"
#include "testtypes/defib/sync/CResultSync.h"

namespace vandrel {
namespace {

using Strings = std::vector<std::string>;
using testing::EnergyFixture;

class CSyncTest : public EnergyFixture {
protected:
    std::shared_ptr<tessig::IXmlElement> Saved(const std::shared_ptr<tessig::IConfigData>& c) {
        auto document = NewDocument();
        mDocuments.push_back(document);
        return c->Save(document);
    }
    std::shared_ptr<tessig::IXmlElement> SavedResult(const std::shared_ptr<CResultSync>& r) {
        auto document = NewDocument();
        mDocuments.push_back(document);
        return r->Save(document);
    }
    std::shared_ptr<tessig::ITestElement> Owner() {
        auto owner = com::CreateObjectAs<tessig::ITestElement>("TessigVandrelK40Test.CTestSync");
        owner->Filter()->SetFlags(1);
        return owner;
    }
    Strings Keys(const std::shared_ptr<CResultSync>& r) {
        Strings keys;
        for (const auto& m : r->Measurements()) keys.push_back(m->Key());
        return keys;
    }
    std::shared_ptr<CConfigSync> config = std::make_shared<CConfigSync>();
};

TEST_F(CSyncTest, NewConfigurationSavesTheAlwaysWrittenChildren) {
    auto element = Saved(config);
    EXPECT_EQ(ChildNames(element),
              (Strings{"PresetEnergy", "ECGType", "LoadCheckValue", "AutoAdvance", "TestGuideSettings"}));
    EXPECT_EQ(ChildText(element, "PresetEnergy"), "100");
    EXPECT_EQ(ChildText(element, "ECGType"), "Off");
}

TEST_F(CSyncTest, WaveCommandsFollowTheSyncTable) {
    struct Case {
        const char* Wave;
        const char* Command;
    } cases[] = {
        {"Off", ""},
        {"VFib Coarse", "DVFIB=COARSE"},  // only from a stored configuration
        {"VFib Fine", "DVFIB=FINE"},
        {"AFib Coarse", "DAFIB=COARSE"},
        {"AFib Fine", "DAFIB=FINE"},
        {"Mono VTach", "DMONOVTACH=060"},
        {"Normal Sinus", "DNSR=060"},
        {"Asystole", "DASYSTOLE"},
        {"Poly VTach", ""},  // the charge-time waves are not the sync test's
        {"VFib1 Coarse", ""},
    };
    for (const auto& c : cases) {
        config->SetECGType(c.Wave);
        config->SetRate(60);
        EXPECT_EQ(config->GenerateCommand(1), c.Command) << c.Wave;
    }
}

TEST_F(CSyncTest, StoredOldVFibNameLoadsUnchangedAndPolyVTachWritesNoRateOrType) {
    auto loaded = std::make_shared<CConfigSync>();
    loaded->Load(Parse("<PlugInData PlugIn=\"VandrelK40\"><ECGType>VFib Coarse</ECGType></PlugInData>"), nullptr);
    EXPECT_EQ(loaded->ECGType(), "VFib Coarse");
    EXPECT_EQ(loaded->GenerateCommand(1), "DVFIB=COARSE");

    config->SetECGType("Poly VTach");
    auto element = Saved(config);
    EXPECT_EQ(ChildNames(element), (Strings{"PresetEnergy", "ECGType", "PSWaveform", "Amplitude", "LoadCheckValue",
                                            "AutoAdvance", "TestGuideSettings"}));
    // A wave that is none of the sync test's ends the run with a message instead of an empty command.
    std::string value;
    EXPECT_EQ(config->RefusedWaveSetting(value), "20083::ECG Waveform");
    EXPECT_EQ(value, "Poly VTach");
}

// The load flags read as the stored documents write them: "1", another number, or "True".
TEST_F(CSyncTest, LoadFlagsAndTheLoadReadOnlyWhenChosen) {
    struct Case {
        const char* Text;
        bool Flag;
        int16_t Value;
        int32_t Load;
    } cases[] = {{"1", true, 1, 75}, {"2", true, 2, 75}, {"True", true, 0, 75}, {"0", false, 0, 50},
                 {"False", false, 0, 50}};
    for (const auto& c : cases) {
        auto loaded = std::make_shared<CConfigSync>();
        loaded->Load(Parse(std::string("<PlugInData PlugIn=\"VandrelK40\"><LoadCheckValue>") + c.Text +
                           "</LoadCheckValue><ExternalLoad>75</ExternalLoad><AutoAdvance>" + c.Text +
                           "</AutoAdvance></PlugInData>"),
                     nullptr);
        EXPECT_EQ(loaded->UseExternalLoad(), c.Flag) << c.Text;
        EXPECT_EQ(loaded->LoadCheckValue(), c.Value) << c.Text;
        EXPECT_EQ(loaded->ExternalLoad(), c.Load) << c.Text;
        EXPECT_EQ(loaded->AutoAdvance(), c.Flag) << c.Text;
        EXPECT_EQ(loaded->AutoAdvanceValue(), c.Value) << c.Text;
    }
}

// A refused element leaves every setting of either configuration as it was.
TEST_F(CSyncTest, RefusedElementLeavesTheSettings) {
    auto pulses = std::make_shared<CConfigDefib>();
    pulses->SetPulseCount(7);
    config->SetPresetEnergy(150);
    std::vector<std::shared_ptr<tessig::IConfigData>> configurations = {config, pulses};
    for (const auto& configuration : configurations) {
        for (const char* xml : {"<ResultItem><PresetEnergy>10</PresetEnergy><PulseCount>1</PulseCount></ResultItem>",
                                "<PlugInData PlugIn=\"Other\"><PresetEnergy>10</PresetEnergy>"
                                "<PulseCount>1</PulseCount></PlugInData>"}) {
            try {
                configuration->Load(Parse(xml), nullptr);
                ADD_FAILURE() << "no error: " << xml;
            } catch (const com::Error& error) {
                EXPECT_EQ(error.Number(), com::errors::eeNotConfiguration) << xml;
            }
        }
    }
    EXPECT_FLOAT_EQ(config->PresetEnergy(), 150.0f);
    EXPECT_EQ(pulses->PulseCount(), 7);
}

TEST_F(CSyncTest, CloneKeepsTheClassAndItsStoredForm) {
    config->SetECGType("Normal Sinus");
    config->SetRate(75);
    config->SetUseExternalLoad(true);
    config->SetExternalLoad(125);
    config->SetAutoAdvance(true);
    auto copy = std::dynamic_pointer_cast<CConfigSync>(config->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(XmlOf(NewDocument(), Saved(copy)), XmlOf(NewDocument(), Saved(config)));
}

TEST_F(CSyncTest, ResultTakesTheSyncFieldOfEachReportType) {
    struct Case {
        const char* Report;
        std::optional<double> Sync;  // none: not measured
        size_t Count;
        const char* Type;
    } cases[] = {
        {"1,150.2,1812,36.4,4.12,6.85,42\r\n", 42, 7, "Type = Monophasic"},
        {"2,148.7,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00,0,0,37\r\n", 37, 13, "Type = Biphasic"},
        {"3,148.7,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00,0,0,99,0,38\r\n", 38, 13,
         "Type = Pulsed Biphasic"},
        // Fault: a report without the sync field of its pulse type stored a measured 0 ms. It
        // measured no sync time.
        {"2,148.7,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00\r\n", std::nullopt, 13, "Type = Biphasic"},
        // Fault: "2.5" was taken as 2 (the type re-labelled, field 14 read); it names no biphasic
        // pulse, so the type stays and there is no sync field.
        {"2.5,148.7,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00,0,0,37\r\n", std::nullopt, 13, "Type"},
    };
    for (const auto& c : cases) {
        auto result = std::make_shared<CResultSync>();
        result->Initialize(config);
        result->StoreResult(c.Report);
        EXPECT_EQ(result->Measurements().Count(), static_cast<int32_t>(c.Count)) << c.Report;
        EXPECT_EQ(Keys(result)[1], "SYNC");
        auto sync = result->Measurements().Find("SYNC");
        if (c.Sync) EXPECT_DOUBLE_EQ(sync->Value().ToDouble(), *c.Sync) << c.Report;
        else EXPECT_TRUE(sync->NotMeasured()) << c.Report;
        EXPECT_EQ(result->Measurements().Find("TYPE")->Description(), c.Type) << c.Report;
    }
    EXPECT_TRUE(Boxes().empty());
}

// Fault: "NO SYNC" was stored as a translated text and judged as a number.
TEST_F(CSyncTest, NoSyncIsOneMarkerInEveryLanguageAndFailsAgainAfterLoading) {
    auto result = std::make_shared<CResultSync>();
    result->Initialize(config);
    result->StoreResult("1,150.2,1812,36.4,4.12,6.85,X\r\n");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text.rfind("No Sync detected.", 0), 0u);
    EXPECT_EQ(result->Measurements().Find("SYNC")->Value().ToString(), kNoSync);
    EXPECT_EQ(result->Measurements().Find("SYNC")->ValueType(), ervMeasured);
    // No standard limits the sync time here: a shock that never synchronised fails all the same.
    result->UpdateStatus(Owner(), nullptr, false);
    EXPECT_EQ(result->Measurements().Find("SYNC")->Status(), CResultFrame::kFailed);
    EXPECT_EQ(result->Status(), CResultFrame::kFailed);
    auto stored = SavedResult(result);

    auto translator = std::make_shared<tessig::CTranslator>();
    translator->AddText("VandrelK40", "20597", "KEINE SYNC");
    tessig::SetTranslator(translator);
    auto reloaded = std::make_shared<CResultSync>();
    reloaded->Initialize(config);
    reloaded->Load(stored, nullptr);
    EXPECT_EQ(reloaded->Measurements().Find("SYNC")->Value().ToString(), kNoSync);
    EXPECT_TRUE(IsNotANumber(reloaded->Measurements().Find("SYNC")->Value()));
    reloaded->UpdateStatus(Owner(), nullptr, false);
    EXPECT_EQ(reloaded->Status(), CResultFrame::kFailed);
}

// A monophasic report that ends before its sync field tells of a shock that never synchronised,
// as an "X" there does (fault: the sync time was stored not measured, and no one was told). The
// report of the pulse type alone is told the energy's message first.
TEST_F(CSyncTest, MonophasicReportWithoutItsSyncFieldIsNoSync) {
    struct Case {
        const char* Report;
        Strings Messages;  // the beginnings of the boxes, in order
    } cases[] = {
        {"1,99.5,1800,36.0,4.10,6.80\r\n", {"No Sync detected."}},
        {"1,99.5,1800\r\n", {"No Sync detected."}},
        {"1\r\n", {"The discharge energy was outside", "No Sync detected."}},
    };
    for (const auto& c : cases) {
        size_t before = Boxes().size();
        auto result = std::make_shared<CResultSync>();
        result->Initialize(config);
        result->StoreResult(c.Report);
        Strings shown;
        for (size_t i = before; i < Boxes().size(); ++i) shown.push_back(Boxes()[i].Text);
        ASSERT_EQ(shown.size(), c.Messages.size()) << c.Report;
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].rfind(c.Messages[i], 0), 0u) << shown[i];
        EXPECT_EQ(result->Measurements().Find("SYNC")->Value().ToString(), kNoSync) << c.Report;
        result->UpdateStatus(Owner(), nullptr, false);
        EXPECT_EQ(result->Status(), CResultFrame::kFailed) << c.Report;
    }
}

TEST_F(CSyncTest, UnknownReportStoresNothing) {
    for (const char* report : {"", "4,150.2,1812\r\n", " 1,150.2\r\n"}) {
        auto result = std::make_shared<CResultSync>();
        result->Initialize(config);
        result->StoreResult(report);
        EXPECT_EQ(Keys(result), (Strings{"TYPE", "SYNC", "ENGY", "PAVE", "PACT", "PULI", "PULH"}));
        EXPECT_TRUE(result->Measurements().Find("SYNC")->Value().IsEmpty()) << report;
    }
}

TEST_F(CSyncTest, LoadedBiphasicResultSwitchesItsSet) {
    auto result = std::make_shared<CResultSync>();
    result->Initialize(config);
    result->StoreResult("2,148.7,1750,1480,35.0,29.6,6.00,1190,1010,23.8,20.2,4.00,0,0,37\r\n");
    result->UpdateStatus(Owner(), nullptr, false);
    auto stored = SavedResult(result);
    auto reloaded = std::make_shared<CResultSync>();
    reloaded->Initialize(config);
    reloaded->Load(stored, nullptr);
    EXPECT_EQ(Keys(reloaded), Keys(result));
    EXPECT_DOUBLE_EQ(reloaded->Measurements().Find("P2PW")->Value().ToDouble(), 4.0);
}

// The elements' measurement lists, whatever their results hold: the sync time first, then the
// monophasic discharge rows; the pulse-repetition test's one energy row that every pulse shares.
TEST_F(CSyncTest, MeasurementListsOfBothElements) {
    struct Case {
        const char* ProgId;
        Strings Keys;
        Strings Names;
    } cases[] = {
        {"TessigVandrelK40Test.CTestSync",
         {"SYNC", "ENGY", "PAVE", "PACT", "PULI", "PULH"},
         {"Sync Time", "Energy", "Peak Voltage", "Peak Current", "Pulse Width 50%", "Pulse Width 10%"}},
        {"TessigVandrelK40Test.CTestDefib", {"ENGY"}, {"Energy"}},
    };
    for (const auto& c : cases) {
        auto element = com::CreateObjectAs<tessig::ITestElement>(c.ProgId);
        Strings keys, names;
        com::Variant list = element->GetMeasurementList();
        for (const auto& row : list.ToArray()) {
            keys.push_back(row.ToArray()[0].ToString());
            names.push_back(row.ToArray()[1].ToString());
        }
        EXPECT_EQ(keys, c.Keys) << c.ProgId;
        EXPECT_EQ(names, c.Names) << c.ProgId;
    }
}

}  // namespace
}  // namespace vandrel
