#pragma once
// The analyzer's pacemaker input as every pacemaker test sets it up: the input jacks the
// pacemaker is connected to, the load the analyzer presents to it and the pacemaker's brand.
// The configurations hold the jacks and the brand as the translated name of a list entry; the
// commands are built by comparing with freshly translated names, so a name stored under another
// language matches none and builds no command.
#include <cstdint>
#include <string>
#include <vector>

namespace vandrel {

// One entry of a pacemaker list: its text id and the word the analyzer command carries.
struct PacerEntry {
    const char* Text;  // "20531::Pacer"
    const char* Word;  // "PACER"
};

// Input jacks, in the order of the commands and of the editors' list.
const std::vector<PacerEntry>& PacerJackEntries();
// Brands, in the order the commands compare them ("Default" first).
const std::vector<PacerEntry>& PacerBrandEntries();

inline constexpr const char* kPacerDefibJacks = "20530::Defib";
inline constexpr const char* kPacerPacerJacks = "20531::Pacer";
inline constexpr const char* kPacerDefaultBrand = "20539::Default";

// Labels of the settings (report rows, the message naming a setting).
inline constexpr const char* kPacerJacksLabel = "20105::Input Jacks";
inline constexpr const char* kPacerLoadLabel = "20106::Load";
inline constexpr const char* kPacerBrandLabel = "20107::Brand";
inline constexpr const char* kPacerRateLabel = "20128::Pacer Rate";
inline constexpr const char* kPacerAmplitudeLabel = "20129::Pacer Amplitude";

// The translated names as a new configuration holds them.
std::string DefaultPacerJacks();
std::string DefaultPacerBrand();

// The lists of the editors, translated: the two jacks, and the eight brands with "Default" last.
// A name whose translation fails is left out.
std::vector<std::string> PacerJackNames();
std::vector<std::string> PacerBrandNames();

// The loads (ohms, plain decimal text) the analyzer offers on the jacks of that list position:
// "50" on the Defib jacks (0), 50 to 1500 in steps of 50 on the Pacer jacks (1), none otherwise.
std::vector<std::string> PacerLoadsForJacks(int32_t jackIndex);

// "PAINPUT=DEFIB" / "PAINPUT=PACER"; empty when the name matches no current jack name.
std::string PacerJacksCommand(const std::string& jacks);
// "PALOAD=" and the load with at least four digits: 50 gives "PALOAD=0050".
std::string PacerLoadCommand(double load);
// "PABRAND=" and the word of the first brand whose current name equals it; empty for none.
std::string PacerBrandCommand(const std::string& brand);

// Values of the report rows: "50 Ohms", "60 ppm", "50 mA" (rate and amplitude in the general
// number format with the user's decimal separator).
std::string PacerLoadValue(const std::string& loadText);
std::string PacerRateValue(float rate);
std::string PacerAmplitudeValue(float amplitude);

// A number as the operator reads it, with the user's decimal separator: formatted with the mask
// ("0.00"), or in the general number format when the mask is empty.
std::string LocalNumberText(float value, const std::string& mask = {});

}  // namespace vandrel
