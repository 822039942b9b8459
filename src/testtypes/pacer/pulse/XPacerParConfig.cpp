/*
 * Configures the pulse-parameter editor through the shared measuring-pacemaker form. Only the
 * sizes and help text differ.
 */
#include "testtypes/pacer/pulse/XPacerParConfig.h"

#include "platform/com/ClassTable.h"
#include "testtypes/pacer/pulse/CConfigPacerPar.h"

namespace vandrel {

// These values set the form size, the widths of the setup frame and of its ohms, load-label and mA
// labels, and the help text with its top position.
XPacerParConfig::XPacerParConfig()
    : XPacerMeasureEditor({.Width = 7560,
                           .Height = 4065,
                           .SetupWidth = 4695,
                           .OhmsWidth = 615,
                           .LoadLabelWidth = 1335,
                           .mAWidth = 375,
                           .HelpText = "20156::Select the input jacks and load to be used for the test. Specify the "
                                       "pacer rate and amplitude to be configured at the pacemaker. Also select the "
                                       "brand of pacemaker if the pacemaker manufacturer is listed (otherwise leave "
                                       "this selection as default)",
                           .HelpTop = 3330}) {}

}  // namespace vandrel

// The prog id matches the EditorProgId that CConfigPacerPar names.
TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XPacerParConfig", vandrel::XPacerParConfig)
