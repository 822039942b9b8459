/*
 * Holds the arrhythmia data as function-local static tables, built on the first call. There are
 * five groups, each with a code range and a default wave command word. There are 47 arrhythmias,
 * each with a command word, a value kind, a value word, two names and its pacing. FindArrhythmia
 * searches the arrhythmia table by code. GroupOfCode never looks at that table: it picks a group
 * from the second decimal digit of the code alone. CConfigArr reads both functions to build its
 * commands, names and report rows.
 */
#include "testtypes/ecg/arrhythmia/ArrhythmiaCodes.h"

#include <algorithm>

namespace vandrel {

using Kind = Arrhythmia::ValueKind;

const std::vector<ArrhythmiaGroup>& ArrhythmiaGroups() {
    // The order of these entries is also the index that GroupOfCode's digit map uses. Reordering
    // them changes which group a digit names.
    static const std::vector<ArrhythmiaGroup> groups = {
        {"20380::Supraventricular", "SPVWAVE", 100, 108},
        {"20381::Premature", "PREWAVE", 110, 118},
        {"20382::Ventricular", "VNTWAVE", 120, 135},
        {"20383::Conduction", "CNDWAVE", 140, 145},
        {"20384::TV Paced", "TVPWAVE", 150, 156},
    };
    return groups;
}

const std::vector<Arrhythmia>& Arrhythmias() {
    // An empty CommandWord falls back to the group's word: 102 builds "SPVWAVE=AFL" and 121 builds
    // "VNTWAVE=PVC12M". A non-empty word overrides the group's: 100 builds "AFIB=COARSE". The Rate
    // row (129) and the PolyCode row (130) leave Value empty, because the configuration's rate or
    // Poly VTach type is appended instead. Only the codes 150 to 156 carry pacing, and AV
    // sequential (154) carries both pulses.
    static const std::vector<Arrhythmia> table = {
        {100, "AFIB", Kind::Fixed, "COARSE", "20385::AFib Coarse", "20385::AFib Coarse", ArrPacing::None},
        {101, "AFIB", Kind::Fixed, "FINE", "20386::AFib Fine", "20386::AFib Fine", ArrPacing::None},
        {102, "", Kind::Fixed, "AFL", "20387::Atrial Flutter", "20387::Atrial Flutter", ArrPacing::None},
        {103, "", Kind::Fixed, "SNA", "20388::Sinus Arrhythmia", "20388::Sinus Arrhythmia", ArrPacing::None},
        {104, "", Kind::Fixed, "MBT", "20389::Missed Beat", "20389::Missed Beat", ArrPacing::None},
        {105, "", Kind::Fixed, "ATC", "20390::ATach", "20390::ATach", ArrPacing::None},
        {106, "", Kind::Fixed, "PAT", "20391::Paroxysmal ATach", "20391::Paroxysmal ATach", ArrPacing::None},
        {107, "", Kind::Fixed, "NOD", "20392::Nodal Rhythm", "20392::Nodal Rhythm", ArrPacing::None},
        {108, "", Kind::Fixed, "SVT", "20393::SupraVTach", "20393::SupraVTach", ArrPacing::None},
        {110, "", Kind::Fixed, "PAC", "20394::Atrial PAC", "20394::Atrial PAC", ArrPacing::None},
        {111, "", Kind::Fixed, "PNC", "20395::Nodal PNC", "20395::Nodal PNC", ArrPacing::None},
        {112, "", Kind::Fixed, "PVC1", "20550::Premature Ventricular Contractions type 1 Left Vent",
         "20396::PVC1 Left Vent", ArrPacing::None},
        {113, "", Kind::Fixed, "PVC1E", "20551::Premature Ventricular Contractions type 1 LV Early",
         "20397::PVC1 LV Early", ArrPacing::None},
        {114, "", Kind::Fixed, "PVC1R", "20552::Premature Ventricular Contractions type 1 LV R on T",
         "20398::PVC1 LV R on T", ArrPacing::None},
        {115, "", Kind::Fixed, "PVC2", "20553::Premature Ventricular Contractions type 2 Right Vent",
         "20399::PVC2 Right Vent", ArrPacing::None},
        {116, "", Kind::Fixed, "PVC2E", "20554::Premature Ventricular Contractions type 2 RV Early",
         "20400::PVC2 RV Early", ArrPacing::None},
        {117, "", Kind::Fixed, "PVC2R", "20555::Premature Ventricular Contractions type 2 RV R on T",
         "20411::PVC2 RV R on T", ArrPacing::None},
        {118, "", Kind::Fixed, "MF", "20422::Multifocal PVCs", "20422::Multifocal PVCs", ArrPacing::None},
        // The blanks in the names of 120 to 122 line the rates up in the lists.
        {120, "", Kind::Fixed, "PVC6M", "20556::Premature Ventricular Contractions types   6/min",
         "20423::PVCs   6/min", ArrPacing::None},
        {121, "", Kind::Fixed, "PVC12M", "20557::Premature Ventricular Contractions types  12/min",
         "20424::PVCs  12/min", ArrPacing::None},
        {122, "", Kind::Fixed, "PVC24M", "20558::Premature Ventricular Contractions types  24/min",
         "20425::PVCs  24/min", ArrPacing::None},
        {123, "", Kind::Fixed, "FMF", "20426::Freq Multifocal", "20426::Freq Multifocal", ArrPacing::None},
        {124, "", Kind::Fixed, "TRIG", "20427::Trigeminy", "20427::Trigeminy", ArrPacing::None},
        {125, "", Kind::Fixed, "BIG", "20428::Bigeminy", "20428::Bigeminy", ArrPacing::None},
        {126, "", Kind::Fixed, "PAIR", "20429::Pair PVCs", "20429::Pair PVCs", ArrPacing::None},
        {127, "", Kind::Fixed, "RUN5", "20430::Run 5 PVCs", "20430::Run 5 PVCs", ArrPacing::None},
        {128, "", Kind::Fixed, "RUN11", "20431::Run 11 PVCs", "20431::Run 11 PVCs", ArrPacing::None},
        {129, "MONOVTACH", Kind::Rate, "", "20432::Mono VTach", "20432::Mono VTach", ArrPacing::None},
        {130, "POLYVTACH", Kind::PolyCode, "", "20433::Poly VTach", "20433::Poly VTach", ArrPacing::None},
        {131, "VFIB", Kind::Fixed, "COARSE", "20650::VFib1 Coarse", "20650::VFib1 Coarse", ArrPacing::None},
        {132, "VFIB", Kind::Fixed, "FINE", "20651::VFib1 Fine", "20651::VFib1 Fine", ArrPacing::None},
        {133, "", Kind::Fixed, "ASYS", "20436::Asystole", "20436::Asystole", ArrPacing::None},
        {134, "VFIB2", Kind::Fixed, "COARSE", "20652::VFib2 Coarse", "20652::VFib2 Coarse", ArrPacing::None},
        {135, "VFIB2", Kind::Fixed, "FINE", "20653::VFib2 Fine", "20653::VFib2 Fine", ArrPacing::None},
        {140, "", Kind::Fixed, "1DB", "20437::1 Block", "20437::1 Block", ArrPacing::None},
        {141, "", Kind::Fixed, "2DB1", "20438::2 Block Type I", "20438::2 Block Type I", ArrPacing::None},
        {142, "", Kind::Fixed, "2DB2", "20439::2 Block Type II", "20439::2 Block Type II", ArrPacing::None},
        {143, "", Kind::Fixed, "3DB", "20440::3 Block", "20440::3 Block", ArrPacing::None},
        {144, "", Kind::Fixed, "RBBB", "20441::RBBB", "20441::RBBB", ArrPacing::None},
        {145, "", Kind::Fixed, "LBBB", "20443::LBBB", "20443::LBBB", ArrPacing::None},
        {150, "", Kind::Fixed, "ATR", "20444::Atrial 80 BPM", "20444::Atrial 80 BPM", ArrPacing::Atrial},
        {151, "", Kind::Fixed, "ASY", "20445::Async 75 BPM", "20445::Async 75 BPM", ArrPacing::Ventricular},
        {152, "", Kind::Fixed, "DFS", "20446::Demand Freq Sinus", "20446::Demand Freq Sinus", ArrPacing::Ventricular},
        {153, "", Kind::Fixed, "DOS", "20447::Demand Occ Sinus", "20447::Demand Occ Sinus", ArrPacing::Ventricular},
        {154, "", Kind::Fixed, "AVS", "20559::Atrioventricular Sequential", "20448::AV Sequential",
         ArrPacing::AtrioVentricular},
        {155, "", Kind::Fixed, "NCP", "20449::Non-Capture", "20449::Non-Capture", ArrPacing::Ventricular},
        {156, "", Kind::Fixed, "NFN", "20450::Non-Function", "20450::Non-Function", ArrPacing::Ventricular},
    };
    return table;
}

const Arrhythmia* FindArrhythmia(int32_t code) {
    const auto& table = Arrhythmias();
    // The search is linear and the first match wins. The codes in the table are all distinct, so
    // at most one entry matches.
    auto it = std::find_if(table.begin(), table.end(), [&](const Arrhythmia& a) { return a.Code == code; });
    // The pointer points into the static table, so it stays valid for the rest of the program.
    return it == table.end() ? nullptr : &*it;
}

const ArrhythmiaGroup* GroupOfCode(int32_t code) {
    // The decimal text of the code, for example "135" for 135.
    std::string digits = std::to_string(code);
    // A one-digit code has no second digit, so it gets no group.
    if (digits.size() < 2) return nullptr;
    // Second digit 0, 1, 2 and 3 (the ventricular codes run on to 135), 4, 5.
    static const int kGroupOfDigit[] = {0, 1, 2, 2, 3, 4};
    int digit = digits[1] - '0';
    // The digits 6 to 9 name no group, so 160 to 199 get none.
    if (digit < 0 || digit > 5) return nullptr;
    // For example, 154 gives digit 5, index 4, TV Paced. 109 is not in the table but still gives
    // index 0, Supraventricular.
    return &ArrhythmiaGroups()[kGroupOfDigit[digit]];
}

}  // namespace vandrel
