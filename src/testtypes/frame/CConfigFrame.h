#pragma once
// The frame that the configuration of every test type follows: the host's IConfigData members
// (clone, dialog, load and save of the "PlugInData" element, the settings table of the report)
// and the test-guide settings object. A test type adds its settings, its stored children, its
// report rows and its commands by overriding the four hooks below.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/IConfigData.h"
#include "model/IVandrelK40Test.h"
#include "platform/com/Variant.h"
#include "testtypes/frame/SettingsTable.h"

namespace tessig {
class ITestGuideConfig;
}

namespace vandrel {

// What a configuration type tells the frame about itself.
struct ConfigTraits {
    std::string Source;        // error source, "TessigVandrelK40Test.CConfigEnergy"
    std::string EditorProgId;  // "TessigVandrelK40Test.XEnergyConfig"
    // The operator-verdict configurations write the library's version as their first child
    // ("Version").
    bool WritesVersion = false;
    // The energy configuration shows a failed load to the operator before reporting it.
    bool ShowsLoadFailure = false;
};

class CConfigFrame : public virtual tessig::IConfigData,
                     public IVandrelK40Config,
                     public std::enable_shared_from_this<CConfigFrame> {
public:
    explicit CConfigFrame(ConfigTraits traits);
    ~CConfigFrame() override;

    // The host's test-guide settings (Skip and N/A), owned by the configuration; a load that
    // fails keeps them.
    std::shared_ptr<tessig::ITestGuideConfig> TestGuideConfig() override;

    // IConfigData
    bool HasDialog() override { return true; }
    std::shared_ptr<tessig::IConfigData> Clone() override;
    std::shared_ptr<tessig::IDialog> CreateDialog() override;
    void Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn, const std::shared_ptr<tessig::IProtocol>& iprLog) override;
    std::shared_ptr<tessig::IXmlElement> Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner) override;
    void PrintReport(const std::shared_ptr<tessig::IReport>& iarReport) override;

    // The settings table of the report: the same layout and header for every configuration.
    void ReportHeader(const std::shared_ptr<tessig::IReport>& report, std::string& layout, std::string& header);
    // The rows of the settings table (by default the labelled rows of the type's settings table).
    virtual std::string ReportRows(const std::shared_ptr<tessig::IReport>& report);

    // Copies the settings and a clone of the source's test-guide settings.
    void CopyFrom(const std::shared_ptr<CConfigFrame>& source);

    // The number `text` gives the stored setting `child` as a load would read it (rounded for a
    // whole member), or none when a load would refuse it (no number, not finite, outside the
    // setting's range) or no such number setting exists. An editor writes only what this gives,
    // so that everything it writes loads and performs.
    std::optional<double> AcceptedNumber(const std::string& child, const std::string& text);

protected:
    // A new configuration of the same class with its defaults.
    virtual std::shared_ptr<CConfigFrame> NewInstance() const = 0;
    // The type's settings, declared once; the three hooks below work from it unless a type
    // has something of its own to do.
    virtual const SettingsTable& Settings() const;
    virtual void CopySettingsFrom(const CConfigFrame& source);
    // Reads the settings from the checked "PlugInData" element; a failure (a value outside its
    // setting's range among them) ends the load.
    virtual void LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn);
    // Adds the settings' children to the new "PlugInData" element.
    virtual void SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element);

public:
    const ConfigTraits& Traits() const { return mTraits; }
    // Helpers for the test types and their families' settings.
    // The child's text; false (and the text untouched) when the child is missing.
    static bool ReadChild(const std::shared_ptr<tessig::IXmlElement>& element, const std::string& name,
                          std::string& text);
    // A text child holding the number as the host stores numbers.
    static void AddNumber(const std::shared_ptr<tessig::IXmlElement>& element, const std::string& name,
                          const com::Variant& value);
    // One row of the settings table: label (a text id, translated) and value.
    static std::string ReportRow(const std::string& labelId, const std::string& value);
    // Adds the row `make` gives to `rows`; a row that cannot be made is left out, and the host
    // hears why (the others are still printed).
    void AppendReportRow(std::string& rows, const std::function<std::string()>& make);

private:
    ConfigTraits mTraits;
    std::shared_ptr<tessig::ITestGuideConfig> mTestGuideConfig;
};

// The stored flag read as a reader takes it (see StoredFlag).
StoredFlag ReadStoredFlag(const std::string& text, const std::string& name = {});

// Translates a text id under the plug-in's section; a failing translation gives empty text.
std::string TranslateText(const std::string& textId, const com::VariantArray& arguments = {});

}  // namespace vandrel
