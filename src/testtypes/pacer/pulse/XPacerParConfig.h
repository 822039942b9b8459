#pragma once
// The editor of a pulse-parameters configuration: the measuring pacemaker form.
#include "testtypes/pacer/common/XPacerMeasureFrame.h"

namespace vandrel {

class CConfigPacerPar;

class XPacerParConfig : public XPacerMeasureEditor<CConfigPacerPar> {
public:
    XPacerParConfig();
};

}  // namespace vandrel
