#pragma once
// The analyzer data panel of the test guide: type, serial number and firmware version of the
// analyzer used, for the two analyzer models, remembered in the registry from one test to the
// next. The guide hands the selected record to the running test and saves both on Next.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"

namespace vandrel {

class CMtiData2;

class XMTIData : public ui::Control {
public:
    // The registry key of the panel's records, under HKEY_LOCAL_MACHINE (with its final "\").
    static constexpr const char* kKey = "Software\\Marrick\\Tessig\\VandrelK40\\MtiData\\";
    static constexpr const char* kTypeK30D = "VANDREL K30D";
    static constexpr const char* kTypeK40DP = "VANDREL K40DP";

    XMTIData();

    // The selected record itself: what the caller writes into it is the panel's from then on.
    std::shared_ptr<CMtiData2> GetMtiData();
    // Copies type, serial number and firmware into the record of that type (the selected one
    // when neither record has it) and shows it.
    void SetMtiData(const std::shared_ptr<CMtiData2>& record);
    // Writes the selection and both records to the registry: the values that this panel changed,
    // or that the registry lacks, so that records another guide saved meanwhile are kept.
    void RegSave();
    int32_t BackColor() const { return ui::Control::BackColor(); }

    int32_t MRU() const { return mlMRU; }
    std::shared_ptr<CMtiData2> Record(int32_t index) const;

    // The subkey name of an analyzer type: path separators and control characters, which could
    // come from a garbled analyzer reply, become "_", so a type never leaves the panel's key.
    static std::string SubKeyName(const std::string& type);

    void Move(float left, float top, float width, float height) override;

protected:
    void CreateControls() override;

private:
    void LoadRecords();
    void FillList();
    void ShowSelectedRecord();
    void SaveRecord(const std::shared_ptr<CMtiData2>& record);
    void KeepTypesApart();
    std::shared_ptr<CMtiData2>& Selected();

    std::array<std::shared_ptr<CMtiData2>, 2> mRecords;
    // What each record held when the panel last read, showed or saved it: a record whose type a
    // run changed to the other record's type gets this back.
    std::array<std::shared_ptr<CMtiData2>, 2> mKnown;
    // The registry's values as the panel last read or wrote them, by subkey name in small letters
    // ("Serial", "Firmware") and for "MRU".
    std::map<std::string, std::map<std::string, std::string>> mStored;
    std::optional<int32_t> mStoredMRU;
    int32_t mlMRU = 0;
    bool mfLoading = false;
};

}  // namespace vandrel
