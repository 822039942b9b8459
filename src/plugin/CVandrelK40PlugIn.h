#pragma once
// The object the host loads first ("TessigVandrelK40.CVandrelK40PlugIn"): it tells the host the
// plug-in's identity and icons, owns the settings and the catalogue of test-element templates,
// hands out clones of the templates, and serves the test-element library copies of the
// templates' standards.
#include <cstdint>
#include <memory>
#include <string>

#include "host/IPlugIn.h"
#include "model/IVandrelK40PlugIn.h"

namespace tessig {
class IXmlElement;
}

namespace vandrel {

class CVandrelK40Setup;

// The plug-in id: the host's key for this plug-in and the section of its texts.
inline constexpr const char* kPlugInID = "VandrelK40";

class CVandrelK40PlugIn : public tessig::IPlugIn,
                          public IVandrelK40PlugIn,
                          public std::enable_shared_from_this<CVandrelK40PlugIn> {
public:
    ~CVandrelK40PlugIn() override;

    // IPlugIn
    std::string ID() override { return kPlugInID; }
    std::shared_ptr<tessig::IPicture> Icon(int32_t testID, int32_t sizeCode, int32_t reserved) override;
    std::string Name() override;
    int32_t Flags() override { return 0; }
    std::shared_ptr<tessig::ISetup> Setup() override;
    com::ObjectPtr ControlPanel() override { return nullptr; }
    std::shared_ptr<tessig::ITestGroup> Tests() override;
    std::string Version() override;
    com::ObjectPtr PlugInMenu() override { return nullptr; }
    void Initialize(const std::shared_ptr<tessig::IProtocol>& log) override;
    std::shared_ptr<tessig::ITestElement> CreateTest(int32_t lTestID) override;
    std::shared_ptr<tessig::IConfigData> CreateDutData() override { return nullptr; }

    // IVandrelK40PlugIn
    std::shared_ptr<tessig::IStandard> LoadStandard(int32_t iTestID, std::string& sAlphaName,
                                                    std::string& sCompleteName) override;

private:
    // The catalogue reader.
    std::shared_ptr<tessig::ITestGroup> LoadTestCatalogue(const std::string& sPath);
    std::shared_ptr<tessig::ITestElement> CreateTestElement(const std::shared_ptr<tessig::IXmlElement>& ixeTemplate);
    void ApplyTemplateElement(const std::shared_ptr<tessig::ITestElement>& iteElement,
                              const std::shared_ptr<tessig::IXmlElement>& ixeTemplate);
    std::string GetLidText(const std::shared_ptr<tessig::IXmlElement>& ixeElement);

    std::shared_ptr<tessig::ITestGroup> mCatalogue;
    std::shared_ptr<CVandrelK40Setup> mSetup;
    bool mfInitialized = false;
    int32_t mNestedGroups = 0;  // group templates being read, one inside the other
};

// The resource name of the icon of a test type id (0: the plug-in) in a size code: 0 small,
// 1 wide, 2 large; empty when there is no such icon.
std::string IconResourceName(int32_t testID, int32_t sizeCode);

// The version of the plug-in entry library: major, minor and revision joined by ".".
std::string PlugInVersionText();

}  // namespace vandrel
