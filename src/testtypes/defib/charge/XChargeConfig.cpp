#include "testtypes/defib/charge/XChargeConfig.h"

#include "platform/com/ClassTable.h"

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XChargeConfig", vandrel::XChargeConfig)
