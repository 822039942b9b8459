#include "testtypes/defib/sync/XSyncConfig.h"

#include "platform/com/ClassTable.h"
#include "testtypes/defib/sync/CConfigSync.h"

namespace vandrel {

XSyncConfig::XSyncConfig() : XDischargeConfig(4020, 3285, {24, 170}) {}

bool XSyncConfig::TakeConfiguration(const com::Variant& vInData) {
    return TakeDischargeConfig(vInData.As<CConfigSync>());
}

std::vector<std::string> XSyncConfig::OfferedWaves() const {
    std::vector<std::string> waves;
    for (const char* wave : CConfigSync::EditorWaves()) waves.push_back(TranslateText(wave));
    return waves;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XSyncConfig", vandrel::XSyncConfig)
