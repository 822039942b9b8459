#pragma once
// Routines shared by all test types: the host's analyzer list, the firmware version, the link to
// the plug-in entry object and small text helpers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


namespace tessig {
class IMtiList;
class IPlugIn;
class IStandard;
}  // namespace tessig

namespace vandrel {

class CMtiData2;

// Owner name of every analyzer record this system adds to or looks up in the host's list.
inline constexpr const char* kMtiOwner = "VandrelK40";

// The id of the analyzer of `mti` in the host's list, adding a record when it is new; 0 when
// the record names no analyzer (no serial number).
int32_t RegisterMti(const std::shared_ptr<tessig::IMtiList>& list, const std::shared_ptr<CMtiData2>& mti);

// A new record filled from the list's record of that id (0: the last one added), or none.
std::shared_ptr<CMtiData2> LookupMtiData(const std::shared_ptr<tessig::IMtiList>& list, int32_t lMtiId);

void SetFirmwareVersion(const std::string& sVersion);
std::string GetFirmwareVersion();

// Keeps the plug-in entry object as the link to the catalogue.
void StorePlugInPointer(std::shared_ptr<tessig::IPlugIn> ipi);
// The catalogue's copy of a standard through the plug-in entry object, or none. Never fails.
std::shared_ptr<tessig::IStandard> LoadPlugInStandard(int32_t iTestID, std::string& sAlphaName,
                                                      std::string& sCompleteName);

// A number text with "." as its decimal separator whatever separator it was written with.
// fTwoDigits writes the whole part with at least two digits ("05.0").
std::string ToPeriodDecimal(const std::string& sNumber, bool fTwoDigits);

// The text without its trailing CR and LF characters.
std::string_view StripLineEnd(std::string_view sText);
// Splits at every separator; an empty field between two separators counts, an empty text gives
// no fields.
std::vector<std::string> SplitFields(std::string_view sText, char separator = ',');

}  // namespace vandrel
