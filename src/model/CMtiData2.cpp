/*
 * Makes the analyzer identity record creatable by its ProgID.
 */
#include "model/CMtiData2.h"

#include "platform/com/ClassTable.h"

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CMtiData2", vandrel::CMtiData2)
