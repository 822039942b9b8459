/*
 * Gives the sync-time configuration its source and editor ids, a factory for fresh copies, and two
 * wave lists. One list is the full table that a stored wave name is matched against. The other is
 * the shorter list the editor offers. Both are function-local statics, built on the first call and
 * returned by reference.
 */
#include "testtypes/defib/sync/CConfigSync.h"


namespace vandrel {

using Kind = WaveEntry::ValueKind;

// EditorProgId is the same id that XSyncConfig.cpp registers its editor class under.
CConfigSync::CConfigSync()
    : CDischargeConfig({.Source = "TessigVandrelK40Test.CConfigSync",
                        .EditorProgId = "TessigVandrelK40Test.XSyncConfig"}) {}

std::shared_ptr<CConfigFrame> CConfigSync::NewInstance() const { return std::make_shared<CConfigSync>(); }

const std::vector<WaveEntry>& CConfigSync::SyncWaves() {
    // The VFib rows stay here so that a stored configuration naming them still matches, though
    // EditorWaves leaves them out. Off and Asystole take no value, the two VFib and two AFib rows
    // send a fixed word, and Mono VTach and Normal Sinus send a rate.
    static const std::vector<WaveEntry> table = {
        {"20370::Off", "", Kind::None, ""},
        {"20371::VFib Coarse", "DVFIB", Kind::Fixed, "COARSE"},
        {"20372::VFib Fine", "DVFIB", Kind::Fixed, "FINE"},
        {"20385::AFib Coarse", "DAFIB", Kind::Fixed, "COARSE"},
        {"20386::AFib Fine", "DAFIB", Kind::Fixed, "FINE"},
        {"20373::Mono VTach", "DMONOVTACH", Kind::Rate, ""},
        {"20375::Normal Sinus", "DNSR", Kind::Rate, ""},
        {"20376::Asystole", "DASYSTOLE", Kind::None, ""},
    };
    return table;
}

const std::vector<const char*>& CConfigSync::EditorWaves() {
    // Every id here also appears in SyncWaves; this order is the order the editor shows.
    static const std::vector<const char*> waves = {"20370::Off",        "20385::AFib Coarse",  "20386::AFib Fine",
                                                   "20373::Mono VTach", "20375::Normal Sinus", "20376::Asystole"};
    return waves;
}

}  // namespace vandrel
