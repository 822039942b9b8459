#pragma once
// The settings of the refractory-period test: those of the pulse-parameter test, with the rate
// and amplitude among its report rows.
#include "testtypes/pacer/pulse/CConfigPacerPar.h"

namespace vandrel {

class CConfigPacerRef : public CConfigPacerPar {
public:
    CConfigPacerRef();
    std::string ReportRows(const std::shared_ptr<tessig::IReport>& report) override;

protected:
    std::shared_ptr<CConfigFrame> NewInstance() const override;
};

}  // namespace vandrel
