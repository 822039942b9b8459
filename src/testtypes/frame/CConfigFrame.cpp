/*
 * Carries the work every test type's configuration shares: cloning through NewInstance and
 * CopyFrom, the editor dialog made from the traits' editor name, load and save of the "PlugInData"
 * element, and the settings table of the report. The per-type hooks work from the type's settings
 * table, which is empty here. Load checks the element before changing anything, and Load and Save
 * pass their com::Error failures to the host's error service instead of on to the caller. The free
 * helpers translate texts and read stored flags.
 */
#include "testtypes/frame/CConfigFrame.h"

#include <limits>

#include "host/IDialog.h"
#include "host/IErrorService.h"
#include "host/IReport.h"
#include "host/ITestGuideConfig.h"
#include "host/ITranslator.h"
#include "host/IUtility.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "model/IDialogContainer.h"
#include "model/ReportErrors.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/com/Text.h"
#include "testtypes/frame/PlugInTexts.h"
#include "testtypes/frame/ReportTable.h"
#include "platform/ui/MessageBoxes.h"

namespace vandrel {
namespace {

std::string Number(int64_t value) { return std::to_string(value); }

}  // namespace

std::string TranslateText(const std::string& textId, const com::VariantArray& arguments) {
    std::string text;
    // The host's translator may refuse a text: it is then shown empty rather than failing the caller.
    com::IgnoreErrors([&] { text = tessig::Translator()->Translate(kSection, textId, arguments); });
    return text;
}

StoredFlag ReadStoredFlag(const std::string& text, const std::string& name) {
    StoredFlag flag;
    // The text is read as a number and rounded half to even, so "2.5" gives 2 and "3.5" gives 4;
    // the negated range test also refuses a NaN.
    double number = com::Val(text);
    double rounded = com::RoundHalfEven(number);
    if (!(rounded >= std::numeric_limits<int16_t>::min() && rounded <= std::numeric_limits<int16_t>::max()))
        throw com::Error(6, "TessigVandrelK40Test",
                         name.empty() ? std::string("Overflow")
                                      : "Overflow: the stored setting \"" + name + "\" holds \"" + text + "\"");
    // The number is kept even when the text is a word, so the caller gets both readings.
    flag.Value = static_cast<int16_t>(rounded);
    // "True"/"False" in any case or a number; any other text is a type mismatch, which names the
    // setting when there is one to name.
    try {
        // True when the text itself reads as true or its rounded number is exactly 1.
        flag.Flag = com::Variant(text).ToBool() || flag.Value == 1;
    } catch (const com::Error& error) {
        // Without a setting name the conversion error passes on unchanged.
        if (name.empty()) throw;
        throw com::Error(error.Number(), error.Source(),
                         "The stored setting \"" + name + "\" holds \"" + text + "\", which is no flag (" +
                             error.Description() + ")");
    }
    return flag;
}

CConfigFrame::CConfigFrame(ConfigTraits traits)
    : mTraits(std::move(traits)), mTestGuideConfig(tessig::CreateTestGuideConfig()) {}

CConfigFrame::~CConfigFrame() = default;

std::shared_ptr<tessig::ITestGuideConfig> CConfigFrame::TestGuideConfig() { return mTestGuideConfig; }

void CConfigFrame::CopyFrom(const std::shared_ptr<CConfigFrame>& source) {
    if (!source) return;
    CopySettingsFrom(*source);
    // A source without test-guide settings, or whose clone gives none, leaves this copy a fresh
    // one, so the member is refilled rather than left empty.
    auto settings = source->mTestGuideConfig ? source->mTestGuideConfig->Clone() : nullptr;
    mTestGuideConfig = settings ? settings : tessig::CreateTestGuideConfig();
}

// A copy that cannot be made is none, and the host hears why.
std::shared_ptr<tessig::IConfigData> CConfigFrame::Clone() {
    std::shared_ptr<tessig::IConfigData> made;
    ReportErrors(mTraits.Source, [&] {
        // A fresh instance of the same class first, then the source's settings over its defaults;
        // if either step throws, the copy is dropped and none is returned.
        auto copy = NewInstance();
        copy->CopyFrom(shared_from_this());
        made = copy;
    });
    return made;
}

std::shared_ptr<tessig::IDialog> CConfigFrame::CreateDialog() {
    std::shared_ptr<tessig::IDialog> dialog;
    // An editor that cannot be made is none: the host hears why.
    ReportErrors(mTraits.Source, [&] {
        // The container hosts the editor named by the traits and is handed this configuration as
        // the object to edit.
        auto wrapper = NewDialogContainer();
        wrapper->CreateSetupCtrl(mTraits.EditorProgId);
        wrapper->Initialize(com::Variant(std::static_pointer_cast<com::Object>(shared_from_this())));
        dialog = wrapper;
    });
    return dialog;
}

void CConfigFrame::Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn,
                        const std::shared_ptr<tessig::IProtocol>& iprLog) {
    try {
        // The plug-in's name is compared exactly, letter case too.
        // Checked before anything is replaced: a refused element leaves the configuration,
        // its test-guide settings included, as it was.
        if (!ixeIn || ixeIn->Name() != "PlugInData" || ixeIn->GetAttribute("PlugIn") != kPlugInId)
            tessig::ErrorService()->Raise(kSection, com::errors::eeNotConfiguration, mTraits.Source, 4);
        // The test-guide settings are replaced only after the settings and the child both load; a
        // missing "TestGuideSettings" child gives fresh ones.
        LoadSettings(ixeIn);
        auto settings = tessig::CreateTestGuideConfig();
        if (auto child = ixeIn->FindChild("TestGuideSettings", 0)) settings->Load(child, iprLog);
        mTestGuideConfig = settings;
    } catch (const com::Error& error) {
        if (error.Number() == com::errors::eeNotConfiguration) tessig::ErrorService()->Raise("", 0, "", 1);
        if (mTraits.ShowsLoadFailure) ui::MsgBox(error.Description(), ui::vbOKOnly, kLibraryTitle);
        // An error service that fails itself leaves no one to tell (so in Save).
        com::IgnoreErrors([&] { tessig::ErrorService()->Report(error, mTraits.Source); });
    }
}

std::shared_ptr<tessig::IXmlElement> CConfigFrame::Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner) {
    try {
        // No owner document or no element made raises the create error, which the catch below
        // turns into a null result.
        std::shared_ptr<tessig::IXmlElement> element = ixdOwner ? ixdOwner->CreateElement("PlugInData") : nullptr;
        if (!element) tessig::ErrorService()->Raise(kSection, com::errors::eeConfigurationCreate, mTraits.Source, 3);
        element->SetAttribute("PlugIn", kPlugInId);
        // Written before the settings so "Version" is the first child.
        if (mTraits.WritesVersion) element->AddTextElement("Version", LibraryVersion());
        SaveSettings(element);
        // The test-guide settings go last, and only when they save to an element.
        if (mTestGuideConfig)
            if (auto settings = mTestGuideConfig->Save(ixdOwner)) element->AppendChild(settings);
        return element;
    } catch (const com::Error& error) {
        if (error.Number() == com::errors::eeConfigurationCreate) tessig::ErrorService()->Raise("", 0, "", 1);
        com::IgnoreErrors([&] { tessig::ErrorService()->Report(error, mTraits.Source); });
        return nullptr;
    }
}

void CConfigFrame::ReportHeader(const std::shared_ptr<tessig::IReport>& report, std::string& layout,
                                std::string& header) {
    header = "|{\\i\\b " + report->Translate(kSection, "310::Configuration") + "}|{\\i\\b " +
             report->Translate(kSection, "231::Value") + "};";
    int64_t w = report->Metric(7);
    // With a metric of 11000: (11000 - 2240) / 6 = 1460, less 50 gives 1410, so the third column
    // is 2620 and the next four 1410 each.
    int64_t v = (w - 2240) / 6 - 50;  // C++ division drops the remainder towards zero
    layout = "<+" + Number(560) + "|<" + Number(2240) + "|>+" + Number(2 * v - 200);
    for (int i = 0; i < 4; ++i) layout += "|>+" + Number(v);
    layout += "|>+!" + Number(504) + "!|<+" + Number(560) + ";";
}

void CConfigFrame::PrintReport(const std::shared_ptr<tessig::IReport>& iarReport) {
    if (!iarReport) return;
    std::string layout, header, rows;
    ReportHeader(iarReport, layout, header);
    // A failing row would take the whole table with it: the host hears why it is missing.
    ReportErrors(mTraits.Source, [&] { rows = ReportRows(iarReport); });
    // No rows prints nothing, not even the header.
    if (rows.empty()) return;
    PrintReportTable(iarReport, layout, header, rows);
}

bool CConfigFrame::ReadChild(const std::shared_ptr<tessig::IXmlElement>& element, const std::string& name,
                             std::string& text) {
    auto child = element->FindChild(name, 0);
    // A missing child leaves `text` as the caller had it.
    if (!child) return false;
    text = child->Text();
    return true;
}

std::optional<double> CConfigFrame::AcceptedNumber(const std::string& child, const std::string& text) {
    // A name with no setting in the table is refused like a bad number.
    const Setting* setting = FindSetting(Settings(), child);
    if (!setting) return std::nullopt;
    try {
        return ReadSettingValue(*setting, *this, text);
    } catch (const com::Error&) {
        return std::nullopt;  // refused: the editor keeps the setting as it was
    }
}

const SettingsTable& CConfigFrame::Settings() const {
    // The base type has no settings, so the default copy, load, save and report hooks do nothing
    // for it.
    static const SettingsTable none;
    return none;
}

void CConfigFrame::CopySettingsFrom(const CConfigFrame& source) { CopySettings(Settings(), *this, source); }

void CConfigFrame::LoadSettings(const std::shared_ptr<tessig::IXmlElement>& ixeIn) {
    vandrel::LoadSettings(Settings(), *this, ixeIn);
}

void CConfigFrame::SaveSettings(const std::shared_ptr<tessig::IXmlElement>& element) {
    vandrel::SaveSettings(Settings(), *this, element);
}

std::string CConfigFrame::ReportRows(const std::shared_ptr<tessig::IReport>&) {
    return SettingsReportRows(Settings(), *this);
}

void CConfigFrame::AddNumber(const std::shared_ptr<tessig::IXmlElement>& element, const std::string& name,
                             const com::Variant& value) {
    // The host's utility writes the number, so it reads back the way the host stores numbers.
    element->AddTextElement(name, tessig::Utility()->NumberToText(value));
}

std::string CConfigFrame::ReportRow(const std::string& labelId, const std::string& value) {
    // The label cell starts with six spaces, indenting it under the header.
    return "|      " + TranslateText(labelId) + "|" + value + ";";
}

void CConfigFrame::AppendReportRow(std::string& rows, const std::function<std::string()>& make) {
    // `make` runs before the append, so a row that throws leaves `rows` exactly as it was.
    ReportErrors(mTraits.Source, [&] { rows += make(); });
}

}  // namespace vandrel
