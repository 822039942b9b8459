#pragma once
// The editor of an energy configuration, hosted by the configuration's dialog: the discharge
// test's editor with the energy test's waves and the Poly VTach type.
#include <memory>

#include "testtypes/defib/common/XDischargeConfig.h"

namespace vandrel {

class XEnergyConfig : public XDischargeConfig {
public:
    XEnergyConfig();

protected:
    void CreateEditorControls() override;
    bool TakeConfiguration(const com::Variant& vInData) override;
    void FillControls() override;
    std::vector<std::shared_ptr<ui::Control>> Inputs() override;
    std::vector<std::string> OfferedWaves() const override;
    void ShowOwnWaveControls(const std::string& wave) override;

private:
    std::shared_ptr<ui::Label> lblPVType;
    std::shared_ptr<ui::ComboBox> cboPVType;
};

}  // namespace vandrel
