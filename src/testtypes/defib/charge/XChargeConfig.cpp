#include "testtypes/defib/charge/XChargeConfig.h"

#include "platform/com/ClassTable.h"
#include "testtypes/defib/charge/CConfigCharge.h"

namespace vandrel {

// The energy test's form; unlocking enables the load list only while its check box is checked.
XChargeConfig::XChargeConfig()
    : XDischargeEditor([] {
          Form form = kEveryWaveForm;
          form.LoadListFollowsCheckBox = true;
          return form;
      }()) {}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XChargeConfig", vandrel::XChargeConfig)
