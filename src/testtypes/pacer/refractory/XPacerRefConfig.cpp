/*
 * Builds the refractory-period configuration editor by handing the shared measuring-pacemaker form
 * its sizes and the refractory test's help text, and registers the class under its name so that
 * name can create it.
 */
#include "testtypes/pacer/refractory/XPacerRefConfig.h"

#include "platform/com/ClassTable.h"
#include "testtypes/pacer/refractory/CConfigPacerRef.h"

namespace vandrel {

XPacerRefConfig::XPacerRefConfig()
    : XPacerMeasureEditor({.Width = 7560,
                           .Height = 4080,
                           .SetupWidth = 4695,
                           .OhmsWidth = 615,
                           .LoadLabelWidth = 1215,
                           .mAWidth = 495,
                           .HelpText = "20157::Set pacer rate and pacer amplitude to be set at the pacemaker to "
                                       "conduct the pacer refractory test.",
                           .HelpTop = 3345}) {}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XPacerRefConfig", vandrel::XPacerRefConfig)
