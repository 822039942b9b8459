#pragma once
// Every input of a configuration editor driven to its extremes as an operator could: each text
// box the operator may type into given an empty text, a sign, letters, 0, 1, 39 digits and a
// number past the 32-bit range; each slider dragged to both ends; each list's first and last
// entry chosen; each check box clicked on and off. After every action the configuration as the
// editor left it is saved and loaded into a new configuration of its class, which must take it
// without a word: an editor writes nothing its own load refuses.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/CErrorService.h"
#include "host/IConfigData.h"
#include "host/ICustomControl.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "model/TestTypeRecord.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel::testing {

// An editor and the configuration class it edits, as a type's record names them.
struct EditedType {
    std::string Editor;  // "XPacerDemConfig"
    std::string Config;  // "CConfigPacerDem"
};

// The record of every registered type of the family.
inline std::vector<const TestTypeRecord*> FamilyRecords(TestFamily family) {
    std::vector<const TestTypeRecord*> records;
    for (const auto* record : TestTypeRecords())
        if (record->Family == family) records.push_back(record);
    return records;
}

inline std::string RecordName(const ::testing::TestParamInfo<const TestTypeRecord*>& info) {
    return info.param->Name;
}

inline void AllControls(ui::ControlCollection& controls, std::vector<std::shared_ptr<ui::Control>>& found) {
    for (const auto& control : controls.Items()) {
        found.push_back(control);
        AllControls(control->Controls(), found);
    }
}

// The texts typed into every box, and which end of the range each action leaves behind.
inline const std::vector<std::string>& ExtremeTexts() {
    static const std::vector<std::string> texts = {
        "", "-", "abc", "0", "1", std::string(39, '9'), "2147483648", "99999",
    };
    return texts;
}

class EditorExtremes {
public:
    // The editor on a new configuration of its class, or on the one given (a test element's).
    explicit EditorExtremes(const TestTypeRecord& type, std::shared_ptr<tessig::IConfigData> config = nullptr)
        : mType{type.EditorClass(), type.ConfigurationClass()},
          mConfig(config ? std::move(config)
                         : com::CreateObjectAs<tessig::IConfigData>(TestTypeRecord::ProgId(mType.Config))),
          mEditor(com::CreateObjectAs<ui::Control>(TestTypeRecord::ProgId(mType.Editor))) {
        tessig::SetErrorService(mErrors);
        mEditor->EnsureCreated();
        auto custom = std::dynamic_pointer_cast<tessig::ICustomControl>(mEditor);
        custom->Initialize(com::Variant(std::static_pointer_cast<com::Object>(mConfig)));
        custom->SetLocked(false);
    }

    const std::shared_ptr<tessig::IConfigData>& Configuration() const { return mConfig; }

    // Drives every input through its extremes; `high` chooses the end each input is left at:
    // true the high end (the last list entry, the slider's maximum, the box's largest loadable
    // number), false the low end. Every action is checked by a save and a load.
    void DriveEveryInput(bool high) {
        std::vector<std::shared_ptr<ui::Control>> controls;
        AllControls(mEditor->Controls(), controls);
        for (const auto& control : controls) {
            if (!control->Visible() || !control->Enabled()) continue;
            if (auto box = std::dynamic_pointer_cast<ui::TextBox>(control)) {
                if (box->Locked()) continue;  // shows its slider; the operator cannot type into it
                for (const auto& text : ExtremeTexts())
                    Act(control, "typed \"" + text + "\"", [&] { ui::Operator::Type(box, text); });
                Act(control, "typed the end", [&] { ui::Operator::Type(box, high ? "99999" : "1"); });
            } else if (auto slider = std::dynamic_pointer_cast<ui::Slider>(control)) {
                Act(control, "slid to its maximum", [&] { ui::Operator::Slide(slider, slider->Max()); });
                Act(control, "slid to its minimum", [&] { ui::Operator::Slide(slider, slider->Min()); });
                if (high) Act(control, "slid to its maximum", [&] { ui::Operator::Slide(slider, slider->Max()); });
            } else if (auto list = std::dynamic_pointer_cast<ui::ComboBox>(control)) {
                if (list->ListCount() == 0) continue;
                Act(control, "first entry", [&] { ui::Operator::Choose(list, 0); });
                Act(control, "last entry", [&] { ui::Operator::Choose(list, list->ListCount() - 1); });
                if (!high) Act(control, "first entry", [&] { ui::Operator::Choose(list, 0); });
            } else if (std::dynamic_pointer_cast<ui::CheckBox>(control)) {
                Act(control, "clicked", [&] { ui::Operator::Click(control); });
                Act(control, "clicked again", [&] { ui::Operator::Click(control); });
            }
        }
    }

    // The configuration saved and loaded into a new one of its class (none when it was refused).
    std::shared_ptr<tessig::IConfigData> SavedAndLoaded(const std::string& after) {
        auto document = tessig::CreateXmlDocument();
        auto saved = mConfig->Save(document);
        document->SetDocumentElement(saved);
        std::string xml = document->Xml();
        auto loaded = com::CreateObjectAs<tessig::IConfigData>(TestTypeRecord::ProgId(mType.Config));
        auto reread = tessig::CreateXmlDocument();
        reread->LoadXml(xml);
        size_t before = mErrors->Reported().size();
        loaded->Load(reread->DocumentElement(), nullptr);
        if (mErrors->Reported().size() > before) {
            ADD_FAILURE() << mType.Editor << " after " << after << " wrote what its load refuses: "
                          << mErrors->Reported()[before].Description << "\n" << xml;
            return nullptr;
        }
        return loaded;
    }

private:
    void Act(const std::shared_ptr<ui::Control>& control, const std::string& what, const std::function<void()>& action) {
        action();
        ui::DoEvents();
        SavedAndLoaded(control->Name() + " " + what);
    }

    EditedType mType;
    std::shared_ptr<tessig::CErrorService> mErrors = std::make_shared<tessig::CErrorService>();
    std::shared_ptr<tessig::IConfigData> mConfig;
    std::shared_ptr<ui::Control> mEditor;
};

}  // namespace vandrel::testing
