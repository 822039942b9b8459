#pragma once
// The settings of the pulse-parameter test (900): the measuring pacemaker settings, of which
// the report prints the pacemaker input.
#include "testtypes/pacer/common/CConfigPacerMeasure.h"

namespace vandrel {

class CConfigPacerPar : public CConfigPacerMeasure {
public:
    CConfigPacerPar();

    std::string ReportRows(const std::shared_ptr<tessig::IReport>& report) override;

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
};

}  // namespace vandrel
