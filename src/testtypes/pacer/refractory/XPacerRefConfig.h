#pragma once
// The editor of a refractory-period configuration: the measuring pacemaker form with the
// refractory test's help text.
#include "testtypes/pacer/common/XPacerMeasureFrame.h"

namespace vandrel {

class CConfigPacerRef;

class XPacerRefConfig : public XPacerMeasureEditor<CConfigPacerRef> {
public:
    XPacerRefConfig();
};

}  // namespace vandrel
