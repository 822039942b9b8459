#pragma once
// The pacemaker editors' tests use the editors' common fixture.
#include <memory>
#include <string>
#include <vector>

#include "guide/XTestGuideSettings.h"
#include "testtypes/EditorFixture.h"

namespace vandrel::testing {

template <class Editor, class Config>
using PacerEditorFixture = EditorFixture<Editor, Config>;

// An editor that tells how Locked reaches its controls: the names of the inputs in the order
// they are enabled or disabled, and whether the test-guide settings had taken the new lock
// before them.
template <class Editor>
class LockOrderSpy : public Editor {
public:
    std::vector<std::string> inputs;
    bool guideFirst = false;

protected:
    std::vector<std::shared_ptr<ui::Control>> Inputs() override {
        auto list = Editor::Inputs();
        guideFirst = this->TestGuideSettings()->Locked() == this->Locked();
        inputs.clear();
        for (const auto& control : list) inputs.push_back(control->Name());
        return list;
    }
};

}  // namespace vandrel::testing
