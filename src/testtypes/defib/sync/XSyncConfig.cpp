/*
 * Builds the sync-time editor from the discharge editor with its own layout and slider reach,
 * without a Poly VTach type, and offers the waves from CConfigSync::EditorWaves. It registers the
 * class under the id that CConfigSync names as its editor.
 */
#include "testtypes/defib/sync/XSyncConfig.h"

#include "platform/com/ClassTable.h"
#include "testtypes/defib/sync/CConfigSync.h"

namespace vandrel {

XSyncConfig::XSyncConfig()
    : XDischargeEditor({.Height = 4020,
                        .HelpTextTop = 3285,
                        .MonoVTachReach = 24,
                        .NormalSinusReach = 170,
                        .OffersPVType = false,
                        .LoadListFollowsCheckBox = false}) {}

std::vector<std::string> XSyncConfig::OfferedWaves() const {
    std::vector<std::string> waves;
    // Each call translates the list again, so it follows the current language; the order is that
    // of EditorWaves.
    for (const char* wave : CConfigSync::EditorWaves()) waves.push_back(TranslateText(wave));
    return waves;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XSyncConfig", vandrel::XSyncConfig)
