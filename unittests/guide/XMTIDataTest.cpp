/*
 * Tests a panel that keeps one analyzer record per model, "VANDREL K30D" and "VANDREL K40DP", in
 * the registry file the fixture points TESSIG_REGISTRY at. A panel has loaded both records and its
 * selection once EnsureCreated returns. It shows the selected record in a combo box and two text
 * boxes, and RegSave writes "MRU" plus one subkey per model with "Serial" and "Firmware". The
 * helpers reach the registry directly through fresh registry objects, staging what is stored
 * before a panel opens and reading what a save left. Operator actions are posted and take effect
 * only after Pump runs them.
 */
#include "guide/XMTIData.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GuideFixture.h"
#include "host/CErrorService.h"
#include "host/HostErrors.h"
#include "host/IRegistry.h"
#include "model/CMtiData2.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Operator.h"
#include "platform/ui/TextBox.h"

namespace vandrel {
namespace {

// The panel's own key. A model's subkey is this path followed by the model name, as in kKey +
// "VANDREL K30D".
const std::string kKey = XMTIData::kKey;

class XMTIDataTest : public GuideFixture {
protected:
    std::shared_ptr<XMTIData> NewPanel() {
        auto panel = std::make_shared<XMTIData>();
        panel->EnsureCreated();
        return panel;
    }
    static std::shared_ptr<ui::ComboBox> List(XMTIData& panel) {
        return std::dynamic_pointer_cast<ui::ComboBox>(panel.Controls().Item("cboMtiType"));
    }
    static std::shared_ptr<ui::TextBox> Box(XMTIData& panel, const char* name) {
        return std::dynamic_pointer_cast<ui::TextBox>(panel.Controls().Item(name));
    }
    // Creates the subkey, then opens it, because SetValue writes into the key that is open.
    static void WriteRecord(const std::string& subkey, const std::string& serial, const std::string& firmware) {
        auto registry = tessig::CreateRegistry();
        registry->CreateKey(tessig::HKEY_LOCAL_MACHINE, kKey + subkey);
        registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, kKey + subkey);
        registry->SetValue("Serial", com::Variant(serial));
        registry->SetValue("Firmware", com::Variant(firmware));
    }
    static void WriteMru(const com::Variant& mru) {
        auto registry = tessig::CreateRegistry();
        registry->CreateKey(tessig::HKEY_LOCAL_MACHINE, kKey);
        registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, kKey);
        registry->SetValue("MRU", mru);
    }
    static com::Variant Read(const std::string& path, const std::string& name) {
        auto registry = tessig::CreateRegistry();
        registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, path);
        return registry->Value(name);
    }
    // True only when OpenKey succeeds and leaves the key open.
    static bool KeyExists(const std::string& path) {
        auto registry = tessig::CreateRegistry();
        return registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, path) && registry->IsOpen();
    }
    static std::shared_ptr<CMtiData2> Record(const std::string& type, const std::string& serial, const std::string& fw) {
        auto record = std::make_shared<CMtiData2>();
        record->SetMtiType(type);
        record->SetSerialNo(serial);
        record->SetFWVersion(fw);
        return record;
    }
    // Runs the operator's actions posted so far.
    static void Pump() { ui::DoEvents(); }
};

// With nothing stored, both models are listed, the first is selected and both boxes are empty.
TEST_F(XMTIDataTest, WithoutKeyShowsBothModelsFirstSelectedAndEmptyBoxes) {
    auto panel = NewPanel();
    auto list = List(*panel);
    ASSERT_EQ(list->ListCount(), 2);
    EXPECT_EQ(list->List(0), "VANDREL K30D");
    EXPECT_EQ(list->List(1), "VANDREL K40DP");
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(Box(*panel, "txtSerial")->Text(), "");
    EXPECT_EQ(Box(*panel, "txtFirmware")->Text(), "");
}

TEST_F(XMTIDataTest, RegSaveOfANewPanelWritesTheSelectionAndBothEmptyRecords) {
    // A fresh panel's save writes MRU 0 and both subkeys, each with empty Serial and Firmware
    // values.
    NewPanel()->RegSave();
    EXPECT_EQ(Read(kKey, "MRU").ToLong(), 0);
    for (const char* type : {"VANDREL K30D", "VANDREL K40DP"}) {
        EXPECT_EQ(Read(kKey + type, "Serial").ToString(), "") << type;
        EXPECT_EQ(Read(kKey + type, "Firmware").ToString(), "") << type;
    }
}

TEST_F(XMTIDataTest, RecordsSavedAreLoadedBackTrimmedWithTheSelection) {
    {
        auto panel = NewPanel();
        ui::Operator::Choose(List(*panel), 1);
        // The surrounding spaces typed here are gone when the next panel loads: "  K40-1234 "
        // comes back as "K40-1234". The untouched first record stays empty.
        ui::Operator::Type(Box(*panel, "txtSerial"), "  K40-1234 ");
        ui::Operator::Type(Box(*panel, "txtFirmware"), "1.02A");
        Pump();
        panel->RegSave();
    }
    auto panel = NewPanel();
    EXPECT_EQ(panel->MRU(), 1);
    EXPECT_EQ(List(*panel)->ListIndex(), 1);
    EXPECT_EQ(Box(*panel, "txtSerial")->Text(), "K40-1234");
    EXPECT_EQ(Box(*panel, "txtFirmware")->Text(), "1.02A");
    EXPECT_EQ(panel->Record(0)->SerialNo(), "");
    EXPECT_EQ(panel->Record(1)->MtiType(), "VANDREL K40DP");
}

// Typing edits only the selected record, here the one at index 1.
TEST_F(XMTIDataTest, TypingWithTheSecondModelSelectedChangesOnlyItsRecord) {
    auto panel = NewPanel();
    ui::Operator::Choose(List(*panel), 1);
    ui::Operator::Type(Box(*panel, "txtSerial"), "SN-7");
    Pump();
    EXPECT_EQ(panel->Record(1)->SerialNo(), "SN-7");
    EXPECT_EQ(panel->Record(0)->SerialNo(), "");
}

TEST_F(XMTIDataTest, AKeyWithOneSubkeyLoadsTheTwoDefaults) {
    // A key holding MRU but only one model's subkey is not taken. Both records fall back to
    // defaults with empty serials, while the stored selection of 1 is still used.
    WriteMru(com::Variant(int32_t{1}));
    WriteRecord("VANDREL K40DP", "123", "1.0");
    auto panel = NewPanel();
    EXPECT_EQ(panel->Record(0)->MtiType(), "VANDREL K30D");
    EXPECT_EQ(panel->Record(1)->MtiType(), "VANDREL K40DP");
    EXPECT_EQ(panel->Record(1)->SerialNo(), "");
    EXPECT_EQ(panel->MRU(), 1);
}

// The record handed to the run is the selected one: a run with the K40DP selected fills the
// K40DP record and the K30D data survives the next save.
TEST_F(XMTIDataTest, GetMtiDataHandsOutTheSelectedRecordSoTheOtherIsKept) {
    WriteMru(com::Variant(int32_t{1}));
    WriteRecord("VANDREL K30D", "K30-1", "0.9");
    WriteRecord("VANDREL K40DP", "K40-1", "1.01");
    auto panel = NewPanel();
    // GetMtiData returns the selected record object itself, not a copy. The run's changes land on
    // record 1, and the K30D values stored earlier are written back unchanged.
    auto handedOut = panel->GetMtiData();
    EXPECT_EQ(handedOut, panel->Record(1));
    handedOut->SetMtiType("VANDREL K40DP");
    handedOut->SetSerialNo("K40-2");
    handedOut->SetFWVersion("1.02A");
    panel->RegSave();
    EXPECT_EQ(Read(kKey + "VANDREL K30D", "Serial").ToString(), "K30-1");
    EXPECT_EQ(Read(kKey + "VANDREL K40DP", "Serial").ToString(), "K40-2");
    EXPECT_EQ(Read(kKey + "VANDREL K40DP", "Firmware").ToString(), "1.02A");
}

// A run with the K30D selected that finds a K40DP: the identity goes to the K40DP record, the
// K30D record keeps what it held, and the two never share a subkey.
TEST_F(XMTIDataTest, RunFindingTheOtherModelFillsThatRecordAndKeepsTheSelectedOne) {
    WriteMru(com::Variant(int32_t{0}));
    WriteRecord("VANDREL K30D", "K30-1", "0.9");
    WriteRecord("VANDREL K40DP", "K40-1", "1.01");
    auto panel = NewPanel();
    // The handed-out record is the K30D one, yet the run sets the K40DP type. The save moves that
    // identity to the K40DP subkey, keeps the stored K30D values, stores MRU 1 and shows "K40-9".
    auto handedOut = panel->GetMtiData();
    handedOut->SetMtiType("VANDREL K40DP");
    handedOut->SetSerialNo("K40-9");
    handedOut->SetFWVersion("1.02A");
    panel->RegSave();
    EXPECT_EQ(Read(kKey + "VANDREL K30D", "Serial").ToString(), "K30-1");
    EXPECT_EQ(Read(kKey + "VANDREL K30D", "Firmware").ToString(), "0.9");
    EXPECT_EQ(Read(kKey + "VANDREL K40DP", "Serial").ToString(), "K40-9");
    EXPECT_EQ(Read(kKey, "MRU").ToLong(), 1);
    EXPECT_EQ(Box(*panel, "txtSerial")->Text(), "K40-9");
    // The run registers the record it was handed after the guide has closed: it keeps the identity.
    EXPECT_EQ(handedOut->MtiType(), "VANDREL K40DP");
    EXPECT_EQ(handedOut->SerialNo(), "K40-9");
    EXPECT_EQ(panel->GetMtiData(), handedOut);
}

// SetMtiData picks the record whose type matches, copies the values into it, then selects it and
// shows it in the boxes.
TEST_F(XMTIDataTest, SetMtiDataOfTheOtherModelSelectsItsRecordAndShowsIt) {
    auto panel = NewPanel();
    panel->SetMtiData(Record("VANDREL K40DP", "K40-5", "1.02A"));
    EXPECT_EQ(panel->MRU(), 1);
    EXPECT_EQ(panel->Record(0)->MtiType(), "VANDREL K30D");
    EXPECT_EQ(panel->Record(1)->SerialNo(), "K40-5");
    EXPECT_EQ(List(*panel)->ListIndex(), 1);
    EXPECT_EQ(Box(*panel, "txtSerial")->Text(), "K40-5");
    EXPECT_EQ(Box(*panel, "txtFirmware")->Text(), "1.02A");
}

// Without the redisplay an edit afterwards wrote the stale serial number back into the record.
TEST_F(XMTIDataTest, EditAfterSetMtiDataKeepsTheCopiedSerialNumber) {
    auto panel = NewPanel();
    ui::Operator::Type(Box(*panel, "txtSerial"), "OLD");
    ui::Operator::Type(Box(*panel, "txtFirmware"), "0.1");
    Pump();
    // The boxes now show "NEW", so the later firmware edit writes "NEW" back as the serial along
    // with "0.95".
    panel->SetMtiData(Record("VANDREL K30D", "NEW", "0.9"));
    ui::Operator::Type(Box(*panel, "txtFirmware"), "0.95");
    Pump();
    EXPECT_EQ(panel->Record(0)->SerialNo(), "NEW");
    EXPECT_EQ(panel->Record(0)->FWVersion(), "0.95");
}

TEST_F(XMTIDataTest, SetMtiDataWithNoRecordChangesNothing) {
    auto panel = NewPanel();
    // A null record leaves both records and the selection as loaded.
    panel->SetMtiData(nullptr);
    EXPECT_EQ(panel->Record(0)->MtiType(), "VANDREL K30D");
    EXPECT_EQ(panel->MRU(), 0);
}

TEST_F(XMTIDataTest, StoredSelectionOutsideTheTwoRecordsSelectsTheFirst) {
    // Stored selections of 2, -1 and 77 all fall back to 0. The first record is then shown and
    // edited, and a save stores MRU 0 again.
    for (int32_t mru : {2, -1, 77}) {
        WriteMru(com::Variant(mru));
        WriteRecord("VANDREL K30D", "A", "1");
        WriteRecord("VANDREL K40DP", "B", "2");
        auto panel = NewPanel();
        EXPECT_EQ(panel->MRU(), 0) << mru;
        EXPECT_EQ(List(*panel)->ListIndex(), 0) << mru;
        EXPECT_EQ(Box(*panel, "txtSerial")->Text(), "A") << mru;
        ui::Operator::Type(Box(*panel, "txtSerial"), "A2");
        Pump();
        EXPECT_EQ(panel->Record(0)->SerialNo(), "A2") << mru;
        panel->RegSave();
        EXPECT_EQ(Read(kKey, "MRU").ToLong(), 0) << mru;
    }
}

TEST_F(XMTIDataTest, AnalyzerTypeWithPathSeparatorsStaysInsideThePanelsKey) {
    auto panel = NewPanel();
    auto record = panel->GetMtiData();
    // SubKeyName turns each backslash, slash, CR and LF into '_', so the whole type becomes the
    // single subkey "VANDREL_.._.._Evil_K__" under kKey. No key appears beside kKey or at
    // "VANDREL".
    record->SetMtiType("VANDREL\\..\\..\\Evil/K\r\n");
    record->SetSerialNo("X");
    panel->RegSave();
    EXPECT_FALSE(KeyExists("Software\\Marrick\\Tessig\\VandrelK40\\Evil"));
    EXPECT_FALSE(KeyExists(kKey + "VANDREL"));
    EXPECT_EQ(Read(kKey + "VANDREL_.._.._Evil_K__", "Serial").ToString(), "X");
}

TEST_F(XMTIDataTest, SubKeyNameReplacesSeparatorsAndControlCharacters) {
    // Tab and DEL are replaced as well, while an ordinary space is kept.
    EXPECT_EQ(XMTIData::SubKeyName("VANDREL K40DP"), "VANDREL K40DP");
    EXPECT_EQ(XMTIData::SubKeyName("a\\b/c\td\x7f"), "a_b_c_d_");
}

// Giving the box the focus selects all of "12345": start 0, length 5.
TEST_F(XMTIDataTest, TextBoxGettingTheFocusSelectsItsWholeText) {
    auto panel = NewPanel();
    auto box = Box(*panel, "txtSerial");
    box->SetText("12345");
    box->SetFocus();
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), 5);
}


// Two guides open at once (two runs sharing the registry) each save what their own run found;
// neither writes back its stale copy of the record the other one changed.
TEST_F(XMTIDataTest, TwoGuidesSavingKeepEachOthersRecords) {
    struct Case {
        const char* name;
        bool stored;  // the records were in the registry before both guides opened
    };
    // Each case starts from a removed registry file, so both panels load the same state before
    // either saves. Each panel then sets a different model, and both saves must survive.
    for (const Case& c : {Case{"records stored before", true}, Case{"no key before", false}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(mRegistryFile);
        if (c.stored) {
            WriteMru(com::Variant(int32_t{0}));
            WriteRecord("VANDREL K30D", "K30-1", "0.9");
            WriteRecord("VANDREL K40DP", "K40-1", "1.01");
        }
        auto first = NewPanel();
        auto second = NewPanel();
        first->SetMtiData(Record("VANDREL K40DP", "K40-2", "1.02A"));
        second->SetMtiData(Record("VANDREL K30D", "K30-2", "0.95"));
        first->RegSave();
        second->RegSave();

        EXPECT_EQ(Read(kKey + "VANDREL K40DP", "Serial").ToString(), "K40-2");
        EXPECT_EQ(Read(kKey + "VANDREL K40DP", "Firmware").ToString(), "1.02A");
        EXPECT_EQ(Read(kKey + "VANDREL K30D", "Serial").ToString(), "K30-2");
        EXPECT_EQ(Read(kKey + "VANDREL K30D", "Firmware").ToString(), "0.95");
        EXPECT_EQ(Read(kKey, "MRU").ToLong(), 1) << "the selection of the first guide, which changed it";
        auto next = NewPanel();
        // The record is found by its type, not by a fixed index.
        EXPECT_EQ(next->Record(next->Record(0)->MtiType() == "VANDREL K30D" ? 0 : 1)->SerialNo(), "K30-2");
    }
}

// A record that cannot be stored is reported, not dropped without a word.
TEST_F(XMTIDataTest, RecordThatCannotBeStoredIsReported) {
    // Installs a fresh error service so that only this save's reports are seen.
    auto errors = std::make_shared<tessig::CErrorService>();
    tessig::SetErrorService(errors);
    const std::string registryPath = mRegistryFile.string();
    auto panel = NewPanel();
    panel->SetMtiData(Record("VANDREL K40DP", "K40-2", "1.02A"));
    // Writing MRU first makes sure the file exists, so chmod can make it read-only around RegSave.
    WriteMru(com::Variant(int32_t{0}));
    ::chmod(registryPath.c_str(), 0444);
    panel->RegSave();
    ::chmod(registryPath.c_str(), 0644);
    // The report must carry eeRegStore and name the file's path. The K40DP subkey must be absent
    // after the failed save.
    bool reported = false;
    for (const auto& entry : errors->Reported())
        if (entry.Number == tessig::errors::eeRegStore && entry.Description.find(registryPath) != std::string::npos)
            reported = true;
    EXPECT_TRUE(reported);
    EXPECT_FALSE(KeyExists(kKey + "VANDREL K40DP"));
}

// Records the panel cannot read are told to the host, as the operator sees the two models in
// place of the analyzers; records not stored yet are the first run and say nothing.
TEST_F(XMTIDataTest, RecordsThatCannotBeReadAreReportedAndThoseNotStoredYetAreNot) {
    // Three cases stay silent: nothing stored, a key without a selection, and a selection with
    // only one record. A selection that is not a number and a truncated file are both reported by
    // "TessigVandrelK40Test.XMTIData". In every case both records fall back to their defaults with
    // empty serials.
    struct Case {
        const char* Name;
        std::function<void()> Store;
        bool Reported;
    };
    auto twoRecords = [] {
        WriteRecord("VANDREL K30D", "A", "1");
        WriteRecord("VANDREL K40DP", "B", "2");
    };
    const Case cases[] = {
        {"NothingStoredYet", [] {}, false},
        {"KeyWithoutSelection", twoRecords, false},
        {"KeyWithOneRecord",
         [] {
             WriteMru(com::Variant(int32_t{0}));
             WriteRecord("VANDREL K30D", "A", "1");
         },
         false},
        {"SelectionThatIsNoNumber",
         [&] {
             WriteMru(com::Variant("first"));
             twoRecords();
         },
         true},
        {"DamagedRegistryFile",
         [this] {
             // Writes the start of an element and stops, so the registry file cannot be parsed.
             std::ofstream file(mRegistryFile);
             file << "<Registry><Key Name=";
         },
         true},
    };
    // Uses the error service that the fixture's ResetServices installed, and clears it before each
    // case.
    auto errors = std::dynamic_pointer_cast<tessig::CErrorService>(tessig::ErrorService());
    ASSERT_TRUE(errors);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(mRegistryFile);
        errors->Clear();
        c.Store();
        auto panel = NewPanel();
        bool reported = false;
        for (const auto& entry : errors->Reported()) reported |= entry.ReportedBy == "TessigVandrelK40Test.XMTIData";
        EXPECT_EQ(reported, c.Reported);
        EXPECT_EQ(panel->Record(0)->MtiType(), "VANDREL K30D");
        EXPECT_EQ(panel->Record(1)->MtiType(), "VANDREL K40DP");
        EXPECT_EQ(panel->Record(0)->SerialNo(), "");
    }
}

}  // namespace
}  // namespace vandrel
