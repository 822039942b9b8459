#pragma once
// The settings of the refractory-period test (1000): the measuring pacemaker settings, every
// one of them among the report rows.
#include "testtypes/pacer/common/CConfigPacerMeasure.h"

namespace vandrel {

class CConfigPacerRef : public CConfigPacerMeasure {
public:
    CConfigPacerRef();

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
};

}  // namespace vandrel
