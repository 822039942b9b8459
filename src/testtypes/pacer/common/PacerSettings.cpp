/*
 * Maps the pacemaker settings between the translated names the configurations store and the
 * command words the analyzer takes, and formats the settings for the report rows. Static entry
 * tables pair each text id with its word. The name lists translate the ids afresh, and the command
 * builders match a stored name against the current translations to find its word, building nothing
 * when no entry matches.
 */
#include "testtypes/pacer/common/PacerSettings.h"

#include <clocale>

#include "model/ValueFormat.h"
#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {
namespace {

// The word of the first entry whose current translation equals the name; empty for none.
std::string WordOf(const std::vector<PacerEntry>& entries, const std::string& name) {
    // Each entry is translated on every call, so a name matches only under the current language;
    // if two entries translate alike, the earlier one wins.
    for (const auto& entry : entries)
        if (name == TranslateText(entry.Text)) return entry.Word;
    return {};
}

std::vector<std::string> Translated(const std::vector<const char*>& ids) {
    std::vector<std::string> names;
    for (const char* id : ids) {
        std::string name = TranslateText(id);
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

}  // namespace

std::string LocalNumberText(float value, const std::string& mask) {
    return mask.empty() ? LocalSingleText(value) : FormatLocal(value, mask);
}

const std::vector<PacerEntry>& PacerJackEntries() {
    static const std::vector<PacerEntry> entries = {
        {kPacerDefibJacks, "DEFIB"},
        {kPacerPacerJacks, "PACER"},
    };
    return entries;
}

const std::vector<PacerEntry>& PacerBrandEntries() {
    static const std::vector<PacerEntry> entries = {
        {kPacerDefaultBrand, "DEFAULT"},   {"20532::Medtronic", "MEDTRONIC"}, {"20533::Philips", "PHILIPS"},
        {"20534::Zoll", "ZOLL"},           {"20535::GE Responder", "GE"},     {"20536::MRL", "MRL"},
        {"20537::Schiller", "SCHILLER"},   {"20538::MDE", "MDE"},
    };
    return entries;
}

std::string DefaultPacerJacks() { return TranslateText(kPacerDefibJacks); }
std::string DefaultPacerBrand() { return TranslateText(kPacerDefaultBrand); }

std::vector<std::string> PacerJackNames() { return Translated({kPacerDefibJacks, kPacerPacerJacks}); }

std::vector<std::string> PacerBrandNames() {
    // The editors list the named brands first and the analyzer's default last.
    std::vector<const char*> ids;
    // Starting at 1 skips the Default entry, which is pushed last below; the other seven keep
    // their table order.
    for (size_t i = 1; i < PacerBrandEntries().size(); ++i) ids.push_back(PacerBrandEntries()[i].Text);
    ids.push_back(kPacerDefaultBrand);
    return Translated(ids);
}

std::vector<std::string> PacerLoadsForJacks(int32_t jackIndex) {
    // The Defib jacks have the analyzer's fixed 50-ohm load; the Pacer jacks a selectable one.
    if (jackIndex == 0) return {"50"};
    std::vector<std::string> loads;
    // Any index other than 0 or 1 gives an empty list.
    if (jackIndex == 1)
        for (int load = 50; load <= 1500; load += 50) loads.push_back(std::to_string(load));
    return loads;
}

std::string PacerJacksCommand(const std::string& jacks) {
    std::string word = WordOf(PacerJackEntries(), jacks);
    // Empty text rather than a bare "PAINPUT=" lets the set-up chain see the unmatched setting and
    // end with it unsent.
    return word.empty() ? std::string() : "PAINPUT=" + word;
}

std::string PacerLoadCommand(double load) { return "PALOAD=" + FormatNumber(load, "0000"); }

std::string PacerBrandCommand(const std::string& brand) {
    std::string word = WordOf(PacerBrandEntries(), brand);
    return word.empty() ? std::string() : "PABRAND=" + word;
}

// The load is shown as its stored text, while rate and amplitude are formatted with the user's
// decimal separator.
std::string PacerLoadValue(const std::string& loadText) { return loadText + " " + TranslateText("20210::Ohms"); }

std::string PacerRateValue(float rate) { return LocalNumberText(rate) + " " + TranslateText("20205::ppm"); }

std::string PacerAmplitudeValue(float amplitude) { return LocalNumberText(amplitude) + " " + TranslateText("20204::mA"); }

}  // namespace vandrel
