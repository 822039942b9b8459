#include "guide/XMTIData.h"

#include "guide/MTextBoxInput.h"

#include "model/PlugInIds.h"

#include "host/HostErrors.h"
#include "host/IErrorService.h"
#include "host/IRegistry.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "model/CMtiData2.h"
#include "model/MMiscUtils.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace vandrel {
namespace {


std::shared_ptr<CMtiData2> NewRecord(const std::string& type) {
    auto record = std::make_shared<CMtiData2>();
    record->SetMtiType(type);
    return record;
}

std::shared_ptr<CMtiData2> Copy(const std::shared_ptr<CMtiData2>& record) {
    auto copy = std::make_shared<CMtiData2>();
    if (record) {
        copy->SetMtiType(record->MtiType());
        copy->SetSerialNo(record->SerialNo());
        copy->SetFWVersion(record->FWVersion());
    }
    return copy;
}

void Assign(CMtiData2& target, const CMtiData2& source) {
    target.SetMtiType(source.MtiType());
    target.SetSerialNo(source.SerialNo());
    target.SetFWVersion(source.FWVersion());
}

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Subkeys of the host's registry are told apart without regard to letter case, so two types
// that differ only in case would share one.
bool SameType(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A record that cannot be stored is reported: the operator would otherwise find the analyzer
// gone from the panel next time with no word why.
void Report(const com::Error& error) { tessig::ErrorService()->Report(error, "TessigVandrelK40Test.XMTIData"); }

// Records not stored yet (the first run, or a key that another writer left half done) give the
// two models without a word; that is what these errors tell.
constexpr int32_t kNotStoredYet = 0;
bool NothingStoredYet(const com::Error& error) {
    return error.Number() == kNotStoredYet || error.Number() == tessig::errors::eeRegKeyMissing ||
           error.Number() == tessig::errors::eeRegValueMissing;
}

template <class T>
std::shared_ptr<T> Child(ui::Control& owner, const char* name) {
    return std::dynamic_pointer_cast<T>(owner.Controls().Item(name));
}

}  // namespace

XMTIData::XMTIData() {
    SetBackColor(ui::RGB(242, 240, 224));
    ui::Control::Move(0, 0, 4665, 2760);
}

std::string XMTIData::SubKeyName(const std::string& type) {
    std::string name = type;
    for (char& c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '/' || u < 0x20 || u == 0x7F) c = '_';
    }
    return name;
}

void XMTIData::CreateControls() {
    auto& controls = Controls();
    auto title = controls.Create<ui::Label>("lblTitle");
    title->SetCaption("462::MTI data");
    title->SetTransparent(true);
    title->SetAutoSize(true);
    title->SetFont(ui::Font{"Arial Black", 14.25f, true, false});
    title->ui::Control::Move(0, 0);
    auto lblType = controls.Create<ui::Label>("lblMtiType");
    lblType->SetCaption("20220::MTI Type:");
    lblType->ui::Control::Move(240, 540);
    auto combo = controls.Create<ui::ComboBox>("cboMtiType");
    combo->SetStyle(ui::vbComboDropdownList);
    combo->ui::Control::Move(2160, 480, 1935, 315);
    auto lblSerial = controls.Create<ui::Label>("lblSerial");
    lblSerial->SetCaption("20221::Serial number:");
    lblSerial->ui::Control::Move(240, 900);
    auto serial = controls.Create<ui::TextBox>("txtSerial");
    serial->ui::Control::Move(2160, 840, 1935, 315);
    auto lblFirmware = controls.Create<ui::Label>("lblFirmWare");
    lblFirmware->SetCaption("20222::Firmware version:");
    lblFirmware->ui::Control::Move(240, 1260);
    auto firmware = controls.Create<ui::TextBox>("txtFirmware");
    firmware->ui::Control::Move(2160, 1200, 1935, 315);

    std::weak_ptr<XMTIData> weak = std::static_pointer_cast<XMTIData>(shared_from_this());
    combo->Events().Connect([weak](const std::string& name, com::VariantArray&) {
        auto self = weak.lock();
        if (!self || name != "Click" || self->mfLoading) return;
        int32_t index = Child<ui::ComboBox>(*self, "cboMtiType")->ListIndex();
        if (index == 0 || index == 1) {
            self->mlMRU = index;
            self->ShowSelectedRecord();
        }
    });
    auto edited = [weak](bool isSerial) {
        return [weak, isSerial](const std::string& name, com::VariantArray&) {
            auto self = weak.lock();
            if (!self) return;
            const char* boxName = isSerial ? "txtSerial" : "txtFirmware";
            auto box = Child<ui::TextBox>(*self, boxName);
            if (!box) return;
            if (name == "GotFocus") {
                SelectAllText(*box);
                return;
            }
            if (name != "Change" || self->mfLoading) return;
            auto& record = self->Selected();
            if (isSerial) {
                record->SetSerialNo(box->Text());
            } else {
                record->SetFWVersion(box->Text());
            }
            self->mKnown[self->mlMRU] = Copy(record);
        };
    };
    serial->Events().Connect(edited(true));
    firmware->Events().Connect(edited(false));

    tessig::Translator()->TranslateControls(kSection, Controls());
    mRecords = {std::make_shared<CMtiData2>(), std::make_shared<CMtiData2>()};
    LoadRecords();
    FillList();
    ShowSelectedRecord();
}

void XMTIData::LoadRecords() {
    mStored.clear();
    mStoredMRU.reset();
    try {
        auto registry = tessig::CreateRegistry();
        registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, kKey);
        if (!registry->IsOpen()) throw com::Error(kNotStoredYet, "XMTIData", "no analyzer data key");
        mlMRU = registry->Value("MRU").ToLong();
        mStoredMRU = mlMRU;
        // Any stored selection other than the two records selects the first.
        if (mlMRU != 0 && mlMRU != 1) mlMRU = 0;
        if (registry->SubKeyCount() < 1) throw com::Error(kNotStoredYet, "XMTIData", "no analyzer records");
        std::array<std::shared_ptr<CMtiData2>, 2> loaded;
        std::map<std::string, std::map<std::string, std::string>> stored;
        for (int32_t i = 1; i <= 2; ++i) {
            auto sub = registry->SubKey(i);
            if (!sub) throw com::Error(kNotStoredYet, "XMTIData", "analyzer record missing");
            auto record = NewRecord(SubKeyName(sub->Name()));
            std::string serial = sub->Value("Serial").ToString();
            std::string firmware = sub->Value("Firmware").ToString();
            record->SetSerialNo(Trim(serial));
            record->SetFWVersion(Trim(firmware));
            stored[com::LowerCase(record->MtiType())] = {{"Serial", serial}, {"Firmware", firmware}};
            loaded[i - 1] = record;
        }
        mRecords = loaded;
        mStored = stored;
    } catch (const com::Error& error) {
        // Records that cannot be read (a damaged store, a selection that is no number) are
        // reported: the panel then shows the two models in place of the operator's analyzers.
        if (!NothingStoredYet(error)) Report(error);
        mRecords = {NewRecord(kTypeK30D), NewRecord(kTypeK40DP)};
    }
    mKnown = {Copy(mRecords[0]), Copy(mRecords[1])};
}

void XMTIData::FillList() {
    bool loading = mfLoading;
    mfLoading = true;
    auto list = Child<ui::ComboBox>(*this, "cboMtiType");
    list->Clear();
    list->AddItem(mRecords[0]->MtiType());
    list->AddItem(mRecords[1]->MtiType());
    mfLoading = loading;
}

std::shared_ptr<CMtiData2>& XMTIData::Selected() {
    if (mlMRU != 0 && mlMRU != 1) mlMRU = 0;
    return mRecords[mlMRU];
}

void XMTIData::ShowSelectedRecord() {
    bool loading = mfLoading;
    mfLoading = true;
    auto& record = Selected();
    Child<ui::ComboBox>(*this, "cboMtiType")->SetListIndex(mlMRU);
    Child<ui::TextBox>(*this, "txtFirmware")->SetText(record->FWVersion());
    Child<ui::TextBox>(*this, "txtSerial")->SetText(record->SerialNo());
    mfLoading = loading;
}

std::shared_ptr<CMtiData2> XMTIData::GetMtiData() {
    EnsureCreated();
    return Selected();
}

std::shared_ptr<CMtiData2> XMTIData::Record(int32_t index) const {
    return index == 0 || index == 1 ? mRecords[index] : nullptr;
}

void XMTIData::SetMtiData(const std::shared_ptr<CMtiData2>& record) {
    EnsureCreated();
    if (!record) return;
    // An analyzer of the other record's type selects that record instead of renaming this one,
    // so the two records never share a type (and a subkey).
    int32_t other = 1 - mlMRU;
    if (SameType(record->MtiType(), mRecords[other]->MtiType()) &&
        !SameType(record->MtiType(), Selected()->MtiType())) {
        mlMRU = other;
    }
    Assign(*Selected(), *record);
    mKnown[mlMRU] = Copy(Selected());
    FillList();
    ShowSelectedRecord();
}

void XMTIData::KeepTypesApart() {
    if (!SameType(mRecords[0]->MtiType(), mRecords[1]->MtiType())) return;
    // The selected record was handed to the run, which filled it in place with the identity of
    // an analyzer of the other record's type: that data belongs to the other record, and the
    // selected one gets back what it held before.
    // The run still holds the record object it was handed and registers it after the guide has
    // closed, so that object moves over whole: it becomes the other record.
    int32_t selected = mlMRU;
    int32_t other = 1 - selected;
    if (SameType(mKnown[other]->MtiType(), mRecords[selected]->MtiType())) {
        mRecords[other] = mRecords[selected];
        mRecords[selected] = Copy(mKnown[selected]);
        mlMRU = other;
    } else {
        Assign(*mRecords[other], *mKnown[other]);
    }
    if (SameType(mRecords[0]->MtiType(), mRecords[1]->MtiType())) {
        // Still one type (the panel itself knew them so): fall back to the two models.
        mRecords[0]->SetMtiType(kTypeK30D);
        mRecords[1]->SetMtiType(kTypeK40DP);
    }
    FillList();
    ShowSelectedRecord();
}

void XMTIData::RegSave() {
    EnsureCreated();
    KeepTypesApart();
    try {
        auto registry = tessig::CreateRegistry();
        registry->CreateKey(tessig::HKEY_LOCAL_MACHINE, kKey);
        registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, kKey);
        if (mStoredMRU != mlMRU) {
            // Never read and never changed: the first selection only fills a gap.
            if (!mStoredMRU && mlMRU == 0) registry->SetDefaultValue("MRU", com::Variant(mlMRU));
            else registry->SetValue("MRU", com::Variant(mlMRU));
            mStoredMRU = mlMRU;
        }
    } catch (const com::Error& error) {
        Report(error);
    }
    SaveRecord(mRecords[0]);
    SaveRecord(mRecords[1]);
    mKnown = {Copy(mRecords[0]), Copy(mRecords[1])};
}

void XMTIData::SaveRecord(const std::shared_ptr<CMtiData2>& record) {
    try {
        std::string name = SubKeyName(record->MtiType());
        if (name.empty()) return;  // would write into the panel's own key
        std::string path = std::string(kKey) + name;
        auto registry = tessig::CreateRegistry();
        registry->CreateKey(tessig::HKEY_LOCAL_MACHINE, path);
        registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, path);
        auto found = mStored.find(com::LowerCase(name));
        auto& stored = mStored[com::LowerCase(name)];
        bool known = found != mStored.end();
        for (const auto& [valueName, value] : {std::pair<const char*, std::string>{"Firmware", record->FWVersion()},
                                               std::pair<const char*, std::string>{"Serial", record->SerialNo()}}) {
            auto held = stored.find(valueName);
            // Unchanged since it was read (blanks around it aside): another guide may have
            // written it meanwhile, and that stays.
            if (held != stored.end() && Trim(held->second) == value) continue;
            // Never read (a new key) and still empty: it only fills a gap, it replaces nothing.
            if (!known && value.empty()) registry->SetDefaultValue(valueName, com::Variant(value));
            else registry->SetValue(valueName, com::Variant(value));
            stored[valueName] = value;
        }
    } catch (const com::Error& error) {
        Report(error);
    }
}

void XMTIData::Move(float left, float top, float width, float height) { ui::Control::Move(left, top, width, height); }

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XMTIData", vandrel::XMTIData)
