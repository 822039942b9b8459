#pragma once
// The arrhythmias that the analyzer simulates, by code (100 to 156): one table that the
// configuration's commands, the result's measurement name, the editor's lists and the report
// all read. The second digit of a code names its group.
#include <cstdint>
#include <string>
#include <vector>

namespace vandrel {

// Which pacing pulses an arrhythmia takes besides its wave.
enum class ArrPacing { None, Atrial, Ventricular, AtrioVentricular };

struct ArrhythmiaGroup {
    const char* TextId;       // "20380::Supraventricular"
    const char* CommandWord;  // "SPVWAVE": the wave command of most of its codes
    int32_t FirstCode;        // 100 + the group's offset; the editor lists the group from here
    int32_t LastCode;
};

struct Arrhythmia {
    enum class ValueKind { Fixed, Rate, PolyCode };
    int32_t Code;
    const char* CommandWord;  // empty: the group's word
    ValueKind Kind;
    const char* Value;        // the fixed value word ("COARSE", "AFL")
    const char* Name;         // the configuration's name, "20550::Premature Ventricular Contractions type 1 Left Vent"
    const char* ShortName;    // the name the editor's list and the result show, "20396::PVC1 Left Vent"
    ArrPacing Pacing;
};

// The five groups in the editor's order.
const std::vector<ArrhythmiaGroup>& ArrhythmiaGroups();
// The 47 arrhythmias in code order.
const std::vector<Arrhythmia>& Arrhythmias();
// The arrhythmia of a code; none for a code outside the 47.
const Arrhythmia* FindArrhythmia(int32_t code);
// The group that the code's second digit names (0 to 5), whether or not the code is one of the
// 47; none for any other digit or a code that is not three digits long.
const ArrhythmiaGroup* GroupOfCode(int32_t code);

}  // namespace vandrel
